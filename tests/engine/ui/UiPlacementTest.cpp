// Where a UI element stands: the layout (anchors, pivot, position, read y up from the bottom of
// the parent, in reference pixels) gives its base rectangle, the old top-down reading where a
// canvas asks for it, and then the object's Transform moves, grows and turns it about its pivot,
// taking its children along. The pointer finds it where it is drawn, and its world position is
// where its pivot is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Checks UI placement by arithmetic alone: no frame is stepped and no pixel is read, so results
// must follow the fields as soon as a test sets them. The tests set layout fields and Transforms
// on elements under one canvas, then compare the rectangles, corners, pointer hits and world
// points they get back with values worked out by hand in screen pixels, y down from the top. The
// screen size and the UiSystem are shared between tests, so the fixture sets both before each test
// and puts the size back afterwards.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.w, expected.w, 1e-3) << what;
  EXPECT_NEAR(actual.h, expected.h, 1e-3) << what;
}

// The tolerance absorbs float rounding, since the cosine of a quarter turn comes out near zero
// rather than exactly zero. A failed EXPECT does not stop the test, so the label is what tells
// which case of a table went wrong.
void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class UiPlacementTest : public ::testing::Test {
 protected:
  // At 1280 x 720 the canvas scale is 1, so reference pixels and screen pixels agree and the
  // expected numbers can be read straight from the layout. The system is reset before it is
  // installed, to drop what an earlier test left; it gets no renderer because nothing is drawn.
  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    UiSystem::Reset();
    UiSystem::Install(nullptr);
    canvas = world.CreateGameObject("Canvas")->AddComponent<UiCanvas>();
  }
  // Some tests end on a 1920 x 1080 screen. The size is static and outlives the fixture, so it
  // would otherwise carry over into later tests.
  void TearDown() override { Camera::SetScreenSize(1280, 720); }
  // Without a parent the image hangs directly from the canvas, so its anchors are fractions of the
  // whole screen.
  UiImage* MakeImage(const std::string& name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent ? parent : canvas->transform)->AddComponent<UiImage>();
  }
  World world;
  UiCanvas* canvas = nullptr;
};

// The goal text shows the sum: its bottom edge is 400 above the bottom of a 720 screen, so 320
// from the top, and its height of 60 puts the top edge at 260; its width of 300 centred on 640
// starts at 490. Where the anchors are apart, size is added to the span between them, so a strip
// with width 0 is 1280 wide.
TEST_F(UiPlacementTest, AnchoredPositionsReadUpFromTheBottom) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expected;  // on the 1280 x 720 reference screen
  } cases[] = {
      {"a goal text 400 above the bottom",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {0, 400},
       {300, 60},
       {490, 260, 300, 60}},
      {"hung from the top left corner", {0, 1}, {0, 1}, {0, 1}, {24, -20}, {240, 84}, {24, 20, 240, 84}},
      {"in the bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-32, 28}, {230, 86}, {1018, 606, 230, 86}},
      {"the middle, moved up",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 100},
       {200, 100},
       {540, 210, 200, 100}},
      {"a strip along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
      {"a strip along the bottom, lifted", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 630, 1280, 80}},
      {"the whole screen, lifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, 0}, {0, -10, 1280, 720}},
  };
  UiImage* element = MakeImage("element");
  for (const Case& c : cases) {
    for (const bool topDown : {false, true}) {
      canvas->topDownLayout = topDown;
      // Turning y over swaps the roles of the two anchors: the old minimum comes from the new
      // maximum. Flipping each in place would put the minimum above the maximum for a stretched
      // element, as 0 and 1 would become 1 and 0.
      if (topDown) {
        // The same place written the old way: y down from the top.
        element->anchorMin = {c.anchorMin.x, 1 - c.anchorMax.y};
        element->anchorMax = {c.anchorMax.x, 1 - c.anchorMin.y};
        element->pivot = {c.pivot.x, 1 - c.pivot.y};
        element->position = {c.position.x, -c.position.y};
      } else {
        element->anchorMin = c.anchorMin;
        element->anchorMax = c.anchorMax;
        element->pivot = c.pivot;
        element->position = c.position;
      }
      element->size = c.size;
      const std::string what = std::string(c.what) + (topDown ? ", written top down" : "");
      // The previous pass left the screen at 1920 x 1080, so the size has to be set again before
      // the unscaled check.
      Camera::SetScreenSize(1280, 720);
      ExpectRect(element->Rect(), c.expected, what);
      // A bigger screen of the same shape scales everything alike.
      Camera::SetScreenSize(1920, 1080);
      const ScreenRect e = c.expected;
      // The scale is 1920 / 1280 = 1.5 on both axes, so the goal text's left edge goes from 490 to
      // 735.
      ExpectRect(element->Rect(), {e.x * 1.5f, e.y * 1.5f, e.w * 1.5f, e.h * 1.5f}, what + ", 1920 x 1080");
    }
  }
}

