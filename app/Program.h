// The catcafe program's run: the data directory and stored settings, the window (or the
// offscreen picture), sound, the world and its frame loop, screenshots, and the flush of the
// settings whenever the app loses focus and at quit. Returns the process's exit status.
#pragma once

#include "app/Options.h"

namespace cafe::app {

int Run(const Options& options);

}  // namespace cafe::app
