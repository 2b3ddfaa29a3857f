// The web page's URL parameters, read as the program's command line: "?autoplay=1&days=1&seed=3"
// plays as `catcafe --autoplay --seed 3` would, and stops once one day has ended. The address is
// outside input, so only the names below are read, each value checked as the command line checks
// it, and nothing in it can name a file, a folder or a command: the data folder is the page's own
// store, the trace goes to the console. A parameter that is not known or has a bad value gets one
// line (in `refused`) and is left out; the others still count and the game still starts.
//   autoplay   the bot plays (and the frames step a fixed 1/60 s, as headless runs do, so the same
//              seed plays the same day as `catcafe --headless --autoplay`)
//   seed       0 or more, as --seed          days       1-1000: stop after this many days
//   scene      0-5, as --scene               bot-skill  0-1, as --bot-skill
//   headless   as --headless: nothing drawn, no sound, fixed steps, as fast as the page allows
//   trace      the game trace (--trace), one JSON line per event on the console
//   timing     as --timing
// A flag reads 1, true, yes or nothing as on, 0, false or no as off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"

namespace cafe::web {

struct PageOptions {
  app::Options program;
  int days = 0;        // stop after this many days have ended; 0 plays on
  bool trace = false;  // the game trace on the console
};

// `query` is the address's search part, with or without its leading '?'.
PageOptions ReadUrlOptions(std::string_view query, std::vector<std::string>* refused);

}  // namespace cafe::web
