// The end-of-day screen (scene 4). On its first frame it weighs the day the level manager carried
// over (LevelManager::dayResult: goal `expenses`, money earned `score`, and the customers served,
// angry and gone): a profit of zero or more wins the day. A won day is booked into the save slot at
// once (savings, day number, the café's difficulty level) and flushed to disk; a lost day books
// nothing. It shows the figures, a headline drawn at random and the background of the player's
// character and result, then waits for a button: next day, retry with the patience handicap, the
// upgrade shop or the main menu. It also gives the day its stars (DayStars.h): the earned ones light
// up one after another, each with a chime (all at once with reduced motion), the best of this day
// of the café is kept in the slot (KeptStars.h), and a line under them says the best and, once the
// stars have lit, the café's total. Stars book no money.
// After a won day "Play Again" plays the same café day once more for its stars (ReplayDay.h). Such
// a replay books nothing but a better best of the stars, won or lost: its screen says so in place of
// the savings and offers "Next Day" (the row after the original win), "Play Again" once more, the
// shop and the title, and no "Restart Day".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace cafe {

class SceneManagement;
class AudioManager;

class EndScreen : public engine::Component {
 public:
  // collaborators
  engine::Ref<SceneManagement> sceneManagement;  // taken when created
  engine::Ref<AudioManager> audioManager;        // taken when created
  engine::Ref<engine::Animator> animator;        // bool "WonDay"; taken on the first frame

  // the slot
  int32_t slot = 0;          // current save slot number
  int32_t currCafe = 0;      // the café just played, 0-2
  int32_t total = 0;         // savings after this day
  int32_t characterNum = 0;  // parity of the stored character: picks the backgrounds

  // scene data: pictures
  engine::Ref<engine::UiImage> endBackground;      // the background picture
  std::vector<engine::SpriteRef> winBackgrounds;   // by characterNum
  std::vector<engine::SpriteRef> loseBackgrounds;  // by characterNum

  // scene data: texts
  engine::Ref<engine::UiText> overText;       // the headline
  engine::Ref<engine::UiText> expensesText;   // the goal
  engine::Ref<engine::UiText> scoreText;      // money earned
  engine::Ref<engine::UiText> profitText;     // earned - goal
  engine::Ref<engine::UiText> totalText;      // savings (won days only)
  engine::Ref<engine::UiText> totalLabel;     // "Savings", hidden with the savings on a replay
  engine::Ref<engine::UiText> replayText;     // on a replay, in the savings' place: no money booked
  static constexpr const char* kReplayLine = "A replay for stars: no money is booked.";
  engine::Ref<engine::UiText> customersText;  // served, angry and gone
  std::array<std::string, 10> winPhrases = {"A Purrfect Day!",
                                            "A-Meow-Zing Job!",
                                            "Feline Good!",
                                            "Pawsome Job!",
                                            "You're Paw-Sitively Amazing!",
                                            "That's The Right Catitude!",
                                            "Meow-Velous Job!",
                                            "Clawsome Work!",
                                            "A Meow-Nificent Day!",
                                            "You're A Purr-Fessional!"};
  std::array<std::string, 10> losePhrases = {
      "A Clawful Day",        "An Un-Fur-tunate Loss",      "The Cats Are Fur-Ious",
      "What A Cat-Astrophe",  "Time Meow-t For You",        "A Mew-serable Day",
      "Pawful Job",           "You've Got To Be Kitten Me", "A-Paw-Ling Performance",
      "An A-Paw-Calyptic Day"};
  int32_t index = 0;  // the headline drawn for this day, same index in both lists

  // the day's stars
  int32_t stars = 0;      // this day's, 0-3 (none for a lost day)
  int32_t bestStars = 0;  // the best kept for this day of the café, today's included
  // scene data: the three stars, left to right (trigger "Earn" on a star's animator pops it)
  std::array<engine::Ref<engine::UiImage>, 3> starImages;
  engine::SpriteRef earnedStar;                 // a star lit
  engine::Ref<engine::UiText> starsText;        // the best so far and the café's stars
  static constexpr float kStarSeconds = 0.45f;  // from one star lighting to the next

  // scene data: buttons
  engine::Ref<engine::Button> actionButton;   // "Next Day" or "Restart Day"
  engine::Ref<engine::Button> upgradeButton;  // the upgrade shop
  engine::Ref<engine::Button> menuButton;     // the main menu
  engine::Ref<engine::Button> playAgainButton;  // after a won day or a replay: the same day again

  // lifecycle
  void Awake() override;
  void Start() override;

  // the verdict
  void Win();       // books the day and shows the savings
  void Fail();      // books nothing
  void Replayed();  // books nothing but a better best of the stars
  bool replayDay = false;  // "ReplayDay" was 1: the day was a replay for stars

  // buttons
  void Restart();           // retry this café with the handicap
  void NextDay();           // this café's next day, no handicap
  void PlayAgain();         // the day just won (or replayed) once more, for stars
  void Upgrade();           // the upgrade shop (scene 5)
  void ReturnToMainMenu();  // the title screen (scene 0)

 private:
  void SetActionButton(const std::string& label, void (EndScreen::*action)());  // caption and click
  void Bind(engine::Button* button, void (EndScreen::*action)());  // a click calls `action` on this
  void LoadCafe(int retryHandicap, bool replay);  // stores both, then fades to this café
  SceneManagement* Leave();            // the first way out only: greys the buttons (null: stay)
  void ClearHandicapAfterWin();        // the shop and the title screen after a won day
  int32_t DayOfCafe() const;           // the café's difficulty level: its day's row, from 1
  void ShowVerdict();                  // the headline and the background of a won or a lost day
  void ShowStars(int32_t keptBefore);  // the line under the stars, then lights them
  // one star after another, each with its chime, then `line` under them
  engine::Routine LightStars(std::string line);
  void LightStar(int which);           // lit, popped
  bool wonDay_ = false;                // the profit was zero or more
  bool leaving_ = false;               // a button has been pressed
};

}  // namespace cafe
