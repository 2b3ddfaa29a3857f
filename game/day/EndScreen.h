// The end-of-day screen (scene 4). On its first frame it weighs the day the level manager carried
// over (LevelManager::dayResult: goal `expenses`, money earned `score`, and the customers served,
// angry and gone): a profit of zero or more wins the day. A won day is booked into the save slot at once (savings, day
// number, the café's difficulty level) and flushed to disk; a lost day books nothing. It shows the
// figures, a headline drawn at random and the background of the player's character and result,
// then waits for a button: next day, retry with the patience handicap, the upgrade shop or the
// main menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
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

  // scene data: buttons
  engine::Ref<engine::Button> actionButton;   // "Next Day" or "Restart Day"
  engine::Ref<engine::Button> upgradeButton;  // the upgrade shop
  engine::Ref<engine::Button> menuButton;     // the main menu

  // lifecycle
  void Awake() override;
  void Start() override;

  // the verdict
  void Win();   // books the day and shows the savings
  void Fail();  // books nothing

  // buttons
  void Restart();           // retry this café with the handicap
  void NextDay();           // this café's next day, no handicap
  void Upgrade();           // the upgrade shop (scene 5)
  void ReturnToMainMenu();  // the title screen (scene 0)

 private:
  void SetActionButton(const std::string& label, void (EndScreen::*action)());  // caption and click
  void Bind(engine::Button* button, void (EndScreen::*action)());  // a click calls `action` on this
  void LoadCafe(int retryHandicap);  // stores the handicap, then fades to this café
  SceneManagement* Leave();          // the first way out only: greys the buttons (null: stay)
  void ClearHandicapAfterWin();      // the shop and the title screen after a won day
  bool wonDay_ = false;              // the profit was zero or more
  bool leaving_ = false;             // a button has been pressed
};

}  // namespace cafe
