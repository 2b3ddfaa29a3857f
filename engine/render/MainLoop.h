// Who turns the program's frames. On a desktop the program loops by itself until it is asked to
// quit. In a browser a page must hand control back after every frame, so the browser calls the
// frame: on each animation frame (play), or on a steady 60 Hz timer (runs at a fixed step, whose
// game time then keeps in step with the page's clock). There RunMainLoop returns nothing and
// never comes back: the caller's locals stay alive for the frames, and `finish` runs after the last
// one. Where there are no threads, work that would run on a worker (the music) runs here between
// frames, a piece at a time.
#pragma once

#include <functional>

namespace engine {

enum class FramePace { DISPLAY, STEADY_60HZ };

// running
// Calls `frame` until it returns false, then `finish`. Never returns in a browser.
void RunMainLoop(const std::function<bool()>& frame, const std::function<void()>& finish,
                 FramePace pace = FramePace::DISPLAY);

// between frames
// `work` runs after each frame until it returns false (done); returns an id for removal.
int AddBetweenFramesWork(std::function<bool()> work);
void RemoveBetweenFramesWork(int id);
void RunBetweenFramesWork();  // RunMainLoop calls it after every frame; tests may too
bool HasBetweenFramesWork();

}  // namespace engine