TEST_F(UiPlacementTest, TransformMovesGrowsAndTurnsAboutThePivot) {
  // 200 x 100, its bottom left corner (the pivot) at the middle of the screen.
  UiImage* element = MakeImage("sign");
  element->size = {200, 100};
  element->pivot = {0, 0};
  ExpectRect(element->LayoutRect(), {640, 260, 200, 100}, "the base rectangle");
  struct Case {
    const char* what;
    Vector3 position, scale;
    Quaternion rotation;
    // In the quarter turn the top right corner starts 200 right of the pivot and 100 above it.
    // Turned anticlockwise that becomes 100 left and 200 above, so from (640, 360) it lands on
    // (540, 160).
    Vector2 bottomLeft, topRight;  // where the picture's corners are drawn
    bool flipX;
  } cases[] = {
      {"as laid out", {}, {1, 1, 1}, {}, {640, 360}, {840, 260}, false},
      {"moved right and up", {10, 20, 0}, {1, 1, 1}, {}, {650, 340}, {850, 240}, false},
      {"grown about the pivot", {}, {2, 1.5f, 1}, {}, {640, 360}, {1040, 210}, false},
      {"mirrored by a negative scale", {}, {-1, 1, 1}, {}, {640, 360}, {440, 260}, true},
      {"mirrored by half a turn about y",
       {},
       {1, 1, 1},
       Quaternion::AngleAxis(180, {0, 1, 0}),
       {640, 360},
       {440, 260},
       true},
      {"a quarter turn about z, anticlockwise",
       {},
       {1, 1, 1},
       Quaternion::Euler(0, 0, 90),
       {640, 360},
       {540, 160},
       false},
  };
  for (const Case& c : cases) {
    element->transform->localPosition = c.position;
    element->transform->localScale = c.scale;
    element->transform->localRotation = c.rotation;
    const ScreenPlacement drawn = element->Placement();
    // PointAt takes fractions of the picture with y down, so {0, 1} is the bottom left corner and
    // {1, 0} the top right. They belong to the picture and not to the screen: once mirrored, the
    // "right" corner is drawn at 440, left of the pivot.
    ExpectPoint(drawn.PointAt({0, 1}), c.bottomLeft, c.what);
    ExpectPoint(drawn.PointAt({1, 0}), c.topRight, c.what);
    EXPECT_EQ(drawn.flipX, c.flipX) << c.what;
    EXPECT_FALSE(drawn.flipY) << c.what << ": never upside down";
  }
  // The Transform's offsets are reference pixels too.
  Camera::SetScreenSize(1920, 1080);
  element->transform->localRotation = {};
  element->transform->localScale = {1, 1, 1};
  element->transform->localPosition = {10, 20, 0};
  // The pivot is now at (960, 540) and the offset (10, 20) becomes (15, 30) pixels. The left edge
  // is 975, the bottom edge 510, and a height of 150 puts the top at 360.
  ExpectRect(element->Rect(), {975, 360, 300, 150}, "moved on a screen half as big again");
}

