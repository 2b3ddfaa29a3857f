// The scene kit: sprite objects and labels in place, colliders that cover the picture as drawn
// (pivot, mirroring, scale), particle presets that emit on their own or only when told, UI pieces
// placed y up from the bottom of the screen, a button whose caption and click come with it, a
// slider set without a sound, and child look-ups by index.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/HitTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/art/Art.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

using engine::Vector2;
using engine::Vector3;

// Gives each test a fresh world, an empty log and a 1280 x 720 screen, so that log counts start at
// zero and the expected UI rectangles can be written in plain pixels. Time, log and screen size
// are set through static calls, which is why SetUp puts them in a known state instead of relying
// on what an earlier test left. Tests that loop over cases make a further world inside the loop.
class SceneKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();  // the particle presets run on game time; a world leaves it as it was
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Camera::SetScreenSize(1280, 720);
  }
  // Echo is a setting of the log itself, not of this fixture, so it is switched back on for the
  // tests that run next.
  void TearDown() override { engine::Log::SetEcho(true); }

  // A sprite `w` x `h` world units whose pivot is `pivot`.
  static engine::SpriteRef Picture(float w, float h, Vector2 pivot) {
    // The image gets four pixels for every world unit and the sprite declares the same density, so
    // the two cancel out: 10 x 6 units become a 40 x 24 image drawn 10 x 6 units large. The casts
    // cut off fractions, so sizes should be multiples of a quarter unit. The pivot is a fraction
    // of the picture with y up: {0, 0} is the bottom left corner and {0, 1} the top left.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "test/picture";
    sprite->pixelsPerUnit = 4;
    sprite->image = engine::Image(static_cast<int>(w * 4), static_cast<int>(h * 4));
    sprite->pivot = pivot;
    return sprite;
  }
  static bool Hits(const engine::Collider2D& collider, Vector2 point) { return collider.OverlapPoint(point); }

  // As a member it exists before SetUp's body runs and outlives TearDown's. The kit's Make
  // functions are not handed a world, so one has to be there before a test calls them.
  engine::World world;
};

// ---- world objects ----

TEST_F(SceneKitTest, SpriteObjectTakesItsArtOrderAndPlaceUnderItsParent) {
  engine::GameObject* table = MakeSprite("Table", "table/0/0", {40, 50}, 150);
  // The place is relative to the parent: a table at (40, 50) and an offset of (-11, 1) put the
  // chair at (29, 51) in the world.
  engine::GameObject* chair = MakeSprite("Chair", "chair/0/0", {-11, 1}, 151, table);
  EXPECT_EQ(chair->name, "Chair");
  EXPECT_EQ(chair->transform.Parent(), &table->transform);
  EXPECT_EQ(chair->transform.Position(), Vector3(29, 51, 0));
  ASSERT_NE(SpriteOf(*chair), nullptr);
  EXPECT_EQ(SpriteOf(*chair)->sprite, Art::Get("chair/0/0"));
  EXPECT_EQ(SpriteOf(*chair)->sortingOrder, 151);
  EXPECT_EQ(ChildObject(*table, 0), chair);

  engine::GameObject* odd = MakeSprite("Odd", "no/such/art", {}, 0);
  EXPECT_EQ(SpriteOf(*odd)->sprite, Art::Placeholder()) << "an unknown name gets the placeholder";
  // An object without a renderer gives null, not a failure, so callers have to check before they
  // follow the pointer.
  EXPECT_EQ(SpriteOf(*world.CreateGameObject("Bare")), nullptr);
}

