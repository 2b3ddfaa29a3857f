// The start of a run, before the world exists: what the process itself needs, the data folder and
// the lock that keeps a second copy of the game out of it, and the check that a window is shown
// somewhere. Each failure prints one line (what is wrong, what to do) and gives the exit status.
#pragma once

#include <memory>
#include <optional>

#include "app/Options.h"
#include "engine/platform/DataDirectoryLock.h"

namespace cafe::app {

// the process
void PrepareProcess();  // a file size limit fails writes instead of killing us; CATCAFE_LOG=debug

// the data folder
// chooses, creates and locks it (held until `lock` goes); status 1 when it is unusable or taken
std::optional<int> ClaimDataFolder(const Options& options, std::unique_ptr<engine::DataDirectoryLock>* lock);

// the display
// after the window opened: one that SDL's offscreen or dummy driver made is shown nowhere (status 1)
std::optional<int> CheckWindowIsShown(const Options& options);

}  // namespace cafe::app
