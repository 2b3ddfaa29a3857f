// What `--timing` prints: for each scene shown, how long after the tap (or the process start) that
// asked for it its first frame was done, "timing: scene N first frame after X ms", and when the
// scene's entry cover had cleared so that a tap reaches it, "timing: scene N takes taps after X ms"
// (scripts that drive a window wait for this line before they click), and at the end
// the frames' own times (stepping, drawing and showing; not the sleep between them), "timing: peak
// frame X ms, p99 Y ms over Z frames". The process start is a clock read first thing in main
// (MarkProcessStart), so the loading before the run counts too.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace cafe::app {

using TimingClock = std::chrono::steady_clock;

void MarkProcessStart();                  // first thing in main; later calls do nothing
TimingClock::time_point ProcessStart();  // when marked, else the first time this is called

class FrameTiming {
 public:
  void FrameStarting();  // before a frame: which scene it shows (a new one is built at a frame's end)
  void FrameDone(TimingClock::duration length);  // after it: its own length; a new scene's first says so
  std::string Summary() const;  // the end's line, without a newline

 private:
  std::vector<double> frameMs_;
  long long scenesSeen_ = 0;     // scene builds already reported
  long long scenesAtStart_ = 0;  // scene builds before the frame under way
  long long scenesTakingTaps_ = 0;  // scene builds already reported taking taps
  TimingClock::time_point asked_;  // when the scene on screen was asked for
};

}  // namespace cafe::app
