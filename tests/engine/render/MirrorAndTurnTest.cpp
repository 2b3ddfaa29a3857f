// Mirroring and turning as drawn: a picture's mirroring and angle come from its object's turned
// axes, so half a turn about y mirrors it left to right (a seated cat's thought bubble) instead
// of standing it on its head, a turn about z turns it, children follow their parent, world text
// mirrors with its object, and the hit test finds a collider where its object is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/HitTest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine::testing {
namespace {

// 4 x 4 units in four colours: red top left, green top right, blue bottom left, white bottom right.
SpriteRef Quarters() {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "quarters";
  sprite->image = Image(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = sprite->image.Pixel(x, y);
      const bool right = x >= 8, bottom = y >= 8;
      const bool red = !bottom ? !right : right, green = right, blue = bottom;
      p[0] = red ? 255 : 0, p[1] = green ? 255 : 0, p[2] = blue ? 255 : 0, p[3] = 255;
    }
  }
  sprite->pixelsPerUnit = 4;
  return sprite;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// The colours seen around a picture's centre, as the screen shows them.
struct Seen {
  Rgb topLeft, topRight, bottomLeft, bottomRight;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.topLeft << s.topRight << " / " << s.bottomLeft << s.bottomRight;
}

class MirrorAndTurnTest : public RenderFixture {
 protected:
  SpriteRenderer* Picture(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* object = world->CreateGameObject(name, parent);
    object->transform.localPosition = at;
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = quarters;
    return renderer;
  }
  // The colours `half` units up or down and left or right of `centre`.
  Seen SeenAround(Vector2 centre, float half = 1) {
    return {PixelAtWorld(centre.x - half, centre.y + half), PixelAtWorld(centre.x + half, centre.y + half),
            PixelAtWorld(centre.x - half, centre.y - half), PixelAtWorld(centre.x + half, centre.y - half)};
  }
  SpriteRef quarters = Quarters();
};

TEST_F(MirrorAndTurnTest, TurnedAxesDecideMirroringAndAngle) {
  struct Case {
    const char* what;
    Quaternion rotation;
    Vector3 scale;
    bool flipX;
    Seen seen;
  } cases[] = {
      {"unturned", Quaternion::Identity(), {1, 1, 1}, false, {kRed, kGreen, kBlue, kWhite}},
      {"half a turn about y: mirrored left to right",
       Quaternion::AngleAxis(180, {0, 1, 0}),
       {1, 1, 1},
       false,
       {kGreen, kRed, kWhite, kBlue}},
      {"a negative x scale: the same mirror",
       Quaternion::Identity(),
       {-1, 1, 1},
       false,
       {kGreen, kRed, kWhite, kBlue}},
      {"flipX: the same mirror", Quaternion::Identity(), {1, 1, 1}, true, {kGreen, kRed, kWhite, kBlue}},
      {"half a turn about y, then flipX: back as it was",
       Quaternion::AngleAxis(180, {0, 1, 0}),
       {1, 1, 1},
       true,
       {kRed, kGreen, kBlue, kWhite}},
      {"a quarter turn about z: anticlockwise",
       Quaternion::Euler(0, 0, 90),
       {1, 1, 1},
       false,
       {kGreen, kWhite, kRed, kBlue}},
      {"half a turn about z: upside down",
       Quaternion::Euler(0, 0, 180),
       {1, 1, 1},
       false,
       {kWhite, kBlue, kGreen, kRed}},
      {"half a turn about x: mirrored top to bottom",
       Quaternion::AngleAxis(180, {1, 0, 0}),
       {1, 1, 1},
       false,
       {kBlue, kWhite, kRed, kGreen}},
      {"turned a quarter about z, then mirrored about y",
       Quaternion::Euler(0, 180, 90),
       {1, 1, 1},
       false,
       {kWhite, kGreen, kBlue, kRed}},
  };
  SpriteRenderer* picture = Picture("picture", {0, 0, 0});
  for (const Case& c : cases) {
    picture->transform->localRotation = c.rotation;
    picture->transform->localScale = c.scale;
    picture->flipX = c.flipX;
    Frame();
    EXPECT_EQ(SeenAround({0, 0}), c.seen) << c.what;
    EXPECT_EQ(PixelAtWorld(2.5f, 0), kBlack) << c.what << ": drawn 4 units wide, no more";
  }
}

TEST_F(MirrorAndTurnTest, ChildrenFollowAParentTurnedAboutY) {
  // A cat's thought bubble on the left of the cat, mirrored to the right by turning the cat.
  SpriteRenderer* parent = Picture("cat", {-5, 0, 0});
  SpriteRenderer* child = Picture("bubble", {-3, 0, 0}, parent->transform);
  child->transform->localScale = {0.5f, 0.5f, 1};  // 2 x 2 units
  Frame();
  EXPECT_EQ(SeenAround({-8, 0}, 0.5f), (Seen{kRed, kGreen, kBlue, kWhite}));

  parent->transform->localRotation = Quaternion::AngleAxis(180, {0, 1, 0});
  Frame();
  EXPECT_EQ(SeenAround({-5, 0}), (Seen{kGreen, kRed, kWhite, kBlue}));
  EXPECT_EQ(SeenAround({-2, 0}, 0.5f), (Seen{kGreen, kRed, kWhite, kBlue}));  // moved across and mirrored
  EXPECT_EQ(PixelAtWorld(-8, 0), kBlack);                                     // no longer on the left
}

TEST_F(MirrorAndTurnTest, ChildrenFollowAParentTurnedAboutZ) {
  SpriteRenderer* parent = Picture("sign", {5, 0, 0});
  SpriteRenderer* child = Picture("tag", {3, 0, 0}, parent->transform);
  child->transform->localScale = {0.5f, 0.5f, 1};
  parent->transform->localRotation = Quaternion::Euler(0, 0, 90);
  Frame();
  EXPECT_EQ(SeenAround({5, 0}), (Seen{kGreen, kWhite, kRed, kBlue}));
  EXPECT_EQ(SeenAround({5, 3}, 0.5f), (Seen{kGreen, kWhite, kRed, kBlue}));  // carried round above it
  EXPECT_EQ(PixelAtWorld(8, 0), kBlack);
}

TEST_F(MirrorAndTurnTest, WorldTextMirrorsWithItsObject) {
  // Text anchored on its left end at the screen's middle column runs right of it; half a turn
  // about y gives its mirror image, not the text upside down.
  GameObject* object = world->CreateGameObject("price");
  auto* label = object->AddComponent<TextLabel>();
  label->text = "Tip";
  label->fontSize = 4;
  label->anchor = TextAnchor::MIDDLE_LEFT;
  auto inked = [&] {
    const Image shot = window->GetRenderer().ReadPixels();
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (shot.Pixel(x, y)[0] > 128) ink.emplace_back(x, y);
      }
    }
    return ink;
  };
  Frame();
  const auto upright = inked();
  ASSERT_GT(upright.size(), 50u);
  const int middle = static_cast<int>(camera->WorldToScreenPoint({0, 0, 0}).x);
  for (const auto& [x, y] : upright) ASSERT_GE(x, middle);

  object->transform.localRotation = Quaternion::AngleAxis(180, {0, 1, 0});
  Frame();
  const auto mirrored = inked();
  std::set<std::pair<int, int>> seen(mirrored.begin(), mirrored.end());
  size_t matching = 0;
  for (const auto& [x, y] : upright) matching += seen.count({2 * middle - 1 - x, y});
  EXPECT_GE(matching, upright.size() * 9 / 10);
  EXPECT_NEAR(static_cast<double>(mirrored.size()), static_cast<double>(upright.size()),
              upright.size() / 10.0);
}

