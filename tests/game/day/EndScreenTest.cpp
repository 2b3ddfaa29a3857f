// The end-of-day screen in its own scene: the day's sums, the won day booked into the slot and
// flushed at once, the lost day booking nothing, the buttons' ways on (retry with the handicap,
// next day without it, the shop and the title screen, which after a won day clear it too), a café
// number out of range that must not reach other keys, the backgrounds by the character's parity,
// the customers carried over from the café, a layout that stays legible on a small screen, and the
// day's stars: lit one by one (at once with reduced motion), the best of each day kept, no money
// moved by them; and the replay of a won day for its stars: offered after a win and after any
// replay, booking nothing but a better best, marked by "Play Again" and cleared by the other ways
// into the café.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "game/art/Art.h"
#include "game/day/EndScreen.h"
#include "game/day/GameScreen.h"
#include "game/saves/Accessibility.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/Scenes.h"
#include "game/shop/ShopText.h"
#include "tests/game/day/DayEndFixture.h"

namespace cafe {
namespace {

// Settings in memory that keep what they held at each flush.
struct FlushRecordingSettings : engine::MemorySettings {
  std::vector<std::map<std::string, int>> flushed;
  bool Flush() override {
    flushed.push_back(Values());
    return true;
  }
};

constexpr int kEndScene = 4;

struct EndScreenTest : testing::DayEndFixture {
  FlushRecordingSettings* store = nullptr;

  void SetUp() override {
    DayEndFixture::SetUp();
    store = UseSettings(std::make_unique<FlushRecordingSettings>());
    MakeAudioManager();  // the run's manager, kept across the scene changes
    for (int index : {0, 1, 2, 3, 5}) {
      engine::SceneManager::Register(index, "scene" + std::to_string(index), [] {
        engine::World::BuildScope scope(engine::World::Current());
        engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
      });
    }
    engine::SceneManager::Register(kEndScene, "EndOfDay", [] { BuildEndScene(); });
    LevelManager::dayResult = {};
  }
  void TearDown() override {
    engine::Camera::SetScreenSize(1280, 720);
    DayEndFixture::TearDown();
  }

  // The slot as the café left it, then the end of the day with this goal and these earnings.
  void EndDay(int goal, int earned, const std::map<std::string, int>& slot = {}) {
    for (const auto& [key, value] : slot) store->SetInt(key, value);
    LevelManager::expenses = goal;
    LevelManager::score = earned;
    engine::SceneManager::LoadNow(kEndScene);
    driver->Step();
  }
  EndScreen& Screen() { return *world->FindObjectOfType<EndScreen>(); }
  int Stored(const std::string& key) { return store->GetInt(key, -1); }
  std::string Caption(const engine::Ref<engine::Button>& button) {
    return button->gameObject->GetComponentInChildren<engine::UiText>(true)->text;
  }
  int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
  void StepSeconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) driver->Step();
  }
  // How many of the three stars show lit, and that the rest show dim.
  int LitStars() {
    int lit = 0;
    for (const engine::Ref<engine::UiImage>& star : Screen().starImages) {
      if (star->sprite == Art::Get("ui/star")) {
        ++lit;
      } else {
        EXPECT_EQ(star->sprite, Art::Get("ui/star/dim"));
      }
    }
    return lit;
  }
  // Steps until the scene changes; the scene it changed to, or -1 after ten seconds.
  int NextScene() {
    for (int frame = 0; frame < 600; ++frame) {
      if (Scene() != kEndScene) return Scene();
      driver->Step();
    }
    return -1;
  }
};