// The steps build on each other, and each resets only what the next must not inherit. The page
// keeps its move and scale to the end, so the last checks cover two Transforms at once.
TEST_F(UiPlacementTest, ChildrenMoveGrowAndTurnWithTheirParent) {
  // A page (an object with no element) holding a 400 x 200 panel in the middle of the screen,
  // and an icon hung in the panel's top right corner.
  GameObject* page = world.CreateGameObject("page", canvas->transform);
  UiImage* panel = MakeImage("panel", &page->transform);
  panel->size = {400, 200};
  UiImage* icon = MakeImage("icon", panel->transform);
  icon->SetAnchors({1, 1});
  icon->pivot = {1, 1};
  icon->size = {40, 40};
  ExpectRect(icon->Rect(), {800, 260, 40, 40}, "as laid out");

  panel->transform->localScale = {1.5f, 1.5f, 1};  // a pop, about the panel's centre
  ExpectRect(panel->Rect(), {340, 210, 600, 300}, "the panel popped");
  ExpectRect(icon->Rect(), {880, 210, 60, 60}, "the icon popped with it");
  // LayoutRect leaves out the parent's Transform as well as the element's own, so 800 stays while
  // Rect gives 880.
  EXPECT_EQ(icon->LayoutRect().x, 800) << "the layout itself is unchanged";

  panel->transform->localScale = {1, 1, 1};
  panel->transform->localRotation = Quaternion::AngleAxis(180, {0, 1, 0});  // mirrored
  ExpectRect(icon->Rect(), {440, 260, 40, 40}, "the icon mirrored into the top left corner");
  EXPECT_TRUE(icon->Placement().flipX);

  panel->transform->localRotation = {};
  page->transform.localPosition = {0, 100, 0};   // the page slides up
  page->transform.localScale = {0.5f, 0.5f, 1};  // and shrinks about the screen's middle
  ExpectRect(panel->Rect(), {540, 210, 200, 100}, "the panel on a moved page");
  ExpectRect(icon->Rect(), {720, 210, 20, 20}, "the icon on a moved page");
  panel->transform->localScale = {1.5f, 1.5f, 1};  // the panel pops on the moved page: its own first
  // The panel's 400 x 200 grows to 600 x 300 about its own centre, then the page halves that to
  // 300 x 150 around (640, 260), which gives a corner at (490, 185).
  ExpectRect(panel->Rect(), {490, 185, 300, 150}, "the panel popped on a moved page");
  ExpectRect(icon->Rect(), {760, 185, 30, 30}, "the icon popped on a moved page");
}

TEST_F(UiPlacementTest, ThePointerFindsAnElementWhereItIsDrawn) {
  UiImage* behind = MakeImage("behind");
  // It may not take the pointer, so a miss on the bar has to give null and not this image.
  behind->raycastTarget = false;
  UiImage* bar = MakeImage("bar");
  bar->size = {400, 40};  // across the middle
  struct Case {
    const char* what;
    Vector3 scale;
    Quaternion rotation;
    Vector2 hit, miss;
  } cases[] = {
      {"as laid out", {1, 1, 1}, {}, {820, 360}, {640, 200}},
      {"grown", {1.5f, 1, 1}, {}, {920, 360}, {960, 360}},
      {"turned upright", {1, 1, 1}, Quaternion::Euler(0, 0, 90), {640, 200}, {820, 360}},
      {"turned 30 degrees", {1, 1, 1}, Quaternion::Euler(0, 0, 30), {640 + 173, 360 - 100}, {820, 360}},
      {"grown to nothing", {0, 0, 1}, {}, {-1, -1}, {640, 360}},
  };
  for (const Case& c : cases) {
    bar->transform->localScale = c.scale;
    bar->transform->localRotation = c.rotation;
    // A bar scaled to zero has no point to hit, which the negative coordinates mark. Its miss is
    // the exact centre, where a zero scale that cannot be undone must still give null.
    if (c.hit.x >= 0) {
      EXPECT_EQ(UiSystem::ElementAt(c.hit), bar) << c.what;
    }
    EXPECT_EQ(UiSystem::ElementAt(c.miss), nullptr) << c.what;
  }
}

TEST_F(UiPlacementTest, AMirroredSliderReadsFromItsMirroredEnd) {
  Slider* slider = world.CreateGameObject("Music", canvas->transform)->AddComponent<Slider>();
  slider->size = {400, 20};  // 440 to 840 across the middle
  // 450 is 10 pixels into a bar 400 long, which is 2.5 on a range of 0 to 100. Mirrored, the same
  // point is 390 pixels from the start and reads 97.5.
  EXPECT_FLOAT_EQ(slider->ValueAt({450, 360}), 2.5f);
  slider->transform->localRotation = Quaternion::AngleAxis(180, {0, 1, 0});
  EXPECT_NEAR(slider->ValueAt({450, 360}), 97.5f, 1e-3);
  slider->transform->localScale = {1, 3, 1};
  // Scaled by 3, the 20 pixel bar covers 330 to 390, so 385 is within it and 410 is well below.
  EXPECT_TRUE(slider->HitTest({640, 385}));  // the knob, grown taller with it
  EXPECT_FALSE(slider->HitTest({640, 410}));
}

