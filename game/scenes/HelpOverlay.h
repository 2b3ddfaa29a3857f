// The café's help: a "Help" button on the wall between the two windows, and the overlay it opens
// (the level manager's `toolTips`), which says in a few lines how a day is played and closes with
// its own button. The overlay's first child is a shade over the whole café, so taps stay off the
// floor while it is open; the panel sits on it. The day stands still while it is open (no pause menu,
// no meow). Esc closes it, as its Close button does, and pausing puts it away (the pause menu asks
// it first). Laid out on the 1280 x 720 reference screen.
#pragma once

#include "engine/ui/UiCanvas.h"

namespace cafe {

class LevelManager;
class PauseBehavior;

// The button on `hud`, the overlay on a canvas of its own above it; call inside the café's build
// scope, before the pause menu, whose shade then covers the button too.
void BuildHelp(engine::UiCanvas& hud, LevelManager& day);
// Lets the pause menu close the help first (on Esc, and before it opens).
void LetPauseCloseHelp(PauseBehavior& pause, LevelManager& day);

}  // namespace cafe