TEST_F(SceneKitTest, LabelAndCameraAreReadyToDraw) {
  engine::TextLabel* label = MakeLabel("$18", {100, 66}, 3.2f, engine::Color::Hex(0x4f7a3a), 151);
  EXPECT_EQ(label->gameObject->name, "Label $18");
  EXPECT_EQ(label->text, "$18");
  EXPECT_EQ(label->transform->Position(), Vector3(100, 66, 0));
  EXPECT_FLOAT_EQ(label->fontSize, 3.2f);
  EXPECT_EQ(label->sortingOrder, 151);

  engine::Camera* camera = MakeCamera({90, 50}, 50, engine::Color::Black());
  EXPECT_EQ(engine::Camera::Main(), camera);
  EXPECT_TRUE(camera->gameObject->CompareTag("MainCamera"));
  // The caller gives x and y alone; the depth of -10 comes from MakeCamera.
  EXPECT_EQ(camera->transform->Position(), Vector3(90, 50, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 50);
}

TEST_F(SceneKitTest, ChildObjectOutOfRangeIsNone) {
  engine::GameObject* table = MakeSprite("Table", "table/0/0", {}, 0);
  // Children are indexed in the order they were made, so five of them fill indexes 0 to 4. The
  // names carry the index, which shows that kLoneMoneyPlace is 4 and SeatPlace(1) is 3. Making a
  // table's children in another order would silently change what these constants find.
  for (int i = 0; i < 5; ++i) MakeSprite("Place " + std::to_string(i), "counter/slot", {}, 0, table);
  EXPECT_EQ(ChildObject(*table, TableChild::kLoneMoneyPlace)->name, "Place 4");
  EXPECT_EQ(ChildObject(*table, TableChild::SeatPlace(1))->name, "Place 3");
  // One past the end and a negative index both give null; the index is neither clamped nor
  // wrapped.
  EXPECT_EQ(ChildObject(*table, 5), nullptr);
  EXPECT_EQ(ChildObject(*table, -1), nullptr);
}

// ---- colliders ----

TEST_F(SceneKitTest, BoxColliderCoversThePictureAsDrawn) {
  // A 10 x 6 picture whose pivot is its bottom left corner, at (50, 20): drawn over x 50..60 and
  // y 20..26, or over x 40..50 when mirrored.
  const struct {
    const char* what;
    Vector3 scale;
    bool flipX;
    Vector2 inside, outside;
  } cases[] = {
      {"plain", {1, 1, 1}, false, {59.9f, 25.9f}, {49.9f, 21}},
      {"mirrored by its scale", {-1, 1, 1}, false, {40.1f, 25.9f}, {50.1f, 21}},
      {"mirrored by its renderer", {1, 1, 1}, true, {40.1f, 20.1f}, {50.1f, 21}},
      {"mirrored by both", {-1, 1, 1}, true, {59.9f, 21}, {49.9f, 21}},
      {"twice the size", {2, 2, 1}, false, {69.9f, 31.9f}, {70.1f, 21}},
  };
  for (const auto& c : cases) {
    engine::World local;
    engine::GameObject* object = MakeSprite("Table", Picture(10, 6, {0, 0}), {50, 20}, 0);
    // Scale and flip are in place before the collider is added, so this covers a collider fitted
    // to an object that is already mirrored. Two mirrorings cancel out, which puts the "both" case
    // back over x 50..60. Doubling grows the picture away from its pivot, to x 50..70 and y
    // 20..32.
    object->transform.localScale = c.scale;
    SpriteOf(*object)->flipX = c.flipX;
    engine::BoxCollider2D* box = AddBoxCollider(*object);
    // The size is in the object's own units and stays 10 x 6 even at twice the scale; the
    // transform is applied when a point is tested. A size that already included the scale would
    // count it twice.
    EXPECT_EQ(box->size, Vector2(10, 6)) << c.what;
    EXPECT_TRUE(Hits(*box, c.inside)) << c.what;
    EXPECT_FALSE(Hits(*box, c.outside)) << c.what;
    // The pivot lies on the bottom edge, so that edge stays at y 20 in every case, whatever the
    // scale or mirroring.
    EXPECT_FALSE(Hits(*box, {c.inside.x, 19.9f})) << c.what << ": below the picture";
  }
}

TEST_F(SceneKitTest, OffCentrePivotShiftsTheColliderAndMirroringFollowsIt) {
  // A 4 x 8 picture hung from its top left corner: it hangs right and down from the object.
  engine::GameObject* sign = MakeSprite("Sign", Picture(4, 8, {0, 1}), {0, 0}, 0);
  engine::BoxCollider2D* box = AddBoxCollider(*sign);
  // The offset runs from the pivot to the picture's middle: (0.5 - 0) x 4 = 2 across and (0.5 - 1)
  // x 8 = -4 up, that is, 4 down.
  EXPECT_EQ(box->offset, Vector2(2, -4));
  EXPECT_TRUE(Hits(*box, {3.9f, -7.9f}));
  EXPECT_FALSE(Hits(*box, {-0.1f, -1}));
  // The collider is already there when the scale changes. It has to follow without being fitted
  // again, so that an object can turn round during play.
  sign->transform.localScale = {-1, 1, 1};  // now it hangs to the left
  EXPECT_TRUE(Hits(*box, {-3.9f, -7.9f}));
  EXPECT_FALSE(Hits(*box, {0.1f, -1}));
}

TEST_F(SceneKitTest, CircleColliderFitsInsideTheShorterSide) {
  engine::GameObject* coin = MakeSprite("Coin", Picture(6, 4, {0.5f, 0.5f}), {10, 10}, 0);
  engine::CircleCollider2D* circle = AddCircleCollider(*coin, 0.5f);
  // The shorter side is 4, so the largest circle that fits has radius 2, and the fraction 0.5
  // makes it 1. Around (10, 10) the edge is then at x 11, between the two points tested. Without a
  // fraction the full radius of 2 is used.
  EXPECT_FLOAT_EQ(circle->radius, 1) << "half of half the shorter side";
  EXPECT_TRUE(Hits(*circle, {10.9f, 10}));
  EXPECT_FALSE(Hits(*circle, {11.1f, 10}));
  EXPECT_FLOAT_EQ(AddCircleCollider(*coin)->radius, 2);
}

TEST_F(SceneKitTest, ColliderOnAnObjectWithoutPictureKeepsItsDefaultAndSaysSo) {
  engine::GameObject* bare = world.CreateGameObject("Bare");
  engine::BoxCollider2D* box = AddBoxCollider(*bare);
  EXPECT_EQ(box->size, Vector2(1, 1));
  EXPECT_EQ(box->offset, Vector2(0, 0));
  // The second way to have no picture: this object has a renderer whose sprite is null, while Bare
  // has no renderer at all. Both keep the collider's default size and log one line with the
  // object's name.
  engine::GameObject* empty = MakeSprite("Empty", engine::SpriteRef{}, {}, 0);
  EXPECT_FLOAT_EQ(AddCircleCollider(*empty)->radius, 0.5f);
  EXPECT_EQ(engine::Log::Count("SceneKit: Bare has no sprite to size its collider"), 1);
  EXPECT_EQ(engine::Log::Count("SceneKit: Empty has no sprite to size its collider"), 1);
}

TEST_F(SceneKitTest, ColliderIsFoundByTheHitTest) {
  engine::InstallDrawOrder(world);
  engine::GameObject* money = MakeSprite("Money", "money/1", {30, 30}, 5);
  engine::BoxCollider2D* box = AddBoxCollider(*money);
  const auto found = engine::Physics2D::OverlapPointAll({30, 30});
  // An assertion that ends the test here, because the next line reads the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], box);
}

// ---- particles ----

TEST_F(SceneKitTest, DustAndSteamFlowOnTheirOwnSparkleAndSmokeOnlyWhenTold) {
  const struct {
    ParticlePreset preset;
    const char* art;
    bool flows;
  } presets[] = {{ParticlePreset::DUST, "effect/dust", true},
                 {ParticlePreset::STEAM, "effect/steam", true},
                 {ParticlePreset::SPARKLE, "effect/sparkle", false},
                 {ParticlePreset::SMOKE, "effect/smoke", false}};
  for (const auto& p : presets) {
    engine::World local;
    // The parent is made in the local world because the driver below steps that one; an emitter
    // living in the fixture's world would not advance.
    engine::GameObject* parent = local.CreateGameObject("Dish");
    parent->transform.localPosition = {10, 10, 0};
    engine::ParticleEmitter* emitter = MakeParticles("Effect", p.preset, {0, 2, 0}, 7, parent);
    EXPECT_EQ(emitter->sprite, Art::Get(p.art)) << p.art;
    EXPECT_EQ(emitter->sortingOrder, 7);
    EXPECT_EQ(emitter->transform->Position(), Vector3(10, 12, 0));
    engine::FixedStepDriver(local).RunFor(1);
    // After one second of steps a flowing preset must have live particles and the others none.
    // Emit then has to work for both kinds; the check is "at least 5" because a flowing emitter
    // already holds some of its own.
    EXPECT_EQ(!emitter->Particles().empty(), p.flows) << p.art;
    emitter->Emit(5);
    EXPECT_GE(emitter->Particles().size(), 5u) << p.art;
  }
}

// ---- the screen ----

TEST_F(SceneKitTest, UiPlacesReadUpFromTheBottomOfTheScreen) {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 10);
  engine::GameObject* page = MakePage(*canvas, "Hud");
  EXPECT_EQ(page->transform.Parent(), &canvas->gameObject->transform);
  EXPECT_EQ(canvas->sortingOrder, 10);
  const struct {
    const char* what;
    UiPlace place;
    engine::ScreenRect rect;  // in screen pixels, y down from the top
  } cases[] = {
      {"hung from the top left", UiPlace::At({0, 1}, {24, -20}, {240, 84}), {24, 20, 240, 84}},
      {"standing in the bottom right",
       UiPlace::At({1, 0}, {-32, 28}, {230, 86}),
       {1280 - 32 - 230, 720 - 28 - 86, 230, 86}},
      {"centred, raised", {.position = {0, 100}, .size = {200, 50}}, {540, 360 - 100 - 25, 200, 50}},
      {"filling the screen", UiPlace::Fill(), {0, 0, 1280, 720}},
  };
  for (const auto& c : cases) {
    engine::UiImage* image = MakeImage(*page, c.what, "ui/panel", c.place);
    const engine::ScreenRect r = image->Rect();
    EXPECT_NEAR(r.x, c.rect.x, 0.01f) << c.what;
    EXPECT_NEAR(r.y, c.rect.y, 0.01f) << c.what;
    EXPECT_NEAR(r.w, c.rect.w, 0.01f) << c.what;
    EXPECT_NEAR(r.h, c.rect.h, 0.01f) << c.what;
  }
}

