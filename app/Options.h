// The catcafe program's command line: what the player or a script asked for. Parsed with CLI11;
// a bad option gets one line and exit status 2, --help and --version print and exit 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cafe::app {

struct Options {
  bool headless = false;         // no window, no audio device, fixed step, as fast as it goes
  std::optional<uint64_t> seed;  // the random seed (a fixed one in headless runs otherwise)
  std::string dataDir;           // where settings live (empty: the default)
  std::string screenshot;        // a PNG of the frame at `at` seconds, then quit
  double at = 0;
  std::string artSheet;           // write every sprite on one sheet and quit
  std::string soundSheet;         // write every sound as WAV files and quit
  std::string devScene;           // a developer test scene by name
  int scene = 0;                  // the scene to open, by build index (the title screen)
  std::string taps;               // a tap script to play (see engine/render/TapScript.h)
  std::string trace;              // write one JSON line per game event here
  bool autoplay = false;          // the bot plays
  float botSkill = 0.5f;          // 0 a first-time player .. 1 an expert
  bool botPractice = false;       // the bot gets better with every day it plays
  bool timing = false;            // print the renderer in use and the time to the first drawn frame
  std::string renderer = "auto";  // who draws the window: auto, software or accelerated
  bool fixedStep = false;         // fixed steps in a window too (the web page's runs of the bot)
  int windowWidth = 1280;         // the window (or the headless picture) in points, --window-size WxH
  int windowHeight = 720;
  std::vector<std::string> assist;  // accessibility settings to turn on (and keep), by option name
  // the run watched and steered from outside (app/RunSession.h)
  int days = 0;         // stop once this many days have ended (0: never)
  float speed = 1;      // steps a frame (the world's fast-forward): the same game, quicker to watch
  std::string report;   // a JSON summary of the days played
  std::string record;   // write the seed, the settings and every input, for a replay
  std::string replay;   // play a recorded run back, headless
  bool verify = false;  // and fail unless it ends with the same trace and report
  // the balance runner (app/BalanceProgram.h)
  bool balance = false;  // play many seeds of one café headless and print how winnable its rows are
  int cafe = 1;          // the café, 1-3
  int seeds = 20;        // seeds 1..N
  int workers = 0;       // processes (0: one per core)
  bool noShopCompare = false;  // skip the second play of every seed without the shop
};

// Reads "WxH" (each side 200-8192 points) into `width` and `height`; false, with both untouched,
// for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses the command line. Returns an exit status when the program should end at once (help,
// version, or a bad option, already reported), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace cafe::app
