// The keyboard's and controller's focus on the screen UI: the first key only shows the focus,
// arrows move it to the nearest widget that way, Tab and Shift+Tab in reading order, Return presses, Left and Right step a slider,
// and nothing a tap could not reach (hidden, greyed, under a shade) ever takes it. A page opened by
// keys, or one that comes over the focus, takes the ring to its first control; a mouse player's
// page shows none.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class UiFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    Input::Reset();
    UiSystem::Reset();
    UiFocus::Reset();
    UiSystem::Install(nullptr);
    world.inputPhase = [this] {
      Input::BeginFrame();
      if (key != Key::UNKNOWN) Input::PressKey(key);
      UiSystem::ProcessInput();
    };
    canvas = world.CreateGameObject("Canvas")->AddComponent<UiCanvas>();
  }
  void TearDown() override {
    Input::Reset();
    UiSystem::Reset();
    UiFocus::Reset();
    UiFocus::spotSource = nullptr;
  }
  // A 200 x 88 button centred at (x, y) reference pixels from the top left, counting its clicks.
  Button* MakeButton(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
    GameObject* object = world.CreateGameObject(name, parent ? &parent->transform : canvas->transform);
    auto* image = object->AddComponent<UiImage>();
    image->SetAnchors({0, 1});
    image->position = {at.x, -at.y};
    image->size = {200, 88};
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener([this, name] { clicks += name + " "; });
    return button;
  }
  // One frame in which `pressed` goes down (and comes up before the next).
  void Press(Key pressed) {
    key = pressed;
    FixedStepDriver(world).Step();
    key = Key::UNKNOWN;
    Input::ReleaseKey(pressed);
  }
  std::string FocusedName() const {
    UiElement* element = UiFocus::Focused();
    return element ? element->gameObject->name : "";
  }

  World world;
  UiCanvas* canvas = nullptr;
  Key key = Key::UNKNOWN;
  std::string clicks;
};

TEST_F(UiFocusTest, TheFirstKeyOnlyShowsTheFocusOnTheTopLeftButton) {
  MakeButton("lower", {640, 500});
  MakeButton("upper right", {900, 200});
  MakeButton("upper left", {300, 200});
  for (Key first : {Key::RETURN, Key::DOWN}) {
    UiFocus::Reset();
    Press(first);
    EXPECT_EQ(FocusedName(), "upper left");
    EXPECT_TRUE(UiFocus::RingShown());
    EXPECT_EQ(clicks, "") << "the first key presses nothing";
  }
}

TEST_F(UiFocusTest, APagesMainButtonTakesTheFirstKeyWhereverItStands) {
  MakeButton("upper left", {300, 200});
  Button* main = MakeButton("lower right", {900, 500});
  main->focusFirst = true;
  Press(Key::TAB);
  EXPECT_EQ(FocusedName(), "lower right");
  EXPECT_EQ(clicks, "") << "the first key presses nothing";
  main->gameObject->SetActive(false);  // a main button that is not shown gives way
  UiFocus::Reset();
  Press(Key::TAB);
  EXPECT_EQ(FocusedName(), "upper left");
}

TEST_F(UiFocusTest, ArrowsMoveToTheNearestButtonThatWayAndReturnPressesIt) {
  // A grid:  a  b
  //          c  d   and e far below, a little to the right of c.
  MakeButton("a", {300, 150});
  MakeButton("b", {700, 150});
  MakeButton("c", {300, 350});
  MakeButton("d", {700, 350});
  MakeButton("e", {420, 650});
  Press(Key::DOWN);  // shows the focus on a
  struct Step {
    Key key;
    const char* focus;
  } steps[] = {{Key::RIGHT, "b"}, {Key::RIGHT, "b"}, {Key::DOWN, "d"}, {Key::LEFT, "c"},
               {Key::DOWN, "e"},  {Key::UP, "c"},    {Key::UP, "a"},   {Key::UP, "a"}};
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(FocusedName(), step.focus);
  }
  Press(Key::RETURN);
  Press(Key::DOWN);
  Press(Key::SPACE);
  EXPECT_EQ(clicks, "a c ");
}

