/*
 * Describes the command line to CLI11, binding options to fields of Options, then turns the
 * outcome of the parse into an exit status or a go-ahead. An option's check runs on its text
 * before the value is stored, so the code that stores it can rely on the check. ParseOptions adds
 * the general options itself and leaves the watched run, replay and balance ones to AddRunOptions,
 * which refers back to the general ones by name. A field whose option is not given keeps its
 * default from Options.h.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "app/HelpFormatter.h"
#include "app/OptionChecks.h"
#include "game/saves/Accessibility.h"
#include "game/scenes/Scenes.h"

namespace cafe::app {

namespace {

constexpr int kSmallestSide = 200, kLargestSide = 8192;

// One side of "WxH": digits only, within the bounds.
bool ParseSide(std::string_view digits, int& side) {
  if (digits.empty()) return false;
  int value = 0;
  // from_chars skips no blanks and takes no plus sign, and the end must be reached, so " 640",
  // "+640" and "640px" all fail. "-640" does parse, and falls to the lower bound below.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  if (value < kSmallestSide || value > kLargestSide) return false;
  side = value;
  return true;
}

// A finite number within [low, high]: CLI11's own range lets "nan" through.
CLI::Validator NumberFrom(double low, double high, const std::string& range) {
  // The lambda holds its own copies of the bounds and the text, since the validator is used during
  // the parse, long after this function has returned. The range text serves both the error message
  // and the validator's description.
  return CLI::Validator(
      [low, high, range](const std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        const bool number = !text.empty() && end == text.c_str() + text.size();
        if (number && std::isfinite(value) && value >= low && value <= high) return "";
        return "expected a number from " + range;
      },
      range);
}

// The options of a watched run (the report, days, speed, recording and replay) and of the
// balance runner. A replay carries its own seed, scene and speed, so it takes none of those.
void AddRunOptions(CLI::App& cli, Options& options) {
  // The pointers kept here are for the needs and excludes rules below. The lower bound of 1 keeps
  // 0 free to mean that the option was not given.
  auto* days =
      cli.add_option("--days", options.days,
                     "Stop once this many days have ended (with --balance: days per seed, default 10)")
          ->check(CLI::Range(1, 100000));
  auto* speed = cli.add_option("--speed", options.speed,
                               "Play this many steps a frame: the same game, this many times quicker to watch")
                    ->check(NumberFrom(0.05, 100, "0.05 to 100"));
  cli.add_option("--report", options.report, "Write a JSON report of the days played to this file")
      ->check(CLI::Validator(CheckFileName, "FILE"));
  auto* record =
      cli.add_option("--record", options.record,
                     "Write the seed, the settings and every tap and key to this file, to replay the run")
          ->check(CLI::Validator(CheckFileName, "FILE"));
  auto* replay = cli.add_option("--replay", options.replay, "Play a recorded run back, headless")
                     ->check(CLI::Validator(CheckFileName, "FILE"));
  // The need runs one way: --verify is refused without --replay, while --replay works alone.
  cli.add_flag("--verify", options.verify,
               "With --replay: fail unless the run ends with the recorded trace and report")
      ->needs(replay);
  auto* balance =
      cli.add_flag("--balance", options.balance,
                   "Play --seeds seeds of --days days of café --cafe with the bot, on every core, "
                   "and print per difficulty row how often it is won");
  cli.add_option("--cafe", options.cafe, "With --balance: the café, 1-3")
      ->check(CLI::Range(1, 3))
      ->needs(balance);
  cli.add_option("--seeds", options.seeds, "With --balance: how many seeds (1..N)")
      ->check(CLI::Range(1, 100000))
      ->needs(balance);
  cli.add_option("--workers", options.workers, "With --balance: worker processes (default one per core)")
      ->check(CLI::Range(1, 1024))
      ->needs(balance);
  cli.add_flag("--no-shop-compare", options.noShopCompare,
               "With --balance: do not play every seed again without the shop, with and without each item "
               "(about five times as quick)")
      ->needs(balance);
  replay->excludes(record)->excludes(balance)->excludes(days)->excludes(speed);
  // get_option throws when no option has the name, so these must have been added to cli before
  // this function is called, and renaming one there means renaming it here.
  for (const char* taken : {"--seed", "--scene", "--autoplay", "--taps", "--dev-scene"})
    replay->excludes(cli.get_option(taken));
  // --days and --report stay allowed, because the balance runner reads both.
  balance->excludes(record)->excludes(speed);
  for (const char* taken : {"--seed", "--scene", "--taps", "--dev-scene", "--trace", "--screenshot"})
    balance->excludes(cli.get_option(taken));
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const std::string_view whole(text);
  // The split is at the first x, so "640x360" gives "640" and "360", while "640x480x2" leaves
  // "480x2", which ParseSide refuses.
  const size_t x = whole.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  // Both sides are read into locals first: in "640x100" the width is good but the height is under
  // 200, and the caller's width must not change.
  int w = 0, h = 0;
  if (!ParseSide(whole.substr(0, x), w) || !ParseSide(whole.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

// Returns nothing to carry on, 0 after help or version, and 2 for a bad command line. Options may
// be partly filled when a status comes back, as values stored before the error stay, so the caller
// should end then and not use them.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Cat Café: run a café whose customers are cats.", "catcafe"};
  cli.formatter(std::make_shared<HelpFormatter>());
  cli.set_version_flag("--version", std::string("catcafe ") + CATCAFE_VERSION);
  // A flag takes no value: "--headless=yes" or "--version=1" is refused, not read as the flag.
  cli.option_defaults()->disable_flag_override();
  // option_defaults reaches only options added after it. The help flag comes with the App and the
  // version flag was added above, so each has to be told separately.
  cli.get_help_ptr()->disable_flag_override();
  cli.get_version_ptr()->disable_flag_override();
  cli.add_flag("--headless", options.headless,
               "No window and no sound device; fixed step, as fast as it goes");
  cli.add_option("--seed", options.seed, "Seed for the random numbers (same seed, same run)")
      ->check(CLI::Validator(CheckSeed, "0 or more"));
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for the stored settings (default: the user's data folder)")
      ->check(CLI::Validator(CheckFolderName, "FOLDER"));
  auto* shot = cli.add_option("--screenshot", options.screenshot,
                              "Write a PNG of the frame at --at seconds, then quit")
                   ->check(CLI::Validator(CheckFileName, "FILE"));
  // The label repeats kLongestScreenshotTime (24 * 60 * 60 = 86400) by hand, so the two must be
  // changed together.
  cli.add_option("--at", options.at, "Game time of the screenshot in seconds (default 0, at most a day)")
      ->check(CLI::Validator(CheckGameTime, "0 to 86400"))
      ->needs(shot);
  cli.add_option("--art-sheet", options.artSheet, "Write every sprite on one PNG sheet, then quit")
      ->check(CLI::Validator(CheckFileName, "FILE"));
  cli.add_option("--sound-sheet", options.soundSheet,
                 "Write every sound as a WAV file into this folder, then quit")
      ->check(CLI::Validator(CheckFolderName, "FOLDER"));
  cli.add_option("--dev-scene", options.devScene,
                 "Open a developer test scene (demo: the look of things; path: the grid, search and mover)")
      ->check(CLI::IsMember(DevSceneNames()));
  // The range lets 4 through; whether a scene can be opened directly is settled later, when Run
  // passes the index to PrepareToOpenDirectly.
  cli.add_option("--scene", options.scene,
                 "Open a scene by build index: 0 title, 1-3 the cafés, 5 shop (4, the end of a day, needs a played day)")
      ->check(CLI::Range(0, 5));
  cli.add_option("--taps", options.taps,
                 "Tap at game times from a file, one tap a line: SECONDS X Y (world units)")
      ->check(CLI::Validator(CheckFileName, "FILE"));
  cli.add_option("--trace", options.trace, "Write one JSON line per game event to this file")
      ->check(CLI::Validator(CheckFileName, "FILE"));
  cli.add_flag("--autoplay", options.autoplay, "The bot plays, by taps, as a person would");
  cli.add_option("--bot-skill", options.botSkill,
                 "How well the bot plays: 0 a first-time player, 1 an expert")
      ->check(NumberFrom(0, 1, "0 to 1"));
  cli.add_flag("--bot-practice", options.botPractice,
               "With --autoplay or --balance: the bot starts at --bot-skill and gets better with every "
               "day it plays, as people do with practice");
  // One text fills two fields, so this option uses a function in place of a bound variable.
  cli.add_option_function<std::string>(
         "--window-size",
         [&options](const std::string& text) {
           // The result can be ignored: the check below has already parsed the same text with the
           // same function, and a failure there ends the parse before this is called.
           ParseWindowSize(text, options.windowWidth, options.windowHeight);
         },
         "Size of the window, or of the headless picture, in points: WxH (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int width = 0, height = 0;
            if (ParseWindowSize(text, width, height)) return "";
            return "expected WIDTHxHEIGHT, each side " + std::to_string(kSmallestSide) + " to " +
                   std::to_string(kLargestSide) + ", such as 640x360";
          },
          "WxH"));
  cli.add_flag("--timing", options.timing,
               "Print the renderer in use and the time from start to the first drawn frame");
  cli.add_option("--renderer", options.renderer,
                 "Who draws the window: auto (the GPU, or software where OpenGL would be a software "
                 "rasteriser), software or accelerated")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}));
  // The accepted names are taken from Accessibility's own entries, so a setting added there is
  // accepted here without a change.
  std::vector<std::string> assists;
  for (const Accessibility::Entry& entry : Accessibility::Entries()) assists.push_back(entry.option);
  // The delimiter splits the list before the check, so each name is tested by itself and one
  // unknown name refuses the whole command line.
  cli.add_option("--assist", options.assist,
                 "Turn on accessibility settings and keep them, as the settings page does (comma-separated)")
      ->delimiter(',')
      ->check(CLI::IsMember(assists));
  // Must stay after the options above, which AddRunOptions looks up by name.
  AddRunOptions(cli, options);

  try {
    // CLI11 reports help and version by throwing too, with types derived from ParseError, so their
    // handlers have to come before the general one or both would end as errors with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& version) {
    std::printf("%s\n", version.what());
    return 0;
  } catch (const CLI::ParseError& error) {
    // One line: what was wrong, and where to look.
    std::string what = error.what();
    // A message may span several lines; joining them keeps the promise of one line per error,
    // which a script can read.
    for (char& c : what) {
      if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "catcafe: %s (see catcafe --help)\n", what.c_str());
    return 2;
  }
  // Either of two options: more than CLI11's needs() says.
  if (options.botPractice && !options.autoplay && !options.balance) {
    std::fputs("catcafe: --bot-practice needs --autoplay or --balance (see catcafe --help)\n", stderr);
    return 2;
  }
  return std::nullopt;
}

}  // namespace cafe::app
