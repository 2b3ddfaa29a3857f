// The place frames are drawn: a resizable, high-DPI aware SDL window with its renderer (F11
// toggles full screen; a resize changes the screen size the cameras and the UI see), or, for
// headless runs, screenshots, tests and benchmarks, an offscreen picture drawn by SDL's software
// renderer (SDL's offscreen video driver stands in for the display). The event pump turns SDL's
// events into Input and Application calls: one input path for mouse and touch (SDL's synthetic
// mouse events from touch are ignored and its touch-from-mouse events turned off), and game
// controllers played as keys (Gamepad; windowed only). Owns SDL's video subsystem while open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Cat Café";
  // The window's class (X11's WM_CLASS, Wayland's app id), which the desktop entry's StartupWMClass
  // names so the desktop shows the window under the game's own entry and icon. SDL_VIDEO_X11_WMCLASS
  // or SDL_VIDEO_WAYLAND_WMCLASS in the environment still choose another.
  std::string windowClass = "catcafe";
  int width = 1280;  // in window points (a high-DPI screen has more pixels)
  int height = 720;
  bool headless = false;  // offscreen: no window is shown
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::AUTO;  // which SDL renderer draws a window
};

class Window {
 public:
  // Null, with the reason in `error`, when the video subsystem or the window cannot be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  // Whether a desktop display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
  static bool DisplayAvailable();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Renderer& GetRenderer() { return *renderer_; }
  const std::string& RendererDescription() const { return rendererDescription_; }  // for --timing
  bool IsHeadless() const { return surface_ != nullptr; }
  void PumpEvents();  // all pending events into Input and Application
  void Present();     // show the drawn frame (nothing to do offscreen)
  // After a frame was shown: sleep out the rest of a 60th of a second since the last one, so
  // frames come at most 60 a second (nothing to do offscreen). Apart from Present, so that a
  // frame's own time can be told from the wait after it.
  void KeepPace();
  // A frame that drew nothing new: sleep until an event comes (left for PumpEvents) or `seconds`
  // have passed since the last frame was shown or slept. Nothing to do offscreen.
  void WaitForEvents(double seconds);
  void ToggleFullscreen();
  void SetIcon(const Image& picture);  // the window's icon, for the title bar and the task switcher
  void UpdateScreenSize();  // tell the cameras the renderer's output size in pixels
  std::function<void(uint32_t deviceId)> onAudioDeviceRemoved;  // an output device went away

 private:
  Window() = default;
  uint32_t ScreenFormat() const;  // the pixel format frames are drawn in, for the textures
  uint32_t OpaqueFormat() const;  // the screen's own (perhaps without alpha), for opaque pictures
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen picture, headless only
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string rendererDescription_;
  bool ownsVideo_ = false;
  bool fullscreen_ = false;
  uint64_t lastPresentTicks_ = 0;  // SDL performance counter at the last present or wait
};

}  // namespace engine