TEST_F(UiFocusTest, TabAndShiftTabGoInReadingOrderRoundAndRound) {
  // Two rows, the second a little uneven, made out of order:   a  b  c
  //                                                            d    e
  MakeButton("e", {900, 420});
  MakeButton("c", {1000, 150});
  MakeButton("a", {250, 150});
  MakeButton("d", {300, 400});
  MakeButton("b", {620, 160});
  Press(Key::TAB);  // shows the focus on a
  ASSERT_EQ(FocusedName(), "a");
  std::string order;
  for (int i = 0; i < 5; ++i) {
    Press(Key::TAB);
    order += FocusedName();
  }
  EXPECT_EQ(order, "bcdea");
  Input::PressKey(Key::SHIFT);
  order.clear();
  for (int i = 0; i < 3; ++i) {
    Press(Key::TAB);
    order += FocusedName();
  }
  Input::ReleaseKey(Key::SHIFT);
  EXPECT_EQ(order, "edc");
  EXPECT_EQ(clicks, "") << "Tab pressed something";
}

TEST_F(UiFocusTest, OnlyWhatATapCouldReachTakesTheFocus) {
  MakeButton("greyed", {300, 100})->interactable = false;
  MakeButton("hidden", {300, 200})->gameObject->SetActive(false);
  MakeButton("covered", {300, 300});
  MakeButton("free", {300, 500});
  // A shade over the top half, as the pause menu's keeps taps off the café.
  auto* shade = world.CreateGameObject("shade", canvas->transform)->AddComponent<UiImage>();
  shade->SetAnchors({0, 1});
  shade->pivot = {0, 1};
  shade->size = {1280, 400};
  std::vector<std::string> focusable;
  for (UiElement* e : UiFocus::Focusable()) focusable.push_back(e->gameObject->name);
  EXPECT_EQ(focusable, std::vector<std::string>{"free"});
  Press(Key::UP);
  Press(Key::UP);
  EXPECT_EQ(FocusedName(), "free");
}

TEST_F(UiFocusTest, TheRingLeavesAFocusThatAShadeComesOver) {
  MakeButton("pause", {300, 100});
  Press(Key::DOWN);
  ASSERT_EQ(FocusedName(), "pause");
  ASSERT_TRUE(UiFocus::RingShown());
  // The pause shade (or the loading screen) now covers the whole screen.
  auto* shade = world.CreateGameObject("shade", canvas->transform)->AddComponent<UiImage>();
  shade->Stretch();
  EXPECT_FALSE(UiFocus::RingShown()) << "a ring round a button no tap can reach";
  shade->gameObject->SetActive(false);
  EXPECT_TRUE(UiFocus::RingShown());
}

TEST_F(UiFocusTest, AFocusWhosePageClosedStartsOverAndThePointerHidesTheRing) {
  GameObject* page = world.CreateGameObject("page", canvas->transform);
  MakeButton("on the page", {300, 100}, page);
  MakeButton("other", {300, 400});
  Press(Key::DOWN);
  ASSERT_EQ(FocusedName(), "on the page");
  page->SetActive(false);
  Press(Key::RETURN);  // the page has gone: the focus only moves to what is there
  EXPECT_EQ(FocusedName(), "other");
  EXPECT_EQ(clicks, "");
  Input::InjectTap({10, 710});  // a tap on nothing: the pointer plays now
  FixedStepDriver(world).Step(2);
  EXPECT_FALSE(UiFocus::RingShown());
  Press(Key::RETURN);  // shows the ring again before anything is pressed
  EXPECT_EQ(clicks, "");
  Press(Key::RETURN);
  EXPECT_EQ(clicks, "other ");
}

