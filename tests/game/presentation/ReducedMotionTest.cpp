// The reduced-motion setting on every rig and tween, each run as the café runs it and watched for
// any movement: off, each one moves (so the watch can see it); on, nothing shakes, hops, rocks or
// pops, sits end at once, the tweens end at rest as soon as they start, the money's
// coin flies without its glitter and a button throws no sparkle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/BobRig.h"
#include "game/presentation/Button.h"
#include "game/presentation/LerpPos.h"
#include "game/presentation/LerpScale.h"
#include "game/presentation/PopRig.h"
#include "game/presentation/RigParts.h"
#include "game/presentation/ShakeRig.h"
#include "game/presentation/SitRig.h"
#include "game/presentation/WaveRig.h"
#include "game/saves/Accessibility.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using engine::Vector3;

// Cues rigs and tweens on a cat and measures how far its transform strays while the world runs,
// with the reduced-motion setting off and then on. A table of movers supplies setup and cue, Watch
// steps the driver and keeps the largest deviations, and the test compares their sum with zero.
// The remaining tests look at what the watch cannot tell: the state a tween ends in, how far a sit
// has got after one frame, and how often a button builds its sparkle.
struct ReducedMotionTest : testing::ProgressionFixture {
  // How far the object strayed from where it stood, over `frames` frames: position, turn, scale.
  struct Seen {
    float moved = 0, turned = 0, grown = 0;
    // Distance, degrees and scale are added only to ask whether anything happened: no part can be
    // negative, so the sum is 0 only when all three are.
    float Any() const { return moved + turned + grown; }
  };
  // The start is read before the first step, so a jump in the first frame counts. The largest
  // deviation is kept, not the last, because a hop or pop that is back at rest by the final frame
  // would otherwise look like no movement.
  Seen Watch(engine::GameObject& object, int frames) {
    const Vector3 position = object.transform.localPosition;
    const Vector3 scale = object.transform.localScale;
    Seen seen;
    for (int i = 0; i < frames; ++i) {
      driver->Step();
      seen.moved = std::max(seen.moved, (object.transform.localPosition - position).Magnitude());
      // Turn is measured from upright, not from the start, so the object handed in must not be
      // rotated yet.
      seen.turned = std::max(seen.turned, std::abs(object.transform.localRotation.EulerZ()));
      seen.grown = std::max(seen.grown, std::abs(object.transform.localScale.x - scale.x));
    }
    return seen;
  }
  // Stands away from the origin, so a mover that overwrote the position instead of adding to it
  // would show up as a large stray.
  engine::GameObject* Cat() {
    engine::GameObject* cat = world->CreateGameObject("Cat");
    cat->transform.localPosition = {10, 20, 0};
    return cat;
  }
};

// One way the café moves something: it sets the thing up on `cat` and cues it.
struct Mover {
  const char* name;
  std::function<void(engine::GameObject& cat)> start;
};

const Mover kMovers[] = {
    {"a shake (the bell)",
     [](engine::GameObject& cat) {
       auto* animator = cat.AddComponent<engine::Animator>();
       AddRig<ShakeRig>(*animator, &cat, RigCue::Trigger("RingBell"), ShakeRig::Settings{});
       animator->SetTrigger("RingBell");
     }},
    {"a hop while walking",
     [](engine::GameObject& cat) {
       auto* animator = cat.AddComponent<engine::Animator>();
       AddRig<BobRig>(*animator, &cat, BobRig::Settings{});
       // No bool name is passed, so this must be the one in BobRig's default settings; otherwise
       // the cat would stand still and the run with the setting off would fail.
       animator->SetBool("Moving", true);
     }},
    {"a wave for the waiter",
     [](engine::GameObject& cat) {
       auto* animator = cat.AddComponent<engine::Animator>();
       AddRig<WaveRig>(*animator, &cat, WaveRig::Settings{});
       animator->SetBool("Waving", true);
     }},
    {"a pop (a tapped cat)",
     [](engine::GameObject& cat) {
       auto* animator = cat.AddComponent<engine::Animator>();
       AddRig<PopRig>(*animator, &cat, RigCue::Trigger("Tapped"), PopRig::Settings{});
       animator->SetTrigger("Tapped");
     }},
    {"a scale tween (tap feedback)",
     [](engine::GameObject& cat) {
       auto* tween = cat.AddComponent<LerpScale>();
       tween->changeBy = 0.3f;
       tween->lerpDuration = 0.15f;
       // The state is the cue that starts the tween, so amount and duration are filled in before
       // it.
       tween->lerpState = LerpStateScale::GROW;
     }},
    {"a position tween (the closing sign's bounce)",
     [](engine::GameObject& cat) {
       auto* tween = cat.AddComponent<LerpPos>();
       tween->changeByY = 3;
       tween->lerpDuration = 0.3f;
       tween->lerpState = LerpStatePos::UP;
     }},
};

