// The UI drawn over the world: canvases in draw order, and screen text rasterised once and again
// only when its text or its pixel size (the screen's scale) changes.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/UiCanvas.h"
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

}  // namespace
}  // namespace engine::testing
