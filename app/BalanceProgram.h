// `catcafe --balance`: plays many seeds of one café with the bot, on every core, and prints per
// difficulty row how winnable its days are (game/bot/Balance.h); --report keeps every day played.
#pragma once

#include "app/Options.h"

namespace cafe::app {

int RunBalanceProgram(const Options& options);  // the exit status

}  // namespace cafe::app