TEST_F(EndScreenTest, AWonDayIsBookedAndFlushedBeforeAnyButton) {
  EndDay(50, 80,
         {{"OverallScore0", 100},
          {"DayNumber0", 3},
          {"Cafe0", 1},
          {"CafeTwoDifficulty0", 4},
          {"CafeOneDifficulty0", 7}});
  EXPECT_EQ(Stored("OverallScore0"), 130);
  EXPECT_EQ(Stored("DayNumber0"), 4);
  EXPECT_EQ(Stored("CafeTwoDifficulty0"), 5);
  EXPECT_EQ(Stored("CafeOneDifficulty0"), 7);  // another café's level stays
  // On disk already: a player who quits on this screen keeps the day.
  ASSERT_FALSE(store->flushed.empty());
  EXPECT_EQ(store->flushed.back().at("OverallScore0"), 130);
  EXPECT_EQ(store->flushed.back().at("DayNumber0"), 4);
  EXPECT_EQ(store->flushed.back().at("CafeTwoDifficulty0"), 5);

  EndScreen& screen = Screen();
  EXPECT_EQ(screen.expensesText->text, "$50");
  EXPECT_EQ(screen.scoreText->text, "$80");
  EXPECT_EQ(screen.profitText->text, "$30");
  EXPECT_EQ(screen.totalText->text, "$130");
  EXPECT_EQ(screen.overText->text, screen.winPhrases[static_cast<size_t>(screen.index)]);
  EXPECT_EQ(Caption(screen.actionButton), "Next Day");
  EXPECT_TRUE(screen.upgradeButton->gameObject->ActiveInHierarchy());
  EXPECT_TRUE(screen.animator->GetBool("WonDay"));
  EXPECT_TRUE(AudioManager::Instance->FindMusic("MenuMusic")->audioSource->IsPlaying());
  EXPECT_EQ(screen.customersText->text, "");  // no café reported its customers: no made-up zeros
}

// Earnings equal to the goal win; a loss of any size books nothing and leaves the savings line.
TEST_F(EndScreenTest, TheSumsDecideTheDay) {
  struct Case {
    int goal, earned;
    bool won;
    const char *profit, *total;
    int savings;  // stored afterwards, from 500
  };
  for (const Case& c : std::vector<Case>{{50, 50, true, "$0", "$500", 500},
                                         {50, 80, true, "$30", "$530", 530},
                                         {60, 20, false, "$-40", "no change", 500},
                                         {60, 59, false, "$-1", "no change", 500},
                                         {1000, 0, false, "$-1000", "no change", 500}}) {
    SCOPED_TRACE(std::to_string(c.goal) + " " + std::to_string(c.earned));
    EndDay(c.goal, c.earned, {{"OverallScore0", 500}, {"DayNumber0", 2}, {"CafeOneDifficulty0", 2}});
    EndScreen& screen = Screen();
    EXPECT_EQ(screen.profitText->text, c.profit);
    EXPECT_EQ(screen.totalText->text, c.total);
    EXPECT_EQ(Stored("OverallScore0"), c.savings);
    EXPECT_EQ(Stored("DayNumber0"), c.won ? 3 : 2);
    EXPECT_EQ(Stored("CafeOneDifficulty0"), c.won ? 3 : 2);
    EXPECT_EQ(Caption(screen.actionButton), c.won ? "Next Day" : "Restart Day");
    EXPECT_EQ(screen.animator->GetBool("WonDay"), c.won);
    const auto& phrases = c.won ? screen.winPhrases : screen.losePhrases;
    EXPECT_EQ(screen.overText->text, phrases[static_cast<size_t>(screen.index)]);
  }
}

// One draw, before the verdict: the same seed gives the same headline number, won or lost.
TEST_F(EndScreenTest, TheHeadlineIsDrawnBeforeTheVerdict) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    EndDay(10, 20);
    const int won = Screen().index;
    engine::Random::InitState(seed);
    EndDay(20, 10);
    EXPECT_EQ(Screen().index, won);
    EXPECT_EQ(Screen().overText->text, Screen().losePhrases[static_cast<size_t>(won)]);
  }
}

// "Restart Day" replays the café with the handicap; "Next Day" plays its next day without it.
TEST_F(EndScreenTest, TheActionButtonReturnsToTheCafeJustPlayed) {
  for (int cafe : {0, 1, 2}) {
    for (bool won : {false, true}) {
      SCOPED_TRACE(std::to_string(cafe) + (won ? " won" : " lost"));
      EndDay(50, won ? 60 : 40, {{"Cafe0", cafe}, {"RetryHandicap0", won ? 1 : 0}});
      Screen().actionButton->Click();
      EXPECT_EQ(Stored("RetryHandicap0"), won ? 0 : 1);
      EXPECT_EQ(NextScene(), cafe + 1);
    }
  }
}

