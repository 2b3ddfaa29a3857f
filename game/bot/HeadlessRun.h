// A whole run of the game inside this process, without a window, a sound device or drawing: the
// real scenes at the fixed step of 1/60 s, the settings in memory, played by the bot from the
// title screen (a new game) or from a slot already playing a café, until a number of days have
// ended. The balance runner plays each of its seeds this way, and the tests play whole games.
// Same run, same days.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/bot/DayReport.h"

namespace cafe {

struct HeadlessRunSetup {
  uint64_t seed = 1;  // the game's random numbers and the bot's
  float skill = 0.5f;
  bool practice = false;  // the bot gets better with every day it plays
  int days = 1;
  int cafe = 0;                // 0: a new game from the title; 1-3: a slot that owns and plays that café
  int level = 1;  // with a café: its difficulty level to start from (the row of its table)
  bool shop = true;            // the bot visits the shop
  bool buyCafes = true;        // and buys the next café
  double stepSeconds = 1.0 / 60;  // a frame's fixed step (the movers are made for up to 1/20 s)
  std::vector<std::pair<std::string, int>> settings;  // stored over the slot before the first scene
  double stuckSeconds = 1500;  // game seconds without a day ending that stop the run as stuck
  std::function<void(const DayRecord&)> afterDay;  // called once each day is booked
};

struct HeadlessRunResult {
  std::vector<DayRecord> days;
  std::vector<Purchase> boughtFirst;  // in the shop before the first day
  std::string error;                  // empty when every day was played
  int64_t frames = 0;
  int taps = 0;       // the bot's
  std::vector<float> skills;  // the bot's skill on each day, as it played it
  int savings = 0;    // the slot's stored savings when the run ended
  int dayNumber = 0;  // and its day number
};

HeadlessRunResult PlayHeadless(const HeadlessRunSetup& setup);

}  // namespace cafe
