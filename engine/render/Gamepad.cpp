/*
 * Turns SDL controller events into the key presses and releases that Input already understands.
 * Open and the device-added event both go through OpenDevice, which fills one map of open
 * controllers; removal and Close empty it. Buttons map straight to keys, while stick motion passes
 * through a small held state per axis, so a stream of axis values becomes single presses and
 * releases.
 */
#include "engine/render/Gamepad.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// True only when Open started the subsystem itself; Close then leaves alone one that was running
// before.
bool subsystemOpen = false;
// Keyed by instance id, which stays with a controller while it is connected; a device index can
// shift as others come and go.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
  static std::map<SDL_JoystickID, SDL_GameController*> controllers;
  return controllers;
}

void OpenDevice(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Write(std::string("Gamepad: cannot open a controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Controllers().count(id)) {
    // SDL counts the opens of a device, so this close undoes the second open and the stored handle
    // stays valid.
    SDL_GameControllerClose(controller);  // already open (seen at start and announced again)
    return;
  }
  Controllers()[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Write(std::string("Gamepad: ") + (name ? name : "a controller") + " is ready");
}

// The stick's state along one axis, as the arrow pair it stands for.
struct StickArrows {
  Key negative, positive;
  int held = 0;  // -1, 0 or 1
};
// One state per axis serves all controllers together, not one for each.
StickArrows stickX{Key::LEFT, Key::RIGHT}, stickY{Key::UP, Key::DOWN};

// Between the two thresholds the held arrow stays as it is, so a stick trembling near one limit
// does not repeat the key. For example 17000 presses the positive arrow, 12000 keeps it, 9000
// releases it.
void Stick(StickArrows& arrows, int value) {
  int now = arrows.held;
  if (std::abs(value) >= Gamepad::kStickPress) {
    now = value < 0 ? -1 : 1;
  } else if (std::abs(value) < Gamepad::kStickRelease) {
    now = 0;
  }
  if (now == arrows.held) return;
  // A stick flicked from one side to the other may skip the centre, so the old arrow is let go
  // before the new one is pressed.
  if (arrows.held != 0) Input::ReleaseKey(arrows.held < 0 ? arrows.negative : arrows.positive);
  if (now != 0) Input::PressKey(now < 0 ? arrows.negative : arrows.positive);
  arrows.held = now;
}

}  // namespace

Key Gamepad::KeyOfButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::RETURN;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::ESCAPE;
    default:
      return Key::UNKNOWN;
  }
}

void Gamepad::Open() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Write(std::string("Gamepad: no controller support: ") + SDL_GetError());
      return;
    }
    subsystemOpen = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
}

void Gamepad::Close() {
  for (auto& [id, controller] : Controllers()) SDL_GameControllerClose(controller);
  Controllers().clear();
  stickX.held = stickY.held = 0;
  if (subsystemOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  subsystemOpen = false;
}

bool Gamepad::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index; in the removed event below it is an instance id,
      // hence the direct map lookup there.
      if (subsystemOpen || SDL_WasInit(SDL_INIT_GAMECONTROLLER)) OpenDevice(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto found = Controllers().find(event.cdevice.which);
      if (found != Controllers().end()) {
        SDL_GameControllerClose(found->second);
        Controllers().erase(found);
      }
      // A pad pulled out mid-press must not leave an arrow held.
      Stick(stickX, 0);
      Stick(stickY, 0);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Key key = KeyOfButton(event.cbutton.button);
      if (key == Key::UNKNOWN) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        Input::PressKey(key);
      } else {
        Input::ReleaseKey(key);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(stickX, event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Stick(stickY, event.caxis.value);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