// After a won day no way on keeps a retry's handicap; after a lost one the shop leaves it.
TEST_F(EndScreenTest, TheShopAndTheTitleAfterAWinClearTheHandicap) {
  struct Case {
    bool won;
    bool shop;  // else the main menu
    int handicap, scene;
  };
  for (const Case& c : std::vector<Case>{{true, true, 0, 5}, {true, false, 0, 0}, {false, true, 1, 5}}) {
    SCOPED_TRACE(std::string(c.won ? "won, " : "lost, ") + (c.shop ? "shop" : "menu"));
    EndDay(50, c.won ? 60 : 40, {{"RetryHandicap0", 1}});
    (c.shop ? Screen().upgradeButton : Screen().menuButton)->Click();
    EXPECT_EQ(Stored("RetryHandicap0"), c.handicap);
    EXPECT_EQ(NextScene(), c.scene);
  }
}

// A hand-edited café number reads as café 0: the won day raises café 0's level and no other key,
// and the next day opens café 0's scene, not the end screen again.
TEST_F(EndScreenTest, ACafeOutOfRangeWritesNoOtherKey) {
  for (int stored : {3, -1, 99}) {
    SCOPED_TRACE(stored);
    store->DeleteKey("RetryHandicap0");
    store->DeleteKey("Chairs0");
    EndDay(50, 60, {{"Cafe0", stored}, {"CafeOneDifficulty0", 2}, {"DayNumber0", 5}});
    EXPECT_EQ(Stored("CafeOneDifficulty0"), 3);
    EXPECT_FALSE(store->HasKey("RetryHandicap0"));
    EXPECT_FALSE(store->HasKey("Chairs0"));
    EXPECT_EQ(Stored("Cafe0"), stored);  // read as 0, never written back
    Screen().actionButton->Click();
    EXPECT_EQ(NextScene(), 1);
    store->SetInt("CafeOneDifficulty0", 2);
  }
}

TEST_F(EndScreenTest, TheBackgroundFollowsTheCharactersParity) {
  for (int character : {0, 1, 2, 3, -1}) {
    for (bool won : {true, false}) {
      SCOPED_TRACE(std::to_string(character) + (won ? " won" : " lost"));
      EndDay(50, won ? 50 : 49, {{"Character0", character}});
      const std::string art =
          std::string(won ? "ui/end/win/" : "ui/end/lose/") + std::to_string(character & 1);
      EXPECT_EQ(Screen().endBackground->sprite, Art::Get(art));
    }
  }
}

// The café's companion copies the level manager's counts until its scene goes; the end screen
// says how many were served, angered and walked out unserved.
TEST_F(EndScreenTest, TheCustomersOfTheDayAreCarriedFromTheCafe) {
  engine::SceneManager::Register(1, "cafe", [] {
    MakeLevelManager(0);
    engine::World::BuildScope scope(engine::World::Current());
    engine::CreateGameObject("GameScreen")->AddComponent<GameScreen>();
  });
  engine::SceneManager::LoadNow(1);
  driver->Step();
  LevelManager& day = *LevelManager::Instance;
  day.customersServed = 8;
  day.customersMad = 2;
  day.customersLeft = 11;
  driver->Step();
  EndDay(50, 60);
  EXPECT_EQ(Screen().customersText->text, "8 served  ·  2 angry  ·  3 left unserved");
}

