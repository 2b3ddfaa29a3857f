// How a person at the screen plays, by skill: 0 a first-time player, 1 an expert who plays as the
// bot always has. The figures come from what is generally known of people's reactions and taps:
//
// - The reaction to something new on the screen is drawn from an ex-Gaussian (a normal part plus
//   an exponential tail), the shape choice reaction times take in the laboratory (Luce, "Response
//   Times", 1986). Its mean follows the Hick–Hyman law, RT = a + b·log2(n + 1): a ≈ 0.2 s for a
//   simple visual reaction, b ≈ 0.15 s per bit for an unpractised choice (Hick 1952, Hyman 1953).
//   A first-timer choosing among the café's eight or so things to do (log2 9 ≈ 3.2 bits), and
//   still searching the screen for them, needs about a second, with a long tail; an expert, who
//   knows where to look and what comes next, about a quarter of a second.
// - The time from one tap to the next follows Fitts' law, MT = a + b·log2(D/W + 1); for a finger
//   on a touch screen a ≈ 0.1–0.2 s and b ≈ 0.1–0.2 s per bit (MacKenzie 1992 and the touch
//   studies after it), less once the way is known. D is taken as a third of the screen, W as a
//   44-pixel target of the reference screen.
// - A finger lands around the point it aims at with a spread of about 1.5 mm (one standard
//   deviation) for a careful newcomer and about 0.7 mm for a practised player (touch studies such
//   as Holz and Baudisch 2010 find 7–10 mm targets needed for 95 % of touches). The reference
//   screen is 1280 px across a phone of about 140 mm, so a millimetre is about 9 px. Now and then
//   a tap lands beside the target altogether (a slip: 5 % of a first-timer's taps, 0.5 % of an
//   expert's).
// - Slips of intention (Reason, "Human Error", 1990): a first-timer now and then picks up the wrong
//   dish (8 % of pick-ups) or overlooks the coins on a table for a while (10 % of collections).
// - A first-timer (below skill 0.5) does not know the tutorial: while its arrow shows, it does
//   only what the arrow points at.
// - With practice a person gets better day by day, after the power law of practice (Newell and
//   Rosenbloom, "Mechanisms of skill acquisition and the law of practice", 1981): the time a task
//   takes falls as a power of the practice, T(n) = T_expert + (T_first - T_expert) * n^-alpha.
//   Read as skill, the n-th day played (n = 1 on the first) is played at 1 - (1 - S) * n^-alpha
//   from a starting skill S, with alpha = 0.25 (about what their fits give for tasks of this
//   kind): a first-timer plays at about 0.24 on day 3, 0.44 on day 10 and 0.57 on day 30.
//
// Every draw comes from the person's own generator (splitmix64), never from the game's, so a
// recorded run replays without it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace cafe {

class PersonModel {
 public:
  PersonModel(float skill, uint64_t seed);

  float Skill() const { return skill_; }
  // The skill a person who started at `skill` plays the `day`-th day with (1 on the first).
  static float PractisedSkill(float skill, int day);
  // Plays the `day`-th day (1 on the first) at the skill that practice has brought.
  void Practise(int day) { skill_ = PractisedSkill(start_, day); }
  double ReactionSeconds();                // one reaction to something new, drawn
  double MeanReactionSeconds() const;      // its mean
  double TapGapSeconds();                  // from one tap to the next, drawn
  // Where a finger aiming at `aim` lands, in screen pixels on a screen this many pixels wide.
  engine::Vector2 Landing(engine::Vector2 aim, float screenWidth);
  bool PicksTheWrongDish();  // drawn once a pick-up is tapped
  bool OverlooksCoins();     // drawn once a collection is tapped
  bool FollowsTheArrow() const { return skill_ < 0.5f; }
  double Uniform();  // 0..1

 private:
  double Normal();  // standard normal
  float Mix(float firstTimer, float expert) const { return firstTimer + (expert - firstTimer) * skill_; }
  float start_;  // the skill on the first day
  float skill_;  // today's
  uint64_t state_;
};

}  // namespace cafe
