// The larger-text setting as the screen draws it: every text a quarter bigger, and a grown text
// that would overflow its rectangle drawn smaller to fit, never below its laid-out size.
#include <gtest/gtest.h>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class LargerTextTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    window->GetRenderer().overlays.clear();
    UiSystem::Install(&window->GetRenderer());
    camera->backgroundColor = Color::Black();
    // Reference pixels are screen pixels: the canvas is made for the 200 x 100 screen.
    canvas = world->CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    canvas->referenceWidth = 200;
    canvas->referenceHeight = 100;
  }
  void TearDown() override {
    UiText::textScale = 1;
    RenderFixture::TearDown();
  }
  UiText* Text(const std::string& text, Vector2 size) {
    UiText* label = world->CreateGameObject("text", canvas->transform)->AddComponent<UiText>();
    label->text = text;
    label->fontSize = 20;
    label->size = size;
    return label;
  }
  // The columns and rows the drawn (white) text covers: its width and height in pixels.
  std::pair<int, int> InkExtent() {
    const Image shot = window->GetRenderer().ReadPixels();
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (shot.Pixel(x, y)[0] > 128) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return {right - left + 1, bottom - top + 1};
  }
  UiCanvas* canvas = nullptr;
};

TEST_F(LargerTextTest, TextIsAQuarterBiggerWhereItHasRoom) {
  Text("Goal", {190, 90});
  Frame();
  const auto [w1, h1] = InkExtent();
  ASSERT_GT(w1, 10);
  UiText::textScale = 1.25f;
  Frame();
  const auto [w2, h2] = InkExtent();
  EXPECT_NEAR(static_cast<float>(w2) / w1, 1.25f, 0.12f);
  EXPECT_NEAR(static_cast<float>(h2) / h1, 1.25f, 0.15f);
}

TEST_F(LargerTextTest, AGrownTextKeepsInsideItsRectangleButNeverShrinksBelowItsSize) {
  struct Case {
    const char* text;
    float width;  // of the rectangle
    bool fits;    // at scale 1
  } cases[] = {{"Colour-safe cues", 185, true}, {"Colour-safe cues: Off", 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiText* label = Text(c.text, {c.width, 40});
    UiText::textScale = 1;
    Frame();
    const int normal = InkExtent().first;
    UiText::textScale = 1.25f;
    Frame();
    const int grown = InkExtent().first;
    if (c.fits) {
      EXPECT_LE(grown, c.width + 1) << "kept inside";
      EXPECT_GT(grown, normal) << "still grown where it can be";
    } else {
      EXPECT_NEAR(grown, normal, 2) << "no smaller than laid out";
    }
    world->Destroy(label->gameObject);
    Frame();
  }
}

}  // namespace
}  // namespace engine::testing