// At the phone's 640 x 360 and on other shapes every button stays a finger's height, nothing
// leaves the screen and the figures' text stays readable.
TEST_F(EndScreenTest, TheLayoutFitsSmallAndOddScreens) {
  EndDay(50, 40);
  struct Size {
    int w, h;
  };
  for (const Size& s : std::vector<Size>{{640, 360}, {1280, 720}, {800, 600}, {2400, 1080}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Camera::SetScreenSize(s.w, s.h);
    const float scale = world->FindObjectOfType<engine::UiCanvas>()->ScaleFactor();
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>()) {
      if (button->gameObject->name.find("Button") == std::string::npos) continue;  // the end screen's own
      const engine::ScreenRect r = button->gameObject->GetComponent<engine::UiElement>()->Rect();
      EXPECT_GE(r.h, 44) << button->gameObject->name;
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.w, s.w);
      EXPECT_LE(r.y + r.h, s.h);
    }
    const engine::ScreenRect panel = world->Find("Panel")->GetComponent<engine::UiElement>()->Rect();
    EXPECT_GE(panel.y, 0);
    for (engine::UiText* text : world->FindObjectsOfType<engine::UiText>()) {
      if (!text->transform->IsChildOf(&world->Find("Panel")->transform)) continue;
      const engine::ScreenRect r = text->Rect();
      EXPECT_GE(r.x, panel.x) << text->gameObject->name;
      EXPECT_LE(r.x + r.w, panel.x + panel.w) << text->gameObject->name;
      EXPECT_LE(r.y + r.h, panel.y + panel.h) << text->gameObject->name;
      if (s.w == 640) {
        EXPECT_GE(text->fontSize * scale, 15) << text->gameObject->name;
      }
    }
  }
}

// The stars earned light up one after another, each with its chime; a lost day lights none and
// keeps nothing.
TEST_F(EndScreenTest, TheDaysStarsLightOneAfterAnother) {
  struct Case {
    int earned, stars;
  };
  for (const Case& c : {Case{49, 0}, Case{50, 1}, Case{63, 2}, Case{80, 3}}) {
    SCOPED_TRACE(c.earned);
    store->DeleteKey("Cafe1Day2Stars0");
    EndDay(50, c.earned, {{"CafeOneDifficulty0", 2}});
    EXPECT_EQ(Screen().stars, c.stars);
    EXPECT_EQ(LitStars(), 0);  // none before the first has had its moment
    const std::string& line = Screen().starsText->text;
    for (int lit = 1; lit <= c.stars; ++lit) {
      EXPECT_EQ(line.find("Café stars"), std::string::npos)
          << "the total before star " << lit << ": " << line;
      StepSeconds(EndScreen::kStarSeconds + 0.05f);
      EXPECT_EQ(LitStars(), lit);
      EXPECT_TRUE(SoundPlaying("Star"));
    }
    EXPECT_NE(line.find("  ·  Café stars: "), std::string::npos) << "no total once the stars have lit";
    StepSeconds(2);
    EXPECT_EQ(LitStars(), c.stars);
    EXPECT_EQ(Stored("Cafe1Day2Stars0"), c.stars > 0 ? c.stars : -1);  // a lost day stores nothing
  }
}

TEST_F(EndScreenTest, WithReducedMotionTheStarsAreLitAtOnce) {
  Accessibility::Set(Assist::REDUCED_MOTION, true);
  EndDay(50, 63);
  EXPECT_EQ(LitStars(), 2);
  EXPECT_TRUE(SoundPlaying("Star"));
  EXPECT_EQ(Screen().starsText->text, "A new best for this day!  ·  Café stars: 2")
      << "the total at once too";
  Accessibility::Set(Assist::REDUCED_MOTION, false);
}

// The same day booked with its stars new and with a better score already kept: the slot's money
// and progress come out the same, the savings up by the profit alone.
TEST_F(EndScreenTest, StarsMoveNoMoney) {
  for (int earned : {50, 63, 80}) {
    std::array<int, SceneManagement::kPropertyCount> after[2];
    for (int kept : {0, 3}) {
      SCOPED_TRACE(std::to_string(earned) + " earned, " + std::to_string(kept) + " kept");
      store->SetInt("Cafe2Day4Stars0", kept);
      EndDay(50, earned,
             {{"OverallScore0", 500}, {"DayNumber0", 9}, {"Cafe0", 1}, {"CafeTwoDifficulty0", 4}});
      after[kept / 3] = SceneManagement::LoadAllProperties(0);
      EXPECT_EQ(Stored("OverallScore0"), 500 + earned - 50);
      EXPECT_EQ(Screen().totalText->text, "$" + std::to_string(500 + earned - 50));
    }
    EXPECT_EQ(after[0], after[1]);
  }
}