TEST_F(UiPlacementTest, WorldPositionIsWhereThePivotIsDrawn) {
  Camera* camera = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
  camera->transform->localPosition = {90, 56.375f, -10};  // the café's view
  UiImage* counter = MakeImage("Money");
  counter->SetAnchors({0, 1});
  counter->pivot = {0, 1};
  counter->position = {24, -20};
  counter->size = {240, 84};
  UiImage* coin = MakeImage("Coin", counter->transform);
  coin->SetAnchors({0, 0.5f});
  coin->size = {60, 60};
  coin->position = {40, 0};

  struct Case {
    const char* what;
    Vector3 counterPosition, counterScale;
    // Laid out, the coin is at 24 + 40 = 64 across and 20 + 84 / 2 = 62 down. Growing the counter
    // by 1.25 about its top left corner (24, 20) stretches the offsets 40 and 42 to 50 and 52.5,
    // giving (74, 72.5).
    Vector2 coinOnScreen;  // where the coin's middle is drawn
  } cases[] = {
      {"as laid out", {}, {1, 1, 1}, {64, 62}},
      {"the counter grown as money lands", {}, {1.25f, 1.25f, 1}, {74, 72.5f}},
      {"the counter moved", {100, -30, 0}, {1, 1, 1}, {164, 92}},
  };
  for (const Case& c : cases) {
    counter->transform->localPosition = c.counterPosition;
    counter->transform->localScale = c.counterScale;
    // Inside this loop the name world means this point and hides the fixture's World.
    const Vector3 world = coin->WorldPosition(*camera);
    const Vector3 expected = camera->ScreenToWorldPoint({c.coinOnScreen.x, c.coinOnScreen.y, 0});
    EXPECT_NEAR(world.x, expected.x, 1e-3) << c.what;
    EXPECT_NEAR(world.y, expected.y, 1e-3) << c.what;
    EXPECT_EQ(world.z, 0) << c.what;
    const Vector3 back = camera->WorldToScreenPoint(world);
    const ScreenRect drawn = coin->Rect();
    // The middle of the drawn rectangle stands for the pivot only because the coin's pivot is its
    // centre; another pivot would need another point here.
    ExpectPoint({back.x, back.y}, {drawn.x + drawn.w / 2, drawn.y + drawn.h / 2}, c.what);
  }
}

TEST_F(UiPlacementTest, OnlyTheFilledPartTakesThePointer) {
  UiImage* clock = MakeImage("Clock");
  clock->size = {200, 200};  // 540..740 across, 260..460 down
  Button* button = clock->gameObject->AddComponent<Button>();
  button->alphaHitTestMinimumThreshold = 0.5f;
  // These are the middles of the four quarters, at 45, 135, 225 and 315 degrees clockwise from the
  // top. A fill of 0.65 sweeps 234 degrees, so it takes in the lower left at 225 and stops before
  // the upper left.
  const Vector2 upperRight{690, 310}, lowerRight{690, 410}, lowerLeft{590, 410}, upperLeft{590, 310};
  struct Case {
    // NONE ignores the amount, so 0 still shows the whole picture, while a NaN amount must fill
    // nothing.
    FillMethod method;
    float amount;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  } cases[] = {
      {FillMethod::NONE, 0, true, true, true, true},
      {FillMethod::RADIAL_360, 0.25f, true, false, false, false},
      {FillMethod::RADIAL_360, 0.65f, true, true, true, false},
      {FillMethod::RADIAL_360, 1, true, true, true, true},
      {FillMethod::RADIAL_360, 0, false, false, false, false},
      {FillMethod::HORIZONTAL, 0.5f, false, false, true, true},
      {FillMethod::HORIZONTAL, NAN, false, false, false, false},
  };
  for (const Case& c : cases) {
    clock->fillMethod = c.method;
    clock->fillAmount = c.amount;
    const std::string what =
        "fill " + std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount);
    EXPECT_EQ(clock->AlphaAt(upperRight) > 0, c.upperRight) << what;
    EXPECT_EQ(clock->AlphaAt(lowerRight) > 0, c.lowerRight) << what;
    EXPECT_EQ(clock->AlphaAt(lowerLeft) > 0, c.lowerLeft) << what;
    EXPECT_EQ(clock->AlphaAt(upperLeft) > 0, c.upperLeft) << what;
    EXPECT_EQ(UiSystem::ElementAt(upperRight) == clock, c.upperRight) << what;
  }
}

}  // namespace
}  // namespace engine
