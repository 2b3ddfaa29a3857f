// A frame that looks as the last one drawn is not drawn again: the renderer says so, and what
// the target holds is that frame still. Any change that shows (a move, a tint, a new text, a
// screen of another size) is drawn, and once more as it settles (drawing in software, the quick
// copy of a tinted or turned picture is made in the frame after); a window's own redraw can be
// asked for (Invalidate).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine::testing {
namespace {

class StillFrameTest : public RenderFixture {
 protected:
  Renderer& R() { return window->GetRenderer(); }
  bool Draw() { return R().DrawFrame(*world); }
};

TEST_F(StillFrameTest, OnlyFramesThatChangeAreDrawn) {
  world->drawPhase = nullptr;  // the test draws each frame itself
  SpriteRenderer* sprite = world->CreateGameObject("square")->AddComponent<SpriteRenderer>();
  sprite->sprite = SolidSprite(200, 40, 40);
  TextLabel* label = world->CreateGameObject("label")->AddComponent<TextLabel>();
  label->text = "$12";
  label->fontSize = 2;
  label->transform->localPosition = {-5, 3, 0};

  EXPECT_TRUE(Draw());  // the first frame
  EXPECT_TRUE(Draw());  // as it settles
  const Image first = R().ReadPixels();
  EXPECT_FALSE(Draw());
  EXPECT_FALSE(Draw());
  EXPECT_EQ(R().ReadPixels().rgba, first.rgba) << "a frame left as it was must still be there";

  // Each change that shows is drawn, once more as it settles, then the frame is still again.
  struct Change {
    const char* what;
    std::function<void()> make;
    bool settles = true;  // what is left drawn changed, so it is drawn once more
  } changes[] = {
      {"moved",
       [&] {
         sprite->transform->localPosition = {1, 0, 0};
       }},
      {"tinted",
       [&] {
         sprite->color = {1, 1, 1, 0.5f};
       }},
      {"turned", [&] { sprite->transform->localRotation = Quaternion::Euler(0, 0, 30); }},
      {"a new text of the same length", [&] { label->text = "$13"; }},
      {"hidden", [&] { sprite->gameObject->SetActive(false); }, false},
      {"a new background", [&] { camera->backgroundColor = Color::Hex(0x203040); }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_TRUE(Draw()) << change.what;
    if (change.settles) {
      EXPECT_TRUE(Draw()) << change.what << ", settling";
    }
    EXPECT_FALSE(Draw()) << change.what << ", then nothing";
  }
  const Image still = R().ReadPixels();
  R().Invalidate();  // the window lost its pixels
  EXPECT_TRUE(Draw());
  EXPECT_EQ(R().ReadPixels().rgba, still.rgba);
  EXPECT_EQ(R().FramesDrawn(), 2 + 5 * 2 + 1 + 1);
  EXPECT_EQ(R().FramesLeftAsTheyWere(), 2 + 6);
}

TEST_F(StillFrameTest, StillFramesInTheWorldsOwnLoop) {
  world->CreateGameObject("square")->AddComponent<SpriteRenderer>()->sprite = SolidSprite(40, 200, 40);
  Frame(10);  // the fixture draws every frame
  EXPECT_EQ(R().FramesDrawn(), 2);  // the first, and as it settles
  EXPECT_EQ(R().FramesLeftAsTheyWere(), 8);
  EXPECT_FALSE(R().LastFrameDrawn());
  EXPECT_EQ(PixelAtWorld(0, 0), (Rgb{40, 200, 40}));
}

}  // namespace
}  // namespace engine::testing
