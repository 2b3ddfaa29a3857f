// Where a game starts: the title's "New Game", and a scene opened directly (`catcafe --scene N`).
// A new game is day 1, every café on the first row of its difficulty table, the first character,
// nothing saved or bought. A café or the shop opened on a save with no progress starts as a new
// game would have left that café, so the day is booked into that café's own row. The end of a day
// books the day just played, so it never opens directly; nor does a café other than the one the
// saved game is in, which would book into the wrong café's row.
#pragma once

#include <string>

namespace cafe {

// Clears `slot` and starts a new game in it, playing café `cafe` (1-3; the cafés before it owned).
void StartNewGame(int slot, int cafe);

// Readies the save for opening scene `scene` (by build index) directly. Empty when it can open,
// else why not, as one sentence.
std::string PrepareToOpenDirectly(int scene);

}  // namespace cafe