// Played again, a day keeps its best stars, and the line under them says so; a lost day shows
// the best it had, or what a star takes.
TEST_F(EndScreenTest, ADayPlayedAgainKeepsItsBest) {
  const std::map<std::string, int> dayFour = {{"Cafe0", 1}, {"CafeTwoDifficulty0", 4}};
  store->SetInt("Cafe2Day1Stars0", 2);  // an earlier day of the café
  EndDay(50, 80, dayFour);
  EXPECT_EQ(Stored("Cafe2Day4Stars0"), 3);
  StepSeconds(2);  // the stars light
  EXPECT_EQ(Screen().starsText->text, "A new best for this day!  ·  Café stars: 5");

  EndDay(50, 55, dayFour);
  StepSeconds(1);
  EXPECT_EQ(Screen().stars, 1);
  EXPECT_EQ(Screen().bestStars, 3);
  EXPECT_EQ(Stored("Cafe2Day4Stars0"), 3);
  EXPECT_EQ(Screen().starsText->text, "Best for this day: 3 stars  ·  Café stars: 5");

  EndDay(50, 40, dayFour);
  EXPECT_EQ(Screen().bestStars, 3);
  EXPECT_EQ(Screen().starsText->text, "Best for this day: 3 stars  ·  Café stars: 5");

  EndDay(50, 40, {{"Cafe0", 1}, {"CafeTwoDifficulty0", 6}});
  EXPECT_EQ(Screen().starsText->text, "Reach the goal for a star  ·  Café stars: 5");
  EXPECT_FALSE(store->HasKey("Cafe2Day6Stars0"));
}

// "Play Again" is offered after a won day and after any replay, won or lost; a replay is never
// retried, so its action is always "Next Day".
TEST_F(EndScreenTest, PlayAgainIsOfferedAfterAWinAndAfterAnyReplay) {
  struct Case {
    bool replay;
    int earned;
    bool offered;
    const char* action;
  };
  for (const Case& c : {Case{false, 60, true, "Next Day"}, Case{false, 40, false, "Restart Day"},
                        Case{true, 60, true, "Next Day"}, Case{true, 40, true, "Next Day"}}) {
    SCOPED_TRACE(std::string(c.replay ? "replay, " : "") + (c.earned >= 50 ? "won" : "lost"));
    store->DeleteKey("ReplayDay0");
    EndDay(50, c.earned, {{"CafeOneDifficulty0", 3}, {"DayNumber0", 4}, {"ReplayDay0", c.replay ? 1 : 0}});
    EXPECT_EQ(Screen().playAgainButton->gameObject->ActiveInHierarchy(), c.offered);
    EXPECT_EQ(Caption(Screen().actionButton), c.action);
    EXPECT_EQ(Screen().replayText->gameObject->ActiveInHierarchy(), c.replay);
    EXPECT_EQ(Screen().totalText->gameObject->ActiveInHierarchy(), !c.replay);
  }
}

