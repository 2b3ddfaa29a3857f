#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "game/scenes/Scenes.h"

namespace cafe::app {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Cat Café: run a café whose customers are cats.", "catcafe"};
  cli.set_version_flag("--version", std::string("catcafe ") + CATCAFE_VERSION);
  cli.add_flag("--headless", options.headless,
               "No window and no sound device; fixed step, as fast as it goes");
  cli.add_option("--seed", options.seed, "Seed for the random numbers (same seed, same run)");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for the stored settings (default: the user's data folder)");
  auto* shot = cli.add_option("--screenshot", options.screenshot,
                              "Write a PNG of the frame at --at seconds, then quit");
  cli.add_option("--at", options.at, "Game time of the screenshot in seconds (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  cli.add_option("--art-sheet", options.artSheet, "Write every sprite on one PNG sheet, then quit");
  cli.add_option("--sound-sheet", options.soundSheet,
                 "Write every sound as a WAV file into this folder, then quit");
  cli.add_option("--dev-scene", options.devScene,
                 "Open a developer test scene (demo: the look of things; path: the grid, search and mover)")
      ->check(CLI::IsMember(DevSceneNames()));
  cli.add_option("--scene", options.scene,
                 "Open a scene by build index: 0 title, 1-3 the cafés, 4 end of day, 5 shop")
      ->check(CLI::Range(0, 5));
  cli.add_option("--taps", options.taps,
                 "Tap at game times from a file, one tap a line: SECONDS X Y (world units)")
      ->check(CLI::ExistingFile);
  cli.add_option("--trace", options.trace, "Write one JSON line per game event to this file");
  cli.add_flag("--autoplay", options.autoplay, "The bot plays, by taps, as a person would");
  cli.add_option("--bot-skill", options.botSkill,
                 "How well the bot plays: 0 a first-time player, 1 an expert")
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_flag("--timing", options.timing, "Print the time from start to the first drawn frame");

  try {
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
    for (char& c : what) {
      if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "catcafe: %s (see catcafe --help)\n", what.c_str());
    return 2;
  }
  return std::nullopt;
}

}  // namespace cafe::app
