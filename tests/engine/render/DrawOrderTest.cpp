// Drawing: sprites by draw order then creation order, the hit test sorted the same way, tint,
// mirroring by a negative x scale, what is not drawn (disabled, inactive, removed), and the
// per-sprite texture cache (made once, released when the sprite dies).
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/HitTest.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::testing {
namespace {

class DrawOrderTest : public RenderFixture {
 protected:
  SpriteRenderer* Square(const std::string& name, const SpriteRef& sprite, int order, Vector3 at = {}) {
    GameObject* object = world->CreateGameObject(name);
    object->transform.SetPosition(at);
    SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    return renderer;
  }
  SpriteRef red = SolidSprite(255, 0, 0);
  SpriteRef green = SolidSprite(0, 255, 0);
  SpriteRef blue = SolidSprite(0, 0, 255);
};

TEST_F(DrawOrderTest, HigherOrderInFrontThenNewerInFront) {
  Square("red", red, 5);
  Square("blue", blue, 0);    // newer but lower: behind
  Square("green", green, 5);  // same order as red, newer: in front of it
  Frame();
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{0, 255, 0}));

  world->Find("green")->GetComponent<SpriteRenderer>()->sortingOrder = -1;
  Frame();
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{255, 0, 0}));
}

TEST_F(DrawOrderTest, HitTestSortsByTheSameOrder) {
  for (auto [name, order] : {std::pair{"back", 1}, {"front", 9}, {"middle", 4}}) {
    Square(name, red, order)->gameObject->AddComponent<BoxCollider2D>();
  }
  Frame();  // the renderer installs the draw order on its first frame
  const auto hits = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->gameObject->name, "front");
  EXPECT_EQ(hits[1]->gameObject->name, "middle");
  EXPECT_EQ(hits[2]->gameObject->name, "back");
}

TEST_F(DrawOrderTest, ColliderOnAParentSortsByItsChildsPicture) {
  GameObject* rig = world->CreateGameObject("rig");
  rig->AddComponent<BoxCollider2D>();
  SpriteRenderer* body = Square("body", red, 7);
  body->transform->SetParent(&rig->transform);
  Square("floor", blue, 2)->gameObject->AddComponent<BoxCollider2D>();
  InstallDrawOrder(*world);
  const auto hits = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject->name, "rig");
}

TEST_F(DrawOrderTest, WhatIsNotShownIsNotDrawn) {
  Square("base", blue, 0);
  SpriteRenderer* disabled = Square("disabled", red, 1);
  disabled->enabled = false;
  Square("inactive", red, 2)->gameObject->SetActive(false);
  SpriteRenderer* clear = Square("clear", red, 3);
  clear->color = Color::White().WithAlpha(0);
  GameObject* removed = Square("removed", red, 4)->gameObject;
  world->Destroy(removed);
  Frame();
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{0, 0, 255}));
}

TEST_F(DrawOrderTest, TintScaleAndMirroring) {
  // Left half red, right half green.
  auto halves = std::make_shared<Sprite>();
  halves->image = Image(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = halves->image.Pixel(x, y);
      p[0] = x < 4 ? 255 : 0, p[1] = x < 4 ? 0 : 255, p[2] = 0, p[3] = 255;
    }
  }
  halves->pixelsPerUnit = 4;  // 2 x 2 units
  SpriteRenderer* s = Square("halves", halves, 0);
  Frame();
  EXPECT_EQ(PixelAtWorld(-0.5f, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAtWorld(0.5f, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(PixelAtWorld(1.5f, 0), (Rgb{0, 0, 0}));  // 2 units wide, no more

  s->transform->localScale = {-1, 1, 1};  // mirrored about its pivot
  Frame();
  EXPECT_EQ(PixelAtWorld(-0.5f, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(PixelAtWorld(0.5f, 0), (Rgb{255, 0, 0}));

  s->transform->localScale = {2, 2, 1};
  s->color = {0.5f, 1, 1, 1};
  Frame();
  const Rgb tinted = PixelAtWorld(-1.5f, 1.5f);
  EXPECT_NEAR(tinted.r, 128, 2);
  EXPECT_EQ(tinted.g, 0);
  EXPECT_EQ(PixelAtWorld(1.5f, -1.5f), (Rgb{0, 255, 0}));
}

TEST_F(DrawOrderTest, RotationTurnsAnticlockwise) {
  // A bar 4 units wide and 1 tall, turned 90 degrees, stands upright.
  auto bar = std::make_shared<Sprite>();
  bar->image = Image(16, 4);
  for (size_t i = 0; i < bar->image.rgba.size(); i += 4)
    bar->image.rgba[i] = 255, bar->image.rgba[i + 3] = 255;
  bar->pixelsPerUnit = 4;
  SpriteRenderer* s = Square("bar", bar, 0);
  Frame();
  EXPECT_EQ(PixelAtWorld(1.5f, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAtWorld(0, 1.5f), (Rgb{0, 0, 0}));
  s->transform->localRotation = Quaternion::Euler(0, 0, 90);
  Frame();
  EXPECT_EQ(PixelAtWorld(1.5f, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAtWorld(0, 1.5f), (Rgb{255, 0, 0}));
}

TEST_F(DrawOrderTest, OneTexturePerSpriteReleasedWhenTheSpriteDies) {
  Renderer& renderer = window->GetRenderer();
  auto own = SolidSprite(9, 9, 9);
  SpriteRenderer* a = Square("a", own, 0);
  Square("b", own, 1);
  Square("c", red, 2);
  Frame(5);
  EXPECT_EQ(renderer.SpriteTexturesMade(), 2);
  EXPECT_EQ(renderer.SpriteTextureCount(), 2u);

  // Once no renderer (nor anyone) holds it, the sprite dies and its texture goes.
  a->sprite.reset();
  world->Find("b")->GetComponent<SpriteRenderer>()->sprite.reset();
  own.reset();
  Frame();
  EXPECT_EQ(renderer.SpriteTextureCount(), 1u);
  EXPECT_EQ(renderer.SpriteTexturesMade(), 2);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(DrawOrderTest, SpritesThatMeetInTheWorldLeaveNoSeamOnScreen) {
  // Floor tiles 1.03 units wide, edge to edge from a fractional start: at 10 px a unit their
  // edges fall between pixels, where rounding position and size apart leaves background showing.
  for (int i = 0; i < 12; ++i) {
    Square("tile" + std::to_string(i), SolidSprite(0, 0, 255, 8, 8 / 1.03f), 0,
           {-6.17f + 1.03f * static_cast<float>(i), 0, 0});
  }
  Frame();
  const Image shot = window->GetRenderer().ReadPixels();
  const int row = static_cast<int>(camera->WorldToScreenPoint({0, 0, 0}).y);
  const int first = static_cast<int>(std::ceil(camera->WorldToScreenPoint({-6.17f - 0.515f, 0, 0}).x)) + 1;
  const int last = static_cast<int>(camera->WorldToScreenPoint({-6.17f + 1.03f * 11 + 0.515f, 0, 0}).x) - 1;
  for (int x = first; x <= last; ++x) {
    const uint8_t* p = shot.Pixel(x, row);
    ASSERT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{0, 0, 255})) << "seam at pixel column " << x;
  }
}

}  // namespace
}  // namespace engine::testing
