// What watches and steers a run of the program from outside the game: the bot at the screen
// (--autoplay, --bot-skill), the record of the days (--report, and --days to stop after some),
// the recording of every input (--record) and the playing back of one (--replay, --verify), and
// the trace (--trace). The program calls it at fixed points of its run: Prepare before anything
// else (a bad replay stops the program there with one line), OpenOutputs once the start has
// succeeded (the data folder locked, the window shown), so a refused start leaves the files it was
// given as they were, UseStores to open the settings and analytics, Start just before the first
// scene, BeforeInput and AfterInput around each frame's input, and Finish when the run ends. A
// replay runs headless on the settings it recorded, kept in memory, so playing one never touches
// the player's own save.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"

namespace cafe::app {

class RunSession {
 public:
  // The session for these options, with the options the run must use instead (a replay's seed,
  // scene and speed; headless for a replay; fixed steps when recording), or an exit status.
  static std::optional<int> Prepare(const Options& asked, Options& use, std::unique_ptr<RunSession>* session);
  ~RunSession();

  std::optional<int> OpenOutputs();  // the recording, report and trace; status 1 when one cannot be written
  uint64_t Seed(uint64_t otherwise) const;  // the replay's seed, else `otherwise`, and noted for a recording
  void UseStores();  // the player's settings and analytics; for a replay its settings in memory, no analytics
  void Start();            // just before the first scene loads
  void BeforeInput();      // in each frame's input, before Input::BeginFrame
  void AfterInput();       // after the window's events
  int Finish(int status);  // the report, the recording's end, the verdict of --verify

 private:
  struct Parts;
  explicit RunSession(std::unique_ptr<Parts> parts);
  bool WriteReport();
  std::unique_ptr<Parts> parts_;
};

}  // namespace cafe::app
