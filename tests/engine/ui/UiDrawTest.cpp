// The UI drawn over the world: canvases in draw order, screen text rasterised once and again only
// when its text or its pixel size (the screen's scale) changes, elements drawn where their
// Transforms put them (grown, turned, at their world position), and filled pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class UiDrawTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    UiSystem::Install(&window->GetRenderer());
  }
  void TearDown() override {
    RenderFixture::TearDown();
    Camera::SetScreenSize(1280, 720);
  }
};

TEST_F(UiDrawTest, CanvasesDrawOverTheWorldByOrder) {
  SpriteRenderer* floor = world->CreateGameObject("floor")->AddComponent<SpriteRenderer>();
  floor->sprite = SolidSprite(0, 0, 255, 8, 0.1f);  // covers the view
  floor->sortingOrder = 1000;                       // the world's order never reaches the UI
  UiCanvas* top = world->CreateGameObject("top")->AddComponent<UiCanvas>();
  top->sortingOrder = 2;
  UiCanvas* bottom = world->CreateGameObject("bottom")->AddComponent<UiCanvas>();
  for (auto [canvas, colour] : {std::pair{top, Color::Hex(0x00ff00)}, {bottom, Color::Hex(0xff0000)}}) {
    UiImage* panel = world->CreateGameObject("panel", canvas->transform)->AddComponent<UiImage>();
    panel->Stretch();
    panel->color = colour;
  }
  Frame();
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{0, 255, 0}));
  top->gameObject->SetActive(false);
  Frame();
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{255, 0, 0}));
}

TEST_F(UiDrawTest, ScreenTextIsRasterisedOnlyWhenItChanges) {
  UiCanvas* canvas = world->CreateGameObject("Canvas")->AddComponent<UiCanvas>();
  UiText* money = world->CreateGameObject("money", canvas->transform)->AddComponent<UiText>();
  money->text = "120";
  money->size = {400, 100};
  const int64_t before = TextRasterizer::RasterCount();
  Frame(20);
  money->color = Color::Hex(0xffcc00);
  money->position = {10, 10};
  Frame(20);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 1);
  money->text = "125";
  Frame(5);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 2);
  Camera::SetScreenSize(400, 200);  // a bigger screen: drawn once more, at its scale
  Frame(5);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 3);
}

class UiPlacedDrawTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    // Reference pixels are screen pixels here: the canvas is made for the 200 x 100 screen.
    canvas = world->CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    canvas->referenceWidth = 200;
    canvas->referenceHeight = 100;
  }
  UiImage* Panel(const std::string& name, Vector2 size, Color colour, Transform* parent = nullptr) {
    UiImage* image =
        world->CreateGameObject(name, parent ? parent : canvas->transform)->AddComponent<UiImage>();
    image->size = size;
    image->color = colour;
    return image;
  }
  Rgb PixelAt(float x, float y) {
    const Image shot = window->GetRenderer().ReadPixels();
    const uint8_t* p = shot.Pixel(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
  }
  UiCanvas* canvas = nullptr;
};

constexpr Rgb kGreen{0, 255, 0}, kRed{255, 0, 0}, kBlack{0, 0, 0};

TEST_F(UiPlacedDrawTest, AScaleTweenGrowsWhatIsDrawn) {
  // The money counter (40 x 20, in the middle) and its coin (10 x 10, in its middle) grow when
  // money lands.
  UiImage* counter = Panel("Money", {40, 20}, Color::Hex(0x00ff00));
  UiImage* coin = Panel("Coin", {10, 10}, Color::Hex(0xff0000), counter->transform);
  Frame();
  EXPECT_EQ(PixelAt(100 + 25, 50), kBlack);
  EXPECT_EQ(PixelAt(100 + 7, 50), kGreen);
  for (const float scale : {1.25f, 1.5f, 2.0f}) {  // steps of the tween
    counter->transform->localScale = {scale, scale, 1};
    Frame();
    const ScreenRect drawn = counter->Rect();
    EXPECT_FLOAT_EQ(drawn.w, 40 * scale);
    EXPECT_FLOAT_EQ(drawn.x, 100 - 20 * scale);
    EXPECT_EQ(PixelAt(100 + 20 * scale - 1, 50), kGreen) << scale;
    EXPECT_EQ(PixelAt(100 + 20 * scale + 1, 50), kBlack) << scale;
    EXPECT_EQ(PixelAt(100 + 5 * scale - 1, 50), kRed) << scale;  // the coin grew with it
    EXPECT_EQ(PixelAt(100 + 5 * scale + 1, 50), kGreen) << scale;
  }
  EXPECT_FLOAT_EQ(coin->Rect().w, 20);
}