TEST_F(MirrorAndTurnTest, HitTestFindsCollidersWhereTheyAreDrawn) {
  // A collider covering the right half of the child only, so a mirror moves it across.
  SpriteRenderer* parent = Picture("cat", {0, 0, 0});
  SpriteRenderer* child = Picture("bubble", {3, 0, 0}, parent->transform);
  auto* box = child->gameObject->AddComponent<BoxCollider2D>();
  box->size = {2, 4};
  box->offset = {1, 0};
  InstallDrawOrder(*world);
  auto hit = [&](Vector2 at) { return !Physics2D::OverlapPointAll(at).empty(); };

  struct Case {
    const char* what;
    Quaternion rotation;
    Vector3 scale;
    Vector2 inside, outside;
  } cases[] = {
      {"unturned", Quaternion::Identity(), {1, 1, 1}, {4.5f, 1.5f}, {2.5f, 0}},
      {"half a turn about y", Quaternion::AngleAxis(180, {0, 1, 0}), {1, 1, 1}, {-4.5f, 1.5f}, {-2.5f, 0}},
      {"a quarter turn about z", Quaternion::Euler(0, 0, 90), {1, 1, 1}, {-1.5f, 4.5f}, {0, 2.5f}},
      // Turned 60 degrees about y the parent is seen at half its width: the child sits 1.5 units
      // out and its collider covers 1.5 to 2.5; the old inverse reached past that.
      {"60 degrees about y: seen squashed",
       Quaternion::AngleAxis(60, {0, 1, 0}),
       {1, 1, 1},
       {2.4f, 0},
       {2.7f, 0}},
      {"grown to nothing", Quaternion::Identity(), {0, 0, 1}, {99, 99}, {0, 0}},
  };
  for (const Case& c : cases) {
    parent->transform->localRotation = c.rotation;
    parent->transform->localScale = c.scale;
    if (c.scale.x != 0) {
      EXPECT_TRUE(hit(c.inside)) << c.what;
      Frame();
      // What is hit is drawn: the child's right half (green over white) shows where the tap landed.
      const Rgb under = PixelAtWorld(c.inside.x, c.inside.y);
      EXPECT_NE(under, kBlack) << c.what;
    }
    EXPECT_FALSE(hit(c.outside)) << c.what;
  }
}

}  // namespace
}  // namespace engine::testing
