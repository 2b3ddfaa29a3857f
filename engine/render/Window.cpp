#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Gamepad.h"
#include "engine/render/Input.h"

namespace engine {
namespace {

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::ESCAPE;
    case SDLK_AC_BACK:
      return Key::ESCAPE;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER:  // the keypad's Enter is Return too
      return Key::RETURN;
    case SDLK_SPACE:
      return Key::SPACE;
    case SDLK_BACKSPACE:
      return Key::BACKSPACE;
    case SDLK_TAB:
      return Key::TAB;
    case SDLK_LEFT:
      return Key::LEFT;
    case SDLK_RIGHT:
      return Key::RIGHT;
    case SDLK_UP:
      return Key::UP;
    case SDLK_DOWN:
      return Key::DOWN;
    case SDLK_F11:
      return Key::F11;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::SHIFT;
    default:
      return Key::UNKNOWN;
  }
}

int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

bool Window::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  // One input path: a touch must not also arrive as a mouse click, nor a click as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);

  std::unique_ptr<Window> window(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("cannot start the video subsystem: ") + SDL_GetError());
  }
  window->ownsVideo_ = true;

  if (options.headless) {
    window->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!window->surface_) return fail(std::string("cannot make the offscreen picture: ") + SDL_GetError());
    window->sdlRenderer_ = SDL_CreateSoftwareRenderer(window->surface_);
    window->rendererDescription_ = "software (offscreen)";
  } else {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->fullscreen_ = options.fullscreen;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window->window_, 320, 180);
    const ChosenRenderer chosen = MakeRenderer(window->window_, options.renderer);
    window->sdlRenderer_ = chosen.renderer;
    window->rendererDescription_ = chosen.description;
  }
  if (!window->sdlRenderer_) return fail(std::string("cannot make a renderer: ") + SDL_GetError());
  window->renderer_ =
      std::make_unique<Renderer>(window->sdlRenderer_, window->ScreenFormat(), window->OpaqueFormat());
  window->UpdateScreenSize();
  if (!options.headless) Gamepad::Open();
  return window;
}

void Window::SetIcon(const Image& picture) {
  if (!window_ || !picture.HasPixels()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                                         picture.height, 32, picture.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);  // SDL keeps a copy
  SDL_FreeSurface(icon);
}

uint32_t Window::ScreenFormat() const {
  if (surface_) return surface_->format->format;
  SDL_RendererInfo info{};
  if (!window_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
    return SDL_PIXELFORMAT_RGBA32;  // a GPU takes straight RGBA as well as any
  }
  // Drawing in software into the window's own pixels: the textures take their layout, with alpha.
  switch (SDL_GetWindowPixelFormat(window_)) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    default:
      return SDL_PIXELFORMAT_RGBA32;
  }
}

uint32_t Window::OpaqueFormat() const {
  // The window's own pixels, alpha or not (RGB888 on X11): an opaque picture in exactly their
  // format is copied onto them as plain memory, where a format with alpha takes SDL's masking loop.
  const uint32_t screen = ScreenFormat();
  if (surface_ || !window_) return screen;
  const uint32_t own = SDL_GetWindowPixelFormat(window_);
  const bool sameLayout = (own == SDL_PIXELFORMAT_RGB888 && screen == SDL_PIXELFORMAT_ARGB8888) ||
                          (own == SDL_PIXELFORMAT_BGR888 && screen == SDL_PIXELFORMAT_ABGR8888);
  return sameLayout ? own : screen;
}

Window::~Window() {
  Gamepad::Close();
  renderer_.reset();  // its textures go before the SDL renderer that made them
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
  int w = 0, h = 0;
  if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0) Camera::SetScreenSize(w, h);
  int pointsW = 0, pointsH = 0;
  if (window_) SDL_GetWindowSize(window_, &pointsW, &pointsH);
  if (pointsH > 0 && h > 0) Camera::pixelsPerPoint = static_cast<float>(h) / static_cast<float>(pointsH);
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreenSize();
}

void Window::Present() {
  if (window_) SDL_RenderPresent(sdlRenderer_);
}

void Window::KeepPace() {
  if (!window_) return;
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at the display's pace (engine/render/MainLoop.h)
#endif
  // Where presenting does not wait for the display (no vsync, or a driver that claims it and does
  // not) the loop would draw as fast as the machine goes and drain a phone's battery: it waits
  // out the rest of a 60th of a second instead. With a working vsync the wait is already over.
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t frame = frequency / 60;
  const uint64_t elapsed = SDL_GetPerformanceCounter() - lastPresentTicks_;
  if (lastPresentTicks_ != 0 && elapsed < frame) {
    SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000 / frequency));
  }
  lastPresentTicks_ = SDL_GetPerformanceCounter();
}

void Window::WaitForEvents(double seconds) {
  if (!window_) return;
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at its own pace; a wait here would only spin and hold the page.
  (void)seconds;
  return;
#endif
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double since = lastPresentTicks_ ? static_cast<double>(now - lastPresentTicks_) / frequency : 0;
  const double left = seconds - since;
  // With no event pointer the event stays queued for PumpEvents.
  if (left > 0.0005) SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000 + 0.5));
  lastPresentTicks_ = SDL_GetPerformanceCounter();
}

void Window::PumpEvents() {
  // Mouse positions come in window points; the game works in the renderer's pixels.
  float pointScaleX = 1, pointScaleY = 1;
  if (window_) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    pointScaleX = static_cast<float>(Camera::ScreenWidth()) / static_cast<float>(ww > 0 ? ww : 1);
    pointScaleY = static_cast<float>(Camera::ScreenHeight()) / static_cast<float>(wh > 0 ? wh : 1);
  }
  auto point = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * pointScaleX, static_cast<float>(y) * pointScaleY};
  };
  auto fingerPoint = [&](float nx, float ny) {  // fingers come normalised to the window
    return Vector2{nx * static_cast<float>(Camera::ScreenWidth()),
                   ny * static_cast<float>(Camera::ScreenHeight())};
  };

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::SetFocus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::SetFocus(true);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            renderer_->Invalidate();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            renderer_->Invalidate();  // the window's pixels must be drawn again
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            Application::SetFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocus(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            Application::SetFocus(true);
            renderer_->Invalidate();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        Input::PressKey(KeyOf(event.key.keysym.sym));
        break;
      case SDL_KEYUP:
        Input::ReleaseKey(KeyOf(event.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger already counted
        const int button = ButtonOf(event.button.button);
        if (button < 0) break;
        const Vector2 at = point(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          Input::PressButton(button, at);
        } else {
          Input::ReleaseButton(button, at);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::MovePointer(point(event.motion.x, event.motion.y));
        break;
      case SDL_AUDIODEVICEREMOVED:
        if (!event.adevice.iscapture && onAudioDeviceRemoved) onAudioDeviceRemoved(event.adevice.which);
        break;
      case SDL_FINGERDOWN:
        Input::FingerDown(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        Input::FingerMove(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        Input::FingerUp(event.tfinger.fingerId, fingerPoint(event.tfinger.x, event.tfinger.y));
        break;
      default:
        Gamepad::Handle(event);  // a controller's buttons and stick, as keys
        break;
    }
  }
}

}  // namespace engine
