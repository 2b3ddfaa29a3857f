// Text labels are rasterised once and again only when their text, size or weight changes; a
// colour change is a tint. The cached texture goes with its label.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRasterizer.h"

namespace engine::testing {
namespace {

class TextCacheTest : public RenderFixture {
 protected:
  TextLabel* Label(const std::string& text) {
    TextLabel* label = world->CreateGameObject("label")->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = 3;
    return label;
  }
};

TEST_F(TextCacheTest, RasterisesOnlyWhenTheTextChanges) {
  TextLabel* label = Label("$12");
  const int64_t before = TextRasterizer::RasterCount();
  Frame();
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 1);

  Frame(30);  // unchanged: drawn from the cache
  label->color = Color::Hex(0xff0000);
  label->transform->localScale = {1.5f, 1.5f, 1};  // a growing tween stretches the texture
  label->transform->localPosition = {2, 1, 0};
  Frame(30);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 1);

  label->text = "$13";
  Frame(10);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 2);
  label->fontSize = 4;
  Frame();
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 3);
  label->weight = FontWeight::REGULAR;
  Frame();
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 4);
}

TEST_F(TextCacheTest, EachLabelKeepsItsOwnTextureUntilRemoved) {
  Label("Goal: 50");
  TextLabel* score = Label("0");
  Label("");  // empty text draws nothing and costs nothing
  const int64_t before = TextRasterizer::RasterCount();
  Frame(3);
  EXPECT_EQ(TextRasterizer::RasterCount(), before + 2);
  EXPECT_EQ(window->GetRenderer().TextTextureCount(), 2u);

  world->Destroy(score->gameObject);
  Frame();
  EXPECT_EQ(window->GetRenderer().TextTextureCount(), 1u);
}

TEST_F(TextCacheTest, ColourIsATintOfWhiteText) {
  TextLabel* label = Label("WWWW");
  label->fontSize = 6;
  label->color = Color::Hex(0x00ff00);
  Frame();
  // Somewhere in the label a pixel is pure green, and none is red.
  const Image shot = window->GetRenderer().ReadPixels();
  bool green = false, red = false;
  for (size_t i = 0; i < shot.rgba.size(); i += 4) {
    green = green || (shot.rgba[i + 1] > 240 && shot.rgba[i] < 10);
    red = red || shot.rgba[i] > 10;
  }
  EXPECT_TRUE(green);
  EXPECT_FALSE(red);
}

TEST_F(TextCacheTest, AnchorPlacesTheTextAgainstThePosition) {
  TextLabel* label = Label("MMMM");
  label->fontSize = 4;
  label->anchor = TextAnchor::MIDDLE_LEFT;
  Frame();
  const Image shot = window->GetRenderer().ReadPixels();
  const Vector3 origin = camera->WorldToScreenPoint({0, 0, 0});
  int leftInk = 0, rightInk = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) (x < origin.x ? leftInk : rightInk) += shot.Pixel(x, y)[0] > 128;
  }
  EXPECT_EQ(leftInk, 0);  // the text starts at its position and runs right
  EXPECT_GT(rightInk, 50);
}

}  // namespace
}  // namespace engine::testing
