// The autoplay player: plays the game as a person at the screen would, by taps only, through the
// same input path as a finger. Once a frame it looks at the screen (BotView) and, at a human
// pace, taps: in a café it seats the waiting groups, takes orders, fetches and serves dishes,
// collects money and bins dishes nobody wants (CafePlan chooses the errand); on the title screen
// it continues the saved game or starts a new one; on the end-of-day screen it goes on to the next
// day, retries a lost one or visits the shop when it has savings to spend; in the shop it buys what
// it can afford in order (the café's furniture and skates, then, when allowed, the next café)
// and opens the day; a paused day it resumes.
//
// The pace: after something changes on the screen it waits a reaction time before it acts, and
// between two taps it takes the time a finger needs to get there. `skill` sets both, how exactly
// it taps, how often it slips (PersonModel: 0 a first-time player, 1 an expert), and how far it
// plans: a better player fetches two dishes before serving and seats a group while the waiter
// walks (tapping the errand again, since any tap clears the waiter's target). It waits for each
// errand of the waiter to end before it starts the next, so it never drops one for another. A
// first-timer follows the tutorial's arrow. With practice on, each café day it starts (a café
// scene built anew: a new day, a retry, a replay or a restart) is one more day played, and it
// plays it at the skill that practice has brought (PersonModel::Practise). Its own random numbers
// come from its own seed, never from the game's generator, so a recorded run replays without it.
// It is not a scene object: the program calls Frame before each frame's input, so the scene's
// objects are the same with and without it. Bot is the same player as a component, for tests and
// benchmarks that step a world.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/bot/BotView.h"
#include "game/bot/CafePlan.h"
#include "game/bot/PersonModel.h"

namespace cafe {

struct BotOptions {
  float skill = 0.5f;    // 0 a first-time player .. 1 an expert
  uint64_t seed = 1;     // its reaction times
  bool shop = true;      // visits the shop when it has savings for something there
  bool buyCafes = true;  // buys the next café once its own is fitted out, and moves there
  bool practice = false;  // gets better with every day played, from `skill` on the first
};

class BotPlayer {
 public:
  explicit BotPlayer(BotOptions options = {});
  void Frame();  // once a frame, before the frame's input is read

  const PersonModel& Person() const { return person_; }  // the pace and the slips, from the skill
  PlanStyle Style() const;

  // what it did
  int TapsMade() const { return taps_; }
  const std::string& LastIntent() const { return intent_; }  // the reason of the last tap
  int Cafe() const { return cafe_; }                         // the café it plays, 1-3 (0 unknown)

 private:
  struct Pending {  // the errand the waiter is on
    CafePlan plan;
    uint64_t target = 0;  // the target's serial, to tell a retried target
    double at = 0;        // when it was tapped
    bool walked = false;
    bool retap = false;   // a seating tap cleared its target: tap it again
    size_t point = 0;     // which of the plan's points was tapped
    uint64_t before = 0;  // what the errand should change, as it looked when tapped
  };
  void CafeFrame();
  void MenuFrame(int scene);
  bool TapWorld(const CafePlan& plan, size_t firstPoint,
                size_t* tapped);  // false: every point is under the UI
  void TapScreen(engine::Vector2 screen, const std::string& why);
  const ButtonSeen* ChooseButton(int scene, const std::vector<ButtonSeen>& buttons);
  const ButtonSeen* ChooseInShop(const std::vector<ButtonSeen>& buttons);
  uint64_t TargetOf(const CafeView& view, const CafePlan& plan) const;
  static uint64_t Outcome(const CafeView& view, const CafePlan& plan);  // what the errand changes
  float Reaction();                                    // one reaction time, drawn
  bool Slipped(const CafeView& view, CafePlan& plan);  // a wrong dish taken, or coins overlooked
  bool FittedOut(int cafe) const;  // every item of the café bought, as it last saw

  BotOptions options_;
  PersonModel person_;
  double clock_ = 0;        // its own seconds: game time, but running on while the day is paused
  double nextTapAt_ = 0;    // the pace: no tap before this
  double readyAt_ = 0;      // the reaction: no new decision before this
  double lookAt_ = 0;       // the next glance over the whole screen
  int scene_ = -1;          // the screen last looked at
  long long scenesLoaded_ = 0;  // scenes built when it last looked
  int daysPlayed_ = 0;          // café days started, the one on now included
  bool sawNothing_ = true;  // nothing to do on the last look: a new thing takes a reaction time
  std::optional<Pending> pending_;
  std::map<uint64_t, int> misses_;      // errands on a target that changed nothing, by target
  std::map<uint64_t, double> resting_;  // targets left alone until then, after many misses
  uint64_t nudged_ = 0;                 // the target a step aside was last taken for
  int taps_ = 0;
  std::string intent_;
  // what it remembers of the shop
  int cafe_ = 0;                     // the café it plays, 1-3
  std::map<int, int> cheapestLeft_;  // by café: the cheapest item still to buy (0: none left)
  int nextCafePrice_ = 0;            // the price of the next café on sale (0: none)
};

// The same player as a component: its Update is the player's Frame.
class Bot : public engine::Component {
 public:
  float skill = 0.5f;
  uint64_t seed = 1;
  bool shop = true;
  bool buyCafes = true;
  void Update() override;
  int TapsMade() const { return player_ ? player_->TapsMade() : 0; }
  const BotPlayer* Brain() const { return player_ ? &*player_ : nullptr; }

 private:
  std::optional<BotPlayer> player_;
};

}  // namespace cafe