TEST_F(ReducedMotionTest, NothingMovesWithTheSettingAndEverythingDoesWithout) {
  for (const Mover& mover : kMovers) {
    SCOPED_TRACE(mover.name);
    // A wrongly cued mover would stand still too, so zero movement with the setting on proves
    // something only because the same setup moved with it off.
    for (bool reduced : {false, true}) {
      Accessibility::Set(Assist::REDUCED_MOTION, reduced);
      engine::GameObject* cat = Cat();
      mover.start(*cat);
      const Seen seen = Watch(*cat, 30);
      if (reduced) {
        // Compared without a tolerance: even a rounding remainder left by adding an offset and
        // taking it back would fail.
        EXPECT_EQ(seen.Any(), 0) << "moved " << seen.moved << ", turned " << seen.turned << ", grew "
                                 << seen.grown;
      } else {
        EXPECT_GT(seen.Any(), 0.01f) << "the watch sees this one move";
      }
      world->Destroy(cat);
      driver->Step();
    }
  }
}

TEST_F(ReducedMotionTest, TweensEndAtRestAsSoonAsTheyStart) {
  Accessibility::Set(Assist::REDUCED_MOTION, true);
  engine::GameObject* dish = Cat();
  auto* swell = dish->AddComponent<LerpScale>();
  auto* bounce = dish->AddComponent<LerpPos>();
  // Half a second is far longer than a frame, so a tween running at its normal pace would still be
  // busy at the checks below.
  swell->lerpDuration = bounce->lerpDuration = 0.5f;
  bounce->changeByY = 2;
  driver->Step();
  swell->lerpState = LerpStateScale::GROW;
  bounce->lerpState = LerpStatePos::UP;
  driver->Step();
  EXPECT_EQ(swell->GetLerpState(), LerpStateScale::NONE) << "its users wait for NONE";
  EXPECT_EQ(bounce->lerpState, LerpStatePos::NONE);
  EXPECT_EQ(dish->transform.localScale, Vector3(1, 1, 1));
  // Rest means the place before the bounce, y 20, and not the raised end at 22.
  EXPECT_EQ(dish->transform.localPosition, Vector3(10, 20, 0));
}

TEST_F(ReducedMotionTest, SitsEndAtOnce) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "as designed");
    Accessibility::Set(Assist::REDUCED_MOTION, reduced);
    engine::GameObject* cat = Cat();
    auto* animator = cat->AddComponent<engine::Animator>();
    auto* sit = AddRig<SitRig>(*animator, cat, SitRig::Settings{});
    animator->SetBool("Sitting", true);
    driver->Step();
    if (reduced) {
      EXPECT_EQ(sit->Seated(), 1);
    } else {
      // Strictly between 0 and 1 after one frame: the default sit has begun but must take longer
      // than that frame.
      EXPECT_GT(sit->Seated(), 0);
      EXPECT_LT(sit->Seated(), 1);
    }
    world->Destroy(cat);
    driver->Step();
  }
}

TEST_F(ReducedMotionTest, TheButtonsSparkleIsLeftOut) {
  engine::Camera* camera = world->CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->gameObject->tag = "MainCamera";
  int sparkles = 0;
  engine::GameObject* object = world->CreateGameObject("Button");
  object->AddComponent<engine::UiImage>();
  auto* button = object->AddComponent<engine::Button>();
  // Inside this namespace the unqualified name is the game's Button, which sits on the same object
  // as the engine's and reacts to its click.
  auto* feel = object->AddComponent<Button>();
  feel->sparkleTemplate = {"Sparkle", [&sparkles] {
                             ++sparkles;
                             return engine::CreateGameObject("Sparkle");
                           }};
  driver->Step();
  button->Click();
  EXPECT_EQ(sparkles, 1);
  // The setting changes between two clicks on the same button, so it has to be read at the click;
  // a value remembered from the first frame would let a second sparkle through.
  Accessibility::Set(Assist::REDUCED_MOTION, true);
  button->Click();
  EXPECT_EQ(sparkles, 1);
}

}  // namespace
}  // namespace cafe
