// The game played without a mouse, through the window's real event pump: SDL finger events (not
// mouse events) press the title's buttons and seat a group in a café, a quick tap whose down and
// up come in one frame counts like any other, nothing needs a hold or a double tap, and the
// keyboard's arrows and Return, and a controller's pad, A and Start, work the menus, the end of
// the day's "Play Again" and the pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiImage.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/saves/Accessibility.h"
#include "game/saves/SaveSlot.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/service/Table.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe {
namespace {

struct TouchAndKeysTest : testing::MenuSceneFixture {
  std::unique_ptr<engine::Window> window;

  void SetUp() override {
    MenuSceneFixture::SetUp();
    std::string error;
    window = engine::Window::Open({.title = "touch", .width = 1280, .height = 720, .headless = true}, &error);
    ASSERT_NE(window, nullptr) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::InstallDrawOrder(*world);
    engine::UiFocus::Reset();
    // The program's input phase: SDL's events, then the UI.
    world->inputPhase = [this] {
      engine::Input::BeginFrame();
      window->PumpEvents();
      engine::UiSystem::ProcessInput();
    };
    StandIn(5);
  }
  void TearDown() override {
    world->inputPhase = nullptr;
    engine::UiFocus::Reset();
    MenuSceneFixture::TearDown();
    window.reset();
    Accessibility::Reload();
  }

  // A finger's tap at a screen point; `together`: down and up arrive in the same frame.
  void FingerTap(engine::Vector2 at, bool together = false) {
    Push(SDL_FINGERDOWN, at);
    if (!together) driver->Step();
    Push(SDL_FINGERUP, at);
    driver->Step(2);
  }
  void FingerTapOn(const std::string& path, bool together = false) {
    const engine::ScreenRect r = Get(path).GetComponent<engine::UiElement>()->Rect();
    FingerTap({r.x + r.w / 2, r.y + r.h / 2}, together);
  }
  static void Push(Uint32 type, engine::Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 3;
    event.tfinger.x = at.x / static_cast<float>(engine::Camera::ScreenWidth());
    event.tfinger.y = at.y / static_cast<float>(engine::Camera::ScreenHeight());
    event.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void Key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
    driver->Step();
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    driver->Step();
  }
  void Pad(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    SDL_PushEvent(&event);
    driver->Step();
    event.type = SDL_CONTROLLERBUTTONUP;
    SDL_PushEvent(&event);
    driver->Step();
  }
  std::string Focused() const {
    engine::UiElement* element = engine::UiFocus::Focused();
    return element ? element->gameObject->name : "";
  }
  // Presses `key` until the focus is on `name` (at most `tries` times); true when it got there.
  bool FocusOn(const std::string& name, SDL_Keycode key, int tries = 8) {
    for (int i = 0; i < tries && Focused() != name; ++i) Key(key);
    return Focused() == name;
  }
};

TEST_F(TouchAndKeysTest, FingersPressTheTitlesButtonsEvenInOneFrame) {
  Open(0);
  FingerTapOn("Main Page/New Game");
  ASSERT_TRUE(Shown("Character Page"));
  const engine::Sprite* before =
      Get("Character Page/Panel/Portrait").GetComponent<engine::UiImage>()->sprite.get();
  FingerTapOn("Character Page/Panel/Next", true);
  EXPECT_NE(Get("Character Page/Panel/Portrait").GetComponent<engine::UiImage>()->sprite.get(), before)
      << "a tap whose down and up came together still pressed the button";
  FingerTapOn("Character Page/Panel/Back");
  EXPECT_TRUE(Shown("Main Page"));
}

TEST_F(TouchAndKeysTest, AFingerSeatsTheWaitingGroupAtAFreeTable) {
  SceneManagement::SaveProperty(std::nullopt, SceneManagement::CURRENT_SLOT_NUMBER, 0);
  SceneManagement::SaveProperty(0, SceneManagement::DAY_NUMBER, 2);
  Open(1);  // and the transition's cover has cleared
  for (int i = 0; i < 600 && CustomerSpawner::Instance->CustomerQueueCount() == 0; ++i) driver->Step();
  ASSERT_GT(CustomerSpawner::Instance->CustomerQueueCount(), 0);
  driver->Step(2);
  Table* table = LevelManager::Instance->tableList[0].Get();
  const engine::Vector3 at = table->transform->Position();
  const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({at.x, at.y + 5, 0});
  FingerTap({screen.x, screen.y});
  EXPECT_TRUE(table->filled) << "one tap, no hold: the group is seated";
}

TEST_F(TouchAndKeysTest, ArrowsReturnAndEscWorkTheTitleDownToAnAccessibilitySettingAndBack) {
  Open(0);
  ASSERT_TRUE(FocusOn("Settings", SDLK_DOWN));
  Key(SDLK_RETURN);
  ASSERT_TRUE(Shown("Settings Page"));
  ASSERT_TRUE(FocusOn("Accessibility", SDLK_DOWN) || FocusOn("Accessibility", SDLK_RIGHT));
  Key(SDLK_RETURN);
  ASSERT_TRUE(Shown("Accessibility Page"));
  ASSERT_TRUE(FocusOn("Larger text", SDLK_DOWN));
  Key(SDLK_KP_ENTER);  // the keypad's Enter presses as Return does
  EXPECT_TRUE(Accessibility::On(Assist::LARGER_TEXT));
  EXPECT_EQ(TextOf("Accessibility Page/Panel/Larger text"), "Larger text: On");
  ASSERT_TRUE(FocusOn("Back", SDLK_UP));  // at the top, beside the heading
  Key(SDLK_RETURN);
  EXPECT_TRUE(Shown("Settings Page"));
  // Esc goes back one page, as each page's Back button does.
  ASSERT_TRUE(FocusOn("Accessibility", SDLK_DOWN) || FocusOn("Accessibility", SDLK_RIGHT));
  Key(SDLK_RETURN);
  ASSERT_TRUE(Shown("Accessibility Page"));
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("Settings Page"));
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("Main Page"));
}