TEST_F(UiPlacedDrawTest, APositionTweenAndATurnMoveWhatIsDrawn) {
  // The closing sign, a bar 60 x 10, slides in from the left and swings upright.
  UiImage* sign = Panel("Closing Sign", {60, 10}, Color::Hex(0x00ff00));
  sign->transform->localPosition = {-60, 0, 0};
  Frame();
  EXPECT_EQ(PixelAt(40 + 25, 50), kGreen);
  EXPECT_EQ(PixelAt(100 + 25, 50), kBlack);
  sign->transform->localPosition = {};
  sign->transform->localRotation = Quaternion::Euler(0, 0, 90);
  Frame();
  EXPECT_EQ(PixelAt(100, 50 - 25), kGreen);
  EXPECT_EQ(PixelAt(100 + 25, 50), kBlack);
}

TEST_F(UiPlacedDrawTest, WorldPositionIsWhereTheElementIsDrawn) {
  // Flying money aims at the coin on the counter: whatever the counter does, a world point at the
  // coin's world position is on the coin's picture.
  GameObject* hud = world->CreateGameObject("Hud", canvas->transform);
  UiImage* counter = Panel("Money", {60, 30}, Color::Hex(0x00ff00), &hud->transform);
  counter->SetAnchors({0, 1});
  counter->pivot = {0, 1};
  counter->position = {10, -10};
  UiImage* coin = Panel("Coin", {6, 6}, Color::Hex(0xff0000), counter->transform);
  coin->SetAnchors({0, 0.5f});
  coin->position = {8, 0};
  camera->transform->localPosition = {30, 20, -10};
  struct Case {
    const char* what;
    Vector3 hudPosition, counterScale;
    Quaternion counterRotation;
  } cases[] = {
      {"as laid out", {}, {1, 1, 1}, {}},
      {"the page slid down", {20, -30, 0}, {1, 1, 1}, {}},
      {"the counter grown", {}, {1.6f, 1.6f, 1}, {}},
      {"the counter mirrored", {100, 0, 0}, {1, 1, 1}, Quaternion::AngleAxis(180, {0, 1, 0})},
  };
  Vector3 previous{-1000, -1000, 0};
  for (const Case& c : cases) {
    hud->transform.localPosition = c.hudPosition;
    counter->transform->localScale = c.counterScale;
    counter->transform->localRotation = c.counterRotation;
    Frame();
    const Vector3 at = coin->WorldPosition(*camera);
    EXPECT_EQ(PixelAtWorld(at.x, at.y), kRed) << c.what;
    EXPECT_EQ(PixelAtWorld(at.x + 0.7f, at.y), kGreen) << c.what << ": the coin is 6 pixels, 0.6 units, wide";
    EXPECT_GT(Vector3::Distance(at, previous), 1) << c.what << ": the coin moved";
    previous = at;
  }
}

