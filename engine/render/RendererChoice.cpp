#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Whether the machine shows a GPU at all. On Linux a GPU is a DRM device; elsewhere (a phone, a
// desktop of another kind, a browser) there is one to ask.
bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// The OpenGL renderer string of the context an SDL OpenGL renderer made current; empty for
// renderers that are not OpenGL.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString || !SDL_GL_GetCurrentContext()) return {};
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = glGetString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::string Describe(SDL_Renderer* renderer, const std::string& why) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string text = (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : "accelerated";
  if (!(info.flags & SDL_RENDERER_SOFTWARE)) {
    text += std::string(" (") + (info.name ? info.name : "?");
    const std::string gl = GlRendererOf(renderer);
    if (!gl.empty()) text += ", " + gl;
    text += ")";
  }
  if (!why.empty()) text += " (" + why + ")";
  return text;
}

SDL_Renderer* MakeSoftware(SDL_Window* window) {
  // SDL would otherwise open a hidden OpenGL window to decide how to show the window's pixels,
  // starting the very rasteriser the software renderer is chosen to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* MakeAccelerated(SDL_Window* window) {
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace

std::optional<RendererChoice> RendererChoiceNamed(const std::string& name) {
  if (name == "auto") return RendererChoice::AUTO;
  if (name == "software") return RendererChoice::SOFTWARE;
  if (name == "accelerated") return RendererChoice::ACCELERATED;
  return std::nullopt;
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"}) {
    if (glRenderer.find(name) != std::string::npos) return true;
  }
  return false;
}

ChosenRenderer MakeRenderer(SDL_Window* window, RendererChoice choice) {
  if (choice == RendererChoice::SOFTWARE) {
    SDL_Renderer* renderer = MakeSoftware(window);
    return {renderer, renderer ? Describe(renderer, "asked for") : ""};
  }
  if (choice == RendererChoice::AUTO && !GpuDevicePresent()) {
    SDL_Renderer* renderer = MakeSoftware(window);
    return {renderer, renderer ? Describe(renderer, "auto: no GPU device") : ""};
  }
  SDL_Renderer* renderer = MakeAccelerated(window);
  if (renderer && choice == RendererChoice::AUTO) {
    const std::string gl = GlRendererOf(renderer);
    if (IsSoftwareRasteriser(gl)) {
      SDL_DestroyRenderer(renderer);
      renderer = MakeSoftware(window);
      return {renderer, renderer ? Describe(renderer, "auto: OpenGL would be " + gl) : ""};
    }
  }
  if (!renderer) {
    Log::Write(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer = MakeSoftware(window);
    return {renderer, renderer ? Describe(renderer, "no accelerated renderer") : ""};
  }
  return {renderer, Describe(renderer, choice == RendererChoice::AUTO ? "auto" : "asked for")};
}

}  // namespace engine
