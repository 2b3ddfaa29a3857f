// The reference the program's measures are read against (tools/measure.sh): the least an SDL2
// program does to show a frame, a 1280x720 window drawn by SDL's software renderer, cleared and
// shown. It prints "timing: first frame after X ms" from the start of main; with --redraw it then
// clears and shows a frame every 1/60 s until it is stopped (SIGTERM or the window closed) and
// prints "timing: peak frame X ms, p99 Y ms over Z frames", as catcafe --timing does.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
volatile std::sig_atomic_t stopped = 0;
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const bool redraw = argc > 1 && std::strcmp(argv[1], "--redraw") == 0;
  std::signal(SIGTERM, [](int) { stopped = 1; });
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, as the game draws
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  auto frame = [&] {
    SDL_SetRenderDrawColor(renderer, 250, 240, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  frame();
  std::fprintf(stderr, "timing: first frame after %.1f ms\n", Ms(std::chrono::steady_clock::now() - started));
  std::vector<double> frames;
  for (SDL_Event event; !stopped;) {
    while (SDL_PollEvent(&event)) stopped = stopped || event.type == SDL_QUIT;
    if (!redraw) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    const auto at = std::chrono::steady_clock::now();
    frame();
    frames.push_back(Ms(std::chrono::steady_clock::now() - at));
    SDL_Delay(16);
  }
  if (redraw && !frames.empty()) {
    std::sort(frames.begin(), frames.end());
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(frames.size()))) - 1;
    std::fprintf(stderr, "timing: peak frame %.1f ms, p99 %.1f ms over %zu frames\n", frames.back(), frames[rank],
                 frames.size());
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