// A replay, won or lost, books no money and moves nothing on: the slot's 27 figures stay as the
// original win left them, and the line in the savings' place says why.
TEST_F(EndScreenTest, AReplayBooksNoMoneyAndLeavesTheSlotsFiguresAsTheyWere) {
  // café 2 after winning its day 4 (the day number 7 of the slot), replayed
  const std::map<std::string, int> afterTheWin = {
      {"OverallScore0", 130}, {"DayNumber0", 8},       {"Cafe0", 1},         {"CafeTwoDifficulty0", 5},
      {"RetryHandicap0", 0},  {"Cafe2FurnitureCount0", 1}, {"ReplayDay0", 1}};
  for (int earned : {80, 50, 49, 0}) {
    SCOPED_TRACE(earned);
    for (const auto& [key, value] : afterTheWin) store->SetInt(key, value);
    const std::array<int, SceneManagement::kPropertyCount> before = SceneManagement::LoadAllProperties(0);
    EndDay(50, earned);
    EXPECT_EQ(SceneManagement::LoadAllProperties(0), before);
    EXPECT_EQ(Screen().profitText->text, ShopText::Money(earned - 50));  // what the day made, unbooked
    EXPECT_EQ(Screen().replayText->text, EndScreen::kReplayLine);
    EXPECT_EQ(Screen().overText->text,
              (earned >= 50 ? Screen().winPhrases : Screen().losePhrases)[static_cast<size_t>(Screen().index)]);
    EXPECT_EQ(Stored("ReplayDay0"), 1);  // until a way on is chosen
  }
}

// A replay's stars count for the won day's row, the one before the stored level: kept when
// better, and on the disk before any button, as a booked day is; a worse or a lost replay keeps
// the best it had.
TEST_F(EndScreenTest, AReplaysBetterStarsAreKeptForTheWonDaysRow) {
  struct Case {
    int kept, earned, best;
  };
  for (const Case& c : {Case{1, 80, 3}, Case{1, 63, 2}, Case{3, 55, 3}, Case{2, 40, 2}}) {
    SCOPED_TRACE(std::to_string(c.kept) + " kept, " + std::to_string(c.earned) + " earned");
    store->SetInt("Cafe2Day4Stars0", c.kept);
    store->flushed.clear();
    EndDay(50, c.earned, {{"Cafe0", 1}, {"CafeTwoDifficulty0", 5}, {"ReplayDay0", 1}});
    EXPECT_EQ(Screen().bestStars, c.best);
    EXPECT_EQ(Stored("Cafe2Day4Stars0"), c.best);
    EXPECT_FALSE(store->HasKey("Cafe2Day5Stars0"));  // the café's next day is not the one played
    if (c.best > c.kept) {
      ASSERT_FALSE(store->flushed.empty());
      EXPECT_EQ(store->flushed.back().at("Cafe2Day4Stars0"), c.best);
    }
  }
}

// The ways on from a won day or a replay: "Play Again" marks the next day a replay without the
// retry's handicap, "Next Day" and "Restart Day" leave no mark; the mark is on the disk as the
// café loads, so a program killed during the replay plays it again.
TEST_F(EndScreenTest, PlayAgainMarksTheNextDayAReplayAndNextDayClearsTheMark) {
  struct Case {
    const char* name;
    bool replay;
    int earned;
    bool again;  // else the action button
    int mark, handicap;
  };
  for (const Case& c : std::vector<Case>{{"won, again", false, 60, true, 1, 0},
                                         {"won replay, again", true, 60, true, 1, 0},
                                         {"lost replay, again", true, 40, true, 1, 0},
                                         {"won replay, next day", true, 60, false, -1, 0},
                                         {"lost replay, next day", true, 40, false, -1, 0},
                                         {"won, next day", false, 60, false, -1, 0},
                                         {"lost, restart", false, 40, false, -1, 1}}) {
    SCOPED_TRACE(c.name);
    store->DeleteKey("ReplayDay0");
    EndDay(50, c.earned,
           {{"Cafe0", 2}, {"CafeThreeDifficulty0", 3}, {"RetryHandicap0", 1}, {"ReplayDay0", c.replay ? 1 : 0}});
    (c.again ? Screen().playAgainButton : Screen().actionButton)->Click();
    EXPECT_EQ(Stored("ReplayDay0"), c.mark);
    EXPECT_EQ(Stored("RetryHandicap0"), c.handicap);
    ASSERT_FALSE(store->flushed.empty());
    EXPECT_EQ(store->flushed.back().contains("ReplayDay0"), c.mark == 1);
    EXPECT_EQ(NextScene(), 3);
    EXPECT_EQ(Stored("CafeThreeDifficulty0"), c.replay || c.earned < 50 ? 3 : 4);
  }
}

}  // namespace
}  // namespace cafe
