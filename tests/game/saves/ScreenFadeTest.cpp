// The transition and loading-screen overlays: the rig's alpha over time, the picture following
// it over the whole screen, in front of the pages, taking the pointer only while it shows, and a
// delayed load that is fully covered before the scene is replaced.
#include <gtest/gtest.h>

#include "engine/core/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiCanvas.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using testing::ProgressionFixture;
using State = ScreenFadeRig::State;

// Covers the fade from two sides: a bare rig stepped by hand with chosen durations, and the real
// overlays moved by the frame driver in a built scene. Either way a "Start" trigger set on the
// Animator turns the rig towards covering when it is next animated, and the picture's alpha and
// pointer blocking follow. RigOf casts without a check, so it may only be given an animator whose
// rig is a ScreenFadeRig.
struct ScreenFadeTest : ProgressionFixture {
  static ScreenFadeRig& RigOf(engine::Animator* animator) {
    return *static_cast<ScreenFadeRig*>(animator->Rig());
  }
};

TEST_F(ScreenFadeTest, RigClearsOnEntryAndCoversOnStart) {
  struct Case {
    float in, out;
  };
  // The zero durations are the edge cases: with no entry time the rig begins clear, and with no
  // exit time it must still reach full cover.
  for (const Case c : {Case{0.5f, 0.8f}, Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "in " << c.in << " out " << c.out);
    auto* animator = engine::CreateGameObject("Fade")->AddComponent<engine::Animator>();
    // The rig stands apart from the animator, which only carries the trigger here, so time passes
    // for it in the Animate calls below and nowhere else.
    ScreenFadeRig rig(c.in, c.out);
    EXPECT_EQ(rig.Alpha(), c.in > 0 ? 1 : 0);
    const float step = 1.f / 60;
    float previous = rig.Alpha();
    for (int frame = 0; frame < 60 * 3; ++frame) {  // three seconds: cleared, and nothing more
      rig.Animate(*animator, step);
      EXPECT_LE(rig.Alpha(), previous);
      previous = rig.Alpha();
      // Leaves a frame or so of slack for rounding: an entry of 0.5 s is 30 frames, so the alpha
      // must stay above 0 up to frame index 27 and may reach 0 after that.
      if (c.in > 0 && frame + 1 < static_cast<int>(c.in * 60) - 1) {
        EXPECT_GT(rig.Alpha(), 0) << "cleared early at frame " << frame;
      }
    }
    EXPECT_EQ(rig.Alpha(), 0);
    EXPECT_EQ(rig.CurrentState(), State::CLEAR);

    animator->SetTrigger("Start");
    int frames = 0;
    // The frame limit turns a rig that never covers into a failed expectation instead of an
    // endless loop.
    while (rig.Alpha() < 1 && frames < 1000) {
      rig.Animate(*animator, step);
      ++frames;
    }
    // Alpha changes only inside Animate, so even an exit time of 0 costs one frame, hence the
    // lower bound of one step. For 0.8 s about 48 frames are expected, give or take two.
    EXPECT_NEAR(frames * step, std::max(c.out, step), 2 * step);
    EXPECT_EQ(rig.CurrentState(), State::COVERED);
    for (int frame = 0; frame < 120; ++frame) rig.Animate(*animator, step);
    EXPECT_EQ(rig.Alpha(), 1) << "stays covering until the scene goes";
  }
}

TEST_F(ScreenFadeTest, StartDuringTheEntryTurnsTheFadeRound) {
  auto* animator = engine::CreateGameObject("Fade")->AddComponent<engine::Animator>();
  ScreenFadeRig rig(1, 1);
  // Thirty frames are half of the one-second entry, so alpha stands near 0.5; the tolerance of
  // 0.02 is just over one frame's change.
  for (int i = 0; i < 30; ++i) rig.Animate(*animator, 1.f / 60);
  EXPECT_NEAR(rig.Alpha(), 0.5f, 0.02f);
  animator->SetTrigger("Start");
  rig.Animate(*animator, 1.f / 60);
  // The fade must go on from where it was. Had it started again from clear, alpha would be about
  // 0.02 here.
  EXPECT_GT(rig.Alpha(), 0.5f);
  EXPECT_EQ(rig.CurrentState(), State::LEAVING);
}

