// The screen UI: layout against the canvas (1280 x 720 reference, scaled to fit), which element
// takes the pointer (draw order, inactive pages, text, the alpha threshold), the pointer-over-UI
// answer for the mouse and the first finger, button clicks and slider values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/HitTest.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    Input::Reset();
    UiSystem::Reset();
    UiSystem::Install(nullptr);
    world.inputPhase = [] {
      Input::BeginFrame();
      UiSystem::ProcessInput();
    };
  }
  void TearDown() override {
    Camera::SetScreenSize(1280, 720);
    Input::Reset();
    UiSystem::Reset();
  }
  UiCanvas* MakeCanvas(const std::string& name, int order) {
    UiCanvas* canvas = world.CreateGameObject(name)->AddComponent<UiCanvas>();
    canvas->sortingOrder = order;
    return canvas;
  }
  GameObject* Child(const std::string& name, Component* parent) {
    return world.CreateGameObject(name, parent->transform);
  }
  // A 200 x 100 image centred at (x, y) reference pixels from the top left of its parent, x right
  // and y down, as the pointer's screen points read.
  UiImage* Box(const std::string& name, Component* parent, Vector2 at, Vector2 size = {200, 100}) {
    UiImage* image = Child(name, parent)->AddComponent<UiImage>();
    image->SetAnchors({0, 1});
    image->position = {at.x, -at.y};
    image->size = size;
    return image;
  }
  void Tap(Vector2 at) {
    Input::InjectTap(at);
    FixedStepDriver(world).Step(2);
  }
  World world;
};

TEST_F(UiTest, LayoutScalesTheReferenceScreenToFit) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  UiImage* corner = Box("corner", canvas, {0, 0});
  corner->pivot = {0, 1};                                              // its top left corner in the canvas's
  UiImage* centre = Child("centre", canvas)->AddComponent<UiImage>();  // anchored at the middle
  centre->size = {400, 200};
  UiImage* page = Child("page", canvas)->AddComponent<UiImage>();
  page->Stretch();
  UiImage* inPage = Box("inPage", page, {0, 0});
  inPage->SetAnchors({1, 0});  // the page's bottom right
  inPage->pivot = {1, 0};
  inPage->position = {-10, 10};

  struct Case {
    int w, h;
    float scale;
  } cases[] = {{1280, 720, 1}, {1920, 1080, 1.5f}, {1080, 1920, 1080.0f / 1280}, {2400, 1080, 1.5f}};
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
    const ScreenRect a = corner->Rect();
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(a.w, 200 * c.scale);
    const ScreenRect m = centre->Rect();
    EXPECT_FLOAT_EQ(m.x + m.w / 2, c.w / 2.0f);
    EXPECT_FLOAT_EQ(m.y + m.h / 2, c.h / 2.0f);
    EXPECT_FLOAT_EQ(m.h, 200 * c.scale);
    const ScreenRect p = page->Rect();
    EXPECT_FLOAT_EQ(p.w, static_cast<float>(c.w));
    const ScreenRect b = inPage->Rect();
    EXPECT_NEAR(b.x + b.w, c.w - 10 * c.scale, 1e-3);
    EXPECT_NEAR(b.y + b.h, c.h - 10 * c.scale, 1e-3);
  }
}

TEST_F(UiTest, TopmostElementTakesThePointer) {
  UiCanvas* back = MakeCanvas("back", 0);
  UiCanvas* front = MakeCanvas("front", 5);
  UiCanvas* newer = MakeCanvas("newer", 0);  // same order as back, newer: over it
  UiImage* b = Box("b", back, {300, 300});
  UiImage* f = Box("f", front, {300, 300});
  UiImage* n = Box("n", newer, {340, 300});
  UiImage* sibling = Box("sibling", back, {600, 300});
  UiImage* laterSibling = Box("laterSibling", back, {620, 300});
  UiText* caption = Child("caption", back)->AddComponent<UiText>();
  caption->text = "Hello";

  EXPECT_EQ(UiSystem::ElementAt({300, 300}), f);
  EXPECT_EQ(UiSystem::ElementAt({420, 300}), n);  // beyond f's right edge
  EXPECT_EQ(UiSystem::ElementAt({610, 300}), laterSibling);
  EXPECT_EQ(UiSystem::ElementAt({510, 300}), sibling);
  EXPECT_EQ(UiSystem::ElementAt({640, 340}), laterSibling);  // the caption over it lets the pointer through
  EXPECT_EQ(UiSystem::ElementAt({900, 600}), nullptr);

  front->gameObject->SetActive(false);  // a hidden page takes no part
  EXPECT_EQ(UiSystem::ElementAt({300, 300}), n);
  n->gameObject->SetActive(false);
  b->raycastTarget = false;
  EXPECT_EQ(UiSystem::ElementAt({300, 300}), nullptr);
}