TEST_F(TouchAndKeysTest, TabAndShiftTabWalkTheTitlesButtonsInReadingOrder) {
  Open(0);
  Key(SDLK_TAB);  // shows the focus
  std::vector<std::string> seen{Focused()};
  for (int i = 0; i < 2; ++i) {
    Key(SDLK_TAB);
    seen.push_back(Focused());
  }
  EXPECT_NE(seen[1], seen[0]) << "Tab did not move the focus";
  EXPECT_NE(seen[2], seen[1]) << "Tab did not move the focus";
  // Either Shift with Tab goes back the way it came.
  for (SDL_Keycode shift : {SDLK_LSHIFT, SDLK_RSHIFT}) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = shift;
    SDL_PushEvent(&event);
    Key(SDLK_TAB);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    driver->Step();
  }
  EXPECT_EQ(Focused(), seen[0]);
}

// At the end of a won day the first key lands on "Next Day" (so Return goes on, as a player
// expects); "Play Again" takes the focus by Tab and, from "Next Day" under it, by the Up arrow;
// Return presses it.
TEST_F(TouchAndKeysTest, PlayAgainIsReachedByTabAndTheArrowsAndPressedByReturn) {
  LevelManager::dayResult = {.expenses = 50, .score = 60};
  Open(4);
  Key(SDLK_TAB);
  EXPECT_EQ(Focused(), "Action Button") << "the first key starts on the day's main button";
  ASSERT_TRUE(FocusOn("Play Again Button", SDLK_TAB));
  ASSERT_TRUE(FocusOn("Action Button", SDLK_TAB));
  EXPECT_TRUE(FocusOn("Play Again Button", SDLK_UP, 1));
  Key(SDLK_RETURN);
  EXPECT_TRUE(SaveSlot(0).IsReplay());
  LevelManager::dayResult = {};
}

TEST_F(TouchAndKeysTest, AControllerPausesTheDayAndResumesIt) {
  engine::SceneManager::Register(2, "café stand-in", [] {
    engine::World::BuildScope scope(engine::World::Current());
    engine::UiCanvas* canvas = MakeCanvas("Canvas", 5);
    engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
    BuildPauseMenu(*canvas);
  });
  Open(2);
  Pad(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(PauseBehavior::isPaused);
  ASSERT_TRUE(Shown("Pause Menu/Main Page"));
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus, on the panel's first button
  EXPECT_EQ(Focused(), "Resume") << "the pause button under the shade is out of reach";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "Volume");
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(Shown("Pause Menu/Volume Page"));
  Pad(SDL_CONTROLLER_BUTTON_B);  // back a page
  EXPECT_TRUE(Shown("Pause Menu/Main Page"));
  Pad(SDL_CONTROLLER_BUTTON_B);  // and out of the menu
  EXPECT_FALSE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
}  // namespace cafe
