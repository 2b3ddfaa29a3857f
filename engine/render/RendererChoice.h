// Which SDL renderer draws a window. `ACCELERATED` asks for the GPU (OpenGL or the platform's
// own); `SOFTWARE` draws with SDL's software renderer into the window's pixels; `AUTO` takes the
// GPU where there is one and the software renderer where OpenGL would only be a software
// rasteriser (Mesa's llvmpipe or softpipe: a virtual display, a machine without a GPU), which
// costs far more memory, start-up time and threads than SDL's own software drawing and is no
// faster at this game's flat pictures. The description says what was chosen and why, for
// --timing. SDL types are only named here, not included.
#pragma once

#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

enum class RendererChoice { AUTO, SOFTWARE, ACCELERATED };

// "auto", "software" or "accelerated"; nothing for any other text.
std::optional<RendererChoice> RendererChoiceNamed(const std::string& name);

struct ChosenRenderer {
  SDL_Renderer* renderer = nullptr;  // null when none could be made (SDL_GetError says why)
  std::string description;           // "software (auto: no GPU device)", "accelerated (opengl, ...)"
};

// Makes the renderer of a window as chosen; an accelerated renderer that cannot be made falls
// back to software (logged).
ChosenRenderer MakeRenderer(SDL_Window* window, RendererChoice choice);

// Whether an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(const std::string& glRenderer);

}  // namespace engine