TEST_F(UiFocusTest, LeftAndRightStepAFocusedSlider) {
  auto* slider = world.CreateGameObject("volume", canvas->transform)->AddComponent<Slider>();
  slider->SetAnchors({0, 1});
  slider->position = {640, -200};
  slider->size = {300, 32};
  slider->SetValueWithoutNotify(50);
  MakeButton("back", {640, 500});
  int heard = 0;
  slider->onValueChanged.AddListener([&heard](float) { ++heard; });
  Press(Key::DOWN);
  ASSERT_EQ(FocusedName(), "volume");
  Press(Key::RIGHT);
  Press(Key::RIGHT);
  EXPECT_EQ(slider->Value(), 70);
  Press(Key::LEFT);
  EXPECT_EQ(slider->Value(), 60);
  EXPECT_EQ(heard, 3);
  for (int i = 0; i < 10; ++i) Press(Key::LEFT);
  EXPECT_EQ(slider->Value(), 0) << "held within its range";
  Press(Key::DOWN);
  EXPECT_EQ(FocusedName(), "back");
}

TEST_F(UiFocusTest, APageOpenedByKeysTakesTheRingToItsFirstControl) {
  // A title and its settings page, each button swapping one for the other, as the menus do.
  GameObject* title = world.CreateGameObject("title", canvas->transform);
  GameObject* settings = world.CreateGameObject("settings", canvas->transform);
  MakeButton("New Game", {640, 150}, title);
  Button* open = MakeButton("Settings", {640, 300}, title);
  MakeButton("Music", {640, 200}, settings);
  Button* back = MakeButton("Back", {300, 600}, settings);
  settings->SetActive(false);
  open->onClick.AddListener([=] {
    title->SetActive(false);
    settings->SetActive(true);
  });
  back->onClick.AddListener([=] {
    settings->SetActive(false);
    title->SetActive(true);
  });

  Press(Key::TAB);
  Press(Key::TAB);
  ASSERT_EQ(FocusedName(), "Settings");
  Press(Key::RETURN);
  FixedStepDriver(world).Step();
  EXPECT_EQ(FocusedName(), "Music") << "the settings page's first control";
  EXPECT_TRUE(UiFocus::RingShown());
  Press(Key::DOWN);
  ASSERT_EQ(FocusedName(), "Back");
  Press(Key::RETURN);
  FixedStepDriver(world).Step();
  EXPECT_EQ(FocusedName(), "New Game") << "back on the title, its first control";
  EXPECT_TRUE(UiFocus::RingShown());
  Press(Key::RETURN);
  EXPECT_EQ(clicks, "Settings Back New Game ") << "the ring shown is where Return presses";

  // By the mouse the same page change shows no ring.
  UiFocus::Reset();
  Input::InjectTap({640, 300});
  FixedStepDriver(world).Step(3);
  ASSERT_TRUE(settings->ActiveSelf());
  EXPECT_FALSE(UiFocus::RingShown());
  EXPECT_EQ(UiFocus::Focused(), nullptr);
}

TEST_F(UiFocusTest, APageOverAFocusedSpotTakesTheRingAndASpotThatWentWaitsForAKey) {
  std::vector<uint64_t> offered{7};
  UiFocus::spotSource = [&offered] {
    std::vector<FocusSpot> spots;
    for (uint64_t id : offered) spots.push_back({id, {600, 400, 80, 80}, {}});
    return spots;
  };
  Press(Key::DOWN);
  ASSERT_EQ(UiFocus::FocusedSpot(), 7u);
  // The pause menu: a shade over the floor with its panel's button.
  auto* shade = world.CreateGameObject("shade", canvas->transform)->AddComponent<UiImage>();
  shade->Stretch();
  MakeButton("Resume", {640, 200}, shade->gameObject);
  FixedStepDriver(world).Step();
  EXPECT_EQ(FocusedName(), "Resume");
  EXPECT_TRUE(UiFocus::RingShown());

  // Resumed, the focus goes back to the floor's first spot; then that spot goes (the cat served).
  shade->gameObject->SetActive(false);
  FixedStepDriver(world).Step();
  ASSERT_EQ(UiFocus::FocusedSpot(), 7u);
  MakeButton("Pause", {1100, 650});
  offered.clear();
  FixedStepDriver(world).Step();
  EXPECT_FALSE(UiFocus::RingShown());
  EXPECT_EQ(UiFocus::Focused(), nullptr) << "the ring does not jump off the floor by itself";
  Press(Key::RETURN);
  EXPECT_EQ(FocusedName(), "Pause");
  EXPECT_EQ(clicks, "");
}

}  // namespace
}  // namespace engine