TEST_F(UiPlacedDrawTest, FilledImagesDrawOnlyTheirPart) {
  // A clock face 80 x 80 in the middle: its four quarters' middles and the bar's thirds.
  UiImage* clock = Panel("Clock", {80, 80}, Color::Hex(0x00ff00));
  const Vector2 upperRight{120, 30}, lowerRight{120, 70}, lowerLeft{80, 70}, upperLeft{80, 30};
  struct Case {
    FillMethod method;
    float amount;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  } cases[] = {
      {FillMethod::RADIAL_360, 0.25f, true, false, false, false},
      {FillMethod::RADIAL_360, 0.5f, true, true, false, false},
      {FillMethod::RADIAL_360, 0.7f, true, true, true, false},
      {FillMethod::RADIAL_360, 1, true, true, true, true},
      {FillMethod::RADIAL_360, 0, false, false, false, false},
      {FillMethod::HORIZONTAL, 0.4f, false, false, true, true},
      {FillMethod::HORIZONTAL, 2, true, true, true, true},
      {FillMethod::HORIZONTAL, -1, false, false, false, false},
  };
  for (const bool withSprite : {false, true}) {
    clock->sprite = withSprite ? SolidSprite(255, 255, 255) : nullptr;
    for (const Case& c : cases) {
      clock->fillMethod = c.method;
      clock->fillAmount = c.amount;
      Frame();
      const std::string what = std::string(withSprite ? "sprite" : "plain") + " fill " +
                               std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount);
      auto filled = [&](Vector2 at) { return PixelAt(at.x, at.y) == kGreen; };
      EXPECT_EQ(filled(upperRight), c.upperRight) << what;
      EXPECT_EQ(filled(lowerRight), c.lowerRight) << what;
      EXPECT_EQ(filled(lowerLeft), c.lowerLeft) << what;
      EXPECT_EQ(filled(upperLeft), c.upperLeft) << what;
    }
  }
  // The slice starts straight up: a thin one covers just right of the top, not left of it.
  clock->fillMethod = FillMethod::RADIAL_360;
  clock->fillAmount = 0.05f;
  Frame();
  EXPECT_EQ(PixelAt(103, 20), kGreen);
  EXPECT_EQ(PixelAt(96, 20), kBlack);
}

TEST_F(UiPlacedDrawTest, AFilledWorldSpriteIsTintedOnce) {
  // The café's clock may stand in the world: its slice is drawn with its tint, once.
  GameObject* object = world->CreateGameObject("Fish Clock");
  auto* clock = object->AddComponent<SpriteRenderer>();
  clock->sprite = SolidSprite(255, 255, 255, 8, 1);  // 8 x 8 units
  clock->color = {0.5f, 1, 0, 1};
  clock->fillMethod = FillMethod::RADIAL_360;
  clock->fillAmount = 0.25f;
  Frame();
  const Rgb slice = PixelAtWorld(2, 2);
  EXPECT_NEAR(slice.r, 128, 2);
  EXPECT_EQ(slice.g, 255);
  EXPECT_EQ(PixelAtWorld(-2, 2), kBlack);
  EXPECT_EQ(PixelAtWorld(2, -2), kBlack);
  object->transform.localRotation = Quaternion::AngleAxis(180, {0, 1, 0});  // mirrored: anticlockwise
  Frame();
  EXPECT_EQ(PixelAtWorld(2, 2), kBlack);
  EXPECT_NEAR(PixelAtWorld(-2, 2).r, 128, 2);
}

TEST_F(UiDrawTest, TheFocusRingHasRoundCornersLikeTheButtons) {
  UiCanvas* canvas = world->CreateGameObject("Canvas")->AddComponent<UiCanvas>();
  auto* face = world->CreateGameObject("button", canvas->transform)->AddComponent<UiImage>();
  face->size = {640, 240};  // 178 x 67 reference pixels: 100 x 33 on this 200 x 100 screen
  face->color = Color::Hex(0x0000ff);
  face->gameObject->AddComponent<Button>();
  Frame();
  Input::PressKey(Key::TAB);
  UiFocus::ProcessKeys();  // the first key shows the ring
  Input::ReleaseKey(Key::TAB);
  ASSERT_TRUE(UiFocus::RingShown());
  Frame();
  const Image shot = window->GetRenderer().ReadPixels();
  auto at = [&](float x, float y) {
    const uint8_t* p = shot.Pixel(static_cast<int>(x), static_cast<int>(y));
    return Rgb{p[0], p[1], p[2]};
  };
  const ScreenRect r = face->Rect();
  const float outer = 6;  // the light ring's outset at this screen's smallest thickness, 2 px
  const Rgb light{255, 250, 240};
  EXPECT_EQ(at(r.x + r.w / 2, r.y - outer + 1), light) << "no ring over the button's middle";
  EXPECT_EQ(at(r.x - outer + 1, r.y + r.h / 2), light) << "no ring left of the button";
  EXPECT_EQ(at(r.x - outer + 1, r.y - outer + 1), (Rgb{0, 0, 0})) << "a square corner";
  UiFocus::Reset();
}

}  // namespace
}  // namespace engine::testing