TEST_F(SceneKitTest, ImageWithoutArtIsAPlainPanel) {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  // The trailing true arrives as preserveAspect. The log check below counts every line since SetUp
  // cleared it, so a message from making the canvas would fail it too.
  engine::UiImage* panel = MakeImage(*canvas->gameObject, "Shade", "", UiPlace::Fill(), true);
  EXPECT_EQ(panel->sprite, nullptr);
  EXPECT_TRUE(panel->preserveAspect);
  EXPECT_EQ(engine::Log::Lines().size(), 0u) << "no art looked up, so no 'Art not found'";
}

TEST_F(SceneKitTest, ButtonComesWithItsCaptionAndClick) {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;
  engine::Button* button = MakeButton(*canvas->gameObject, "Next Day",
                                      {.art = "ui/button/large", .caption = "Next Day", .fontSize = 40},
                                      UiPlace::At({0.5f, 0}, {0, 40}, {300, 90}), [&clicks] { ++clicks; });
  ASSERT_NE(CaptionOf(*button), nullptr);
  EXPECT_EQ(CaptionOf(*button)->text, "Next Day");
  EXPECT_FLOAT_EQ(CaptionOf(*button)->fontSize, 40);
  auto* image = button->gameObject->GetComponent<engine::UiImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, Art::Get("ui/button/large"));
  // The caption sits on the button, lifted onto its face, and clear of its round ends (where text
  // grown by the larger-text setting stops).
  const engine::ScreenRect face = image->Rect(), caption = CaptionOf(*button)->Rect();
  EXPECT_NEAR(caption.x + caption.w / 2, face.x + face.w / 2, 0.01f);
  EXPECT_GT(caption.x, face.x + 10);
  // Screen y grows downwards, so 3 less means 3 pixels higher than the button's own rectangle.
  EXPECT_NEAR(caption.y, face.y - 3, 0.01f);
  button->Click();
  // The second click goes through the same call but must be ignored, which leaves the count at 1.
  button->interactable = false;
  button->Click();
  EXPECT_EQ(clicks, 1);

  engine::Button* silent = MakeButton(*canvas->gameObject, "Quiet", {}, UiPlace::Fill());
  // Leaving out the click handler must add no listener at all, not an empty function that would be
  // called on a click.
  EXPECT_EQ(silent->onClick.ListenerCount(), 0);
}