TEST_F(UiTest, PointerOverUiForTheMouseAndTheFirstFinger) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  Box("panel", canvas, {100, 100});
  Input::MovePointer({100, 100});
  EXPECT_TRUE(PointerOverUi::IsPointerOverUi(PointerOverUi::kMouse));
  Input::MovePointer({700, 500});
  EXPECT_FALSE(PointerOverUi::IsPointerOverUi(PointerOverUi::kMouse));

  EXPECT_FALSE(PointerOverUi::IsPointerOverUi(0));  // no finger down
  Input::FingerDown(3, {120, 110});
  EXPECT_TRUE(PointerOverUi::IsPointerOverUi(0));
  EXPECT_TRUE(PointerOverUi::IsPointerOverUi(PointerOverUi::kMouse));  // the finger is the pointer
  Input::FingerDown(4, {900, 600});
  EXPECT_FALSE(PointerOverUi::IsPointerOverUi(1));  // only the first finger plays
}

TEST_F(UiTest, ButtonClicksOnPressAndReleaseOverIt) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  UiImage* image = Box("play", canvas, {300, 300});
  Button* button = image->gameObject->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  Tap({700, 600});  // elsewhere
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released off it: no click.
  Input::InjectPress({300, 300});
  FixedStepDriver(world).Step();
  EXPECT_TRUE(button->IsPressed());
  Input::InjectRelease({700, 600});
  FixedStepDriver(world).Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  Input::MovePointer({300, 300});
  EXPECT_TRUE(PointerOverUi::IsPointerOverUi());  // still hides the world under it

  button->interactable = true;
  image->gameObject->SetActive(false);
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonOnAParentTakesClicksOnItsChildren) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  UiImage* image = Box("start", canvas, {300, 300});
  Button* button = image->gameObject->AddComponent<Button>();
  UiImage* icon = Box("icon", image, {100, 50}, {40, 40});
  (void)icon;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap({300, 300});  // the icon sits in the button's middle
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AlphaThresholdLetsTheCornersThrough) {
  // A round picture: opaque inside the circle, clear outside.
  auto round = std::make_shared<Sprite>();
  round->image = Image(20, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const float dx = x - 9.5f, dy = y - 9.5f;
      round->image.Pixel(x, y)[3] = dx * dx + dy * dy < 100 ? 255 : 0;
    }
  }
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  UiImage* behind = Box("behind", canvas, {300, 300});
  UiImage* image = Box("round", canvas, {300, 300}, {100, 100});
  image->sprite = round;
  Button* button = image->gameObject->AddComponent<Button>();
  EXPECT_EQ(UiSystem::ElementAt({252, 252}), image);  // the threshold is 0: the whole box
  button->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(UiSystem::ElementAt({300, 300}), image);
  EXPECT_EQ(UiSystem::ElementAt({252, 252}), behind);  // a clear corner
}

TEST_F(UiTest, SliderKeepsWholeNumbersAndTellsEachChange) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  Slider* slider = Child("Music", canvas)->AddComponent<Slider>();
  slider->SetAnchors({0, 1});
  slider->pivot = {0, 0.5f};
  slider->position = {100, -300};  // 300 down from the top
  slider->size = {400, 20};
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  struct Case {
    float set, value;
  } cases[] = {{42.6f, 43}, {42.6f, 43}, {-5, 0}, {0.4f, 0}, {150, 100}, {99.5f, 100}, {50, 50}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.value) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{43, 0, 100, 50}));  // repeats and no-ops are not heard

  slider->SetValueWithoutNotify(10);
  EXPECT_EQ(slider->Value(), 10);
  EXPECT_EQ(heard.size(), 4u);

  // Dragging: press at a quarter of the track, move to 0.731 of it, let go past the end.
  heard.clear();
  Input::InjectPress({200, 300});
  FixedStepDriver(world).Step();
  EXPECT_EQ(slider->Value(), 25);
  Input::MovePointer({100 + 400 * 0.731f, 305});
  FixedStepDriver(world).Step();
  EXPECT_EQ(slider->Value(), 73);
  Input::InjectRelease({900, 300});
  FixedStepDriver(world).Step();
  EXPECT_EQ(slider->Value(), 100);
  Input::MovePointer({150, 300});  // released: moving does nothing
  FixedStepDriver(world).Step();
  EXPECT_EQ(slider->Value(), 100);
  EXPECT_EQ(heard, (std::vector<float>{25, 73, 100}));
}

TEST_F(UiTest, SliderWithoutWholeNumbersKeepsFractions) {
  UiCanvas* canvas = MakeCanvas("Canvas", 0);
  Slider* slider = Child("s", canvas)->AddComponent<Slider>();
  slider->wholeNumbers = false;
  slider->maxValue = 1;
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
}

}  // namespace
}  // namespace engine