TEST_F(ScreenFadeTest, TransitionCoversTheWholeScreenInFrontAndOnlyThenTakesThePointer) {
  engine::Animator* animator = BuildSceneTransition();
  ScreenFadeRig& rig = RigOf(animator);
  engine::UiImage* image = rig.image.Get();
  ASSERT_NE(image, nullptr);
  // Anchors from 0 to 1 on both axes tie the picture to its parent's full size, whatever the
  // screen's shape.
  EXPECT_EQ(image->anchorMin.x, 0);
  EXPECT_EQ(image->anchorMin.y, 0);
  EXPECT_EQ(image->anchorMax.x, 1);
  EXPECT_EQ(image->anchorMax.y, 1);
  ASSERT_NE(image->Canvas(), nullptr);
  EXPECT_GT(image->Canvas()->sortingOrder, 0);
  EXPECT_NE(image->Canvas()->gameObject->name, "Canvas") << "page switching would hide it";

  EXPECT_FLOAT_EQ(image->color.a, 1);  // the scene enters from the dark
  EXPECT_TRUE(image->raycastTarget);
  driver->RunFor(1.0);
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FALSE(image->gameObject->ActiveInHierarchy());

  animator->SetTrigger("Start");
  // Ten frames leave the fade partly done. The picture was inactive until now, so this also shows
  // that the rig can wake it again, and that it blocks the pointer from the start of the cover and
  // not just at its end.
  driver->Step(10);
  EXPECT_GT(image->color.a, 0);
  EXPECT_TRUE(image->gameObject->ActiveInHierarchy());
  EXPECT_TRUE(image->raycastTarget);
}

TEST_F(ScreenFadeTest, DelayedLoadIsFullyCoveredBeforeTheSceneIsReplaced) {
  for (int index : {0, 4}) {
    engine::SceneManager::Register(index, "scene" + std::to_string(index), [] {
      auto* manager = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
      AttachScreenFades(*manager, true);
    });
  }
  engine::SceneManager::LoadNow(0);
  // Lets the entry fade finish first, so that the dark seen later can only come from the load.
  driver->RunFor(1.0);
  // Held as Ref, not as plain pointers, because the scene change destroys these pictures and the
  // last check asks whether the cover is gone.
  engine::Ref<engine::UiImage> cover = RigOf(SceneManagement::Instance->animationController.Get()).image;
  engine::Ref<engine::UiImage> loading = RigOf(SceneManagement::Instance->loadingScreenAnimator.Get()).image;
  EXPECT_FLOAT_EQ(cover->color.a, 0);
  EXPECT_FALSE(loading->gameObject->ActiveInHierarchy());

  SceneManagement::Instance->LoadLevel(4);
  // One frame short of the one-second delay: the old scene must still be there and the cover
  // already at full alpha. An exit fade lasting the whole second would fail here.
  driver->Step(59);
  ASSERT_EQ(engine::SceneManager::ActiveSceneIndex(), 0);
  EXPECT_FLOAT_EQ(cover->color.a, 1);
  EXPECT_FALSE(loading->gameObject->ActiveInHierarchy()) << "the quick load shows no loading card";
  driver->Step();
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 4);
  EXPECT_FALSE(cover) << "the old scene's overlay went with it";
}

TEST_F(ScreenFadeTest, ASlowLoadBringsTheLoadingScreenIn) {
  engine::SceneManager::Register(0, "menu", [] {
    auto* manager = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
    AttachScreenFades(*manager, true);
  });
  engine::SceneManager::Register(1, "cafe", [] { engine::CreateGameObject("Cafe"); });
  engine::SceneManager::LoadNow(0);
  driver->RunFor(1.0);
  // This manager and its rig belong to scene 0 and go with it, so they are read only before the
  // last steps below.
  SceneManagement& manager = *SceneManagement::Instance;
  ScreenFadeRig& loading = RigOf(manager.loadingScreenAnimator.Get());
  manager.StartRoutine(manager.StartFadeToLoad(1));
  engine::FixedStepDriver slow(*world, 0.2);  // frames slower than the blink a load may take
  // Two frames make 0.4 s, past the blink but before the background load is done. Two more let the
  // new scene in.
  slow.Step(2);
  ASSERT_EQ(engine::SceneManager::ActiveSceneIndex(), 0);
  EXPECT_GT(loading.Alpha(), 0) << "the loading card is coming in";
  ASSERT_TRUE(loading.label);
  EXPECT_EQ(loading.label->text, "Loading...");
  slow.Step(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace cafe