TEST_F(SceneKitTest, CallOnReachesItsComponentOnlyWhileItLives) {
  struct Menu : engine::Component {
    std::vector<int> opened;
    void Open(int page) { opened.push_back(page); }
  };
  engine::GameObject* object = world.CreateGameObject("Menu");
  Menu* menu = object->AddComponent<Menu>();
  // The page number is bound here, and the component is held through a Ref instead of a plain
  // pointer, so the call can tell that its target is gone.
  const std::function<void()> openShop = CallOn(engine::Ref<Menu>(menu), &Menu::Open, 2);
  openShop();
  openShop();
  EXPECT_EQ(menu->opened, (std::vector<int>{2, 2}));
  world.Destroy(object);
  // The step lets the world finish the removal. From here on the plain pointer `menu` must not be
  // used; openShop alone is still fine to call.
  engine::FixedStepDriver(world).Step();
  openShop();  // the menu is gone: nothing to call, nothing breaks
}

TEST_F(SceneKitTest, SliderStartsAtItsValueQuietlyThenReports) {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  std::vector<float> heard;
  engine::Slider* slider =
      MakeSlider(*canvas->gameObject, "Music Slider", UiPlace::At({0, 0}, {44, 42}, {300, 16}), 70,
                 [&heard](float value) { heard.push_back(value); });
  // The starting value is set without telling the listener; otherwise opening a page with a slider
  // would already count as a change by the player.
  EXPECT_FLOAT_EQ(slider->Value(), 70);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(slider->trackSprite, Art::Get("ui/slider/track"));
  EXPECT_EQ(slider->knobSprite, Art::Get("ui/slider/knob"));
  slider->SetValue(30.4f);
  // The slider reports whole numbers: 30.4 is heard once, as 30.
  EXPECT_EQ(heard, std::vector<float>{30});
}

}  // namespace
}  // namespace cafe
