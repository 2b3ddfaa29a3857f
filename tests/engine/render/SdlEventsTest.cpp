// The window's event pump fed real SDL events, as a phone and a controller send them: a finger
// is the primary button at its place (and a second finger presses nothing), a tap whose down and
// up arrive in one frame still counts, and a controller's pad, stick and buttons are keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gamepad.h"
#include "engine/render/Input.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

class SdlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Input::Reset();
    std::string error;
    window = Window::Open({.title = "events", .width = 640, .height = 360, .headless = true}, &error);
    ASSERT_NE(window, nullptr) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    window.reset();
    Input::Reset();
    Log::SetEcho(true);
  }
  // A finger event at a place given in screen pixels (SDL gives fingers as shares of the window).
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x / static_cast<float>(Camera::ScreenWidth());
    event.tfinger.y = y / static_cast<float>(Camera::ScreenHeight());
    event.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void PadButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 0;
    event.cbutton.button = button;
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void Stick(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void NextFrame() {
    Input::BeginFrame();
    window->PumpEvents();
  }
  std::unique_ptr<Window> window;
};

TEST_F(SdlEventsTest, AFingerIsThePrimaryButtonWhereItTouches) {
  Finger(SDL_FINGERDOWN, 7, 320, 90);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_NEAR(Input::mousePosition.x, 320, 0.5f);
  EXPECT_NEAR(Input::mousePosition.y, 90, 0.5f);

  Finger(SDL_FINGERDOWN, 8, 10, 10);  // a second finger neither presses nor moves the pointer
  Finger(SDL_FINGERMOTION, 7, 330, 100);
  NextFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_NEAR(Input::mousePosition.x, 330, 0.5f);

  Finger(SDL_FINGERUP, 8, 10, 10);
  Finger(SDL_FINGERUP, 7, 330, 100);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventsTest, AQuickTapWhoseDownAndUpArriveTogetherStillCounts) {
  Finger(SDL_FINGERDOWN, 1, 100, 200);
  Finger(SDL_FINGERUP, 1, 100, 200);
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventsTest, AControllersPadAndButtonsAreKeys) {
  struct Case {
    Uint8 button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::DOWN},
               {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::RIGHT},
               {SDL_CONTROLLER_BUTTON_A, Key::RETURN},       {SDL_CONTROLLER_BUTTON_B, Key::ESCAPE},
               {SDL_CONTROLLER_BUTTON_BACK, Key::ESCAPE},    {SDL_CONTROLLER_BUTTON_START, Key::ESCAPE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    PadButton(SDL_CONTROLLERBUTTONDOWN, c.button);
    NextFrame();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    PadButton(SDL_CONTROLLERBUTTONUP, c.button);
    NextFrame();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
  }
  PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // not the game's
  NextFrame();
  for (Key key : {Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT, Key::RETURN, Key::ESCAPE})
    EXPECT_FALSE(Input::GetKey(key));
}

TEST_F(SdlEventsTest, TheStickIsTheArrowsPastHalfWayAndLetsGoNearTheMiddle) {
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // not far enough
  NextFrame();
  EXPECT_FALSE(Input::GetKey(Key::RIGHT));
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  NextFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::RIGHT));
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // easing back, still held
  NextFrame();
  EXPECT_TRUE(Input::GetKey(Key::RIGHT));
  Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // straight across to the other side
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::RIGHT));
  EXPECT_TRUE(Input::GetKeyDown(Key::LEFT));
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up is negative
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::LEFT));
  EXPECT_TRUE(Input::GetKeyDown(Key::UP));
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  NextFrame();
  EXPECT_FALSE(Input::GetKey(Key::UP));
}

}  // namespace
}  // namespace engine
