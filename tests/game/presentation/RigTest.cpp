// The animation rigs, frame by frame: parameters in, transform or sprite out. Each rig is
// fed fixed frames of 1/60 s (or a frame length chosen so that a quarter hop or a half pop falls
// on a frame); rigs that share an object add up, and a trigger reaches every rig that listens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/BobRig.h"
#include "game/presentation/PopRig.h"
#include "game/presentation/RigParts.h"
#include "game/presentation/ShakeRig.h"
#include "game/presentation/SitRig.h"
#include "game/presentation/SpriteSwapRig.h"
#include "game/presentation/WaveRig.h"

namespace cafe {
namespace {

using engine::Vector3;

// Feeds rigs parameters and exact frame lengths, then reads the cat's transform or sprite. A test
// sets a bool, float or trigger on the shared animator, and Animate lets the rig read it and write
// its result. Most rigs here are locals driven directly through Run, so the world need not step;
// those made with AddRig belong to the animator and run through it or the frame driver. Triggered
// rigs first get a frame of zero seconds, which hears the cue without using up any of the motion.
constexpr float kFrame = 1.0f / 60;

// Builds a new sprite on each call, so tests keep the returned reference and compare the renderer
// with that.
engine::SpriteRef Named(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

class RigTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so it is emptied here; a test that expects exactly one
  // line depends on that. The cat stands off the origin to tell an added offset from an
  // overwritten position.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    cat = world.CreateGameObject("Cat");
    cat->transform.localPosition = {10, 20, 0};
    animator = cat->AddComponent<engine::Animator>();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  // Runs `rig` for `frames` frames of `seconds` each.
  void Run(engine::AnimationRig& rig, int frames, float seconds = kFrame) {
    // Animate is called straight on the rig, so no other rig or component gets a turn in between.
    for (int i = 0; i < frames; ++i) rig.Animate(*animator, seconds);
  }
  Vector3 Position() const { return cat->transform.localPosition; }
  // Signed degrees: a lean the other way reads as -12, not 348.
  float Turn() const { return cat->transform.localRotation.EulerZ(); }

  engine::World world;
  engine::GameObject* cat = nullptr;
  engine::Animator* animator = nullptr;
};

// ---- cues ----

TEST_F(RigTest, TriggerCueIsHeardOncePerTriggerAndCleared) {
  RigCue cue = RigCue::Trigger("RingBell");
  EXPECT_FALSE(cue.Heard(*animator));
  animator->SetTrigger("RingBell");
  // Hearing a trigger uses it up: Heard returns true and clears it on the animator, so asking
  // again in the same frame gives false.
  EXPECT_TRUE(cue.Heard(*animator));
  EXPECT_FALSE(animator->IsTriggerSet("RingBell"));
  EXPECT_FALSE(cue.Heard(*animator));
  animator->SetTrigger("RingBell");
  animator->SetTrigger("RingBell");  // twice in one frame: one start
  EXPECT_TRUE(cue.Heard(*animator));
  EXPECT_FALSE(cue.Heard(*animator));
}

TEST_F(RigTest, BoolCueIsHeardWhenTheBoolTurnsTrueOnly) {
  // The cue remembers the last value it saw, so it has to be asked each frame and the rows below
  // must run in order on this one cue. Only the steps from false to true count, which are the
  // second and the fifth row.
  RigCue cue = RigCue::BoolTurnsTrue("Tapped");
  const struct {
    bool value;
    bool heard;
  } frames[] = {{false, false}, {true, true}, {true, false}, {false, false}, {true, true}};
  for (const auto& frame : frames) {
    animator->SetBool("Tapped", frame.value);
    EXPECT_EQ(cue.Heard(*animator), frame.heard) << "Tapped " << frame.value;
  }
}

// A cue clears the trigger it hears, so the first of two rigs could leave nothing for the second.
// Rigs added through AddRig must both start, and the trigger must still be gone afterwards.
TEST_F(RigTest, EveryRigListeningToOneTriggerStarts) {
  PopRig* pop = AddRig<PopRig>(*animator, cat, RigCue::Trigger("RingBell"), PopRig::Settings{});
  ShakeRig* shake = AddRig<ShakeRig>(*animator, cat, RigCue::Trigger("RingBell"), ShakeRig::Settings{});
  ASSERT_NE(pop, nullptr);
  ASSERT_NE(shake, nullptr);
  animator->SetTrigger("RingBell");
  // The checks follow two frames, so the default pop and shake must both last longer than that.
  engine::FixedStepDriver(world).Step(2);
  EXPECT_TRUE(pop->Popping());
  EXPECT_TRUE(shake->Shaking());
  EXPECT_FALSE(animator->IsTriggerSet("RingBell"));
}

// ---- sprite swap ----

TEST_F(RigTest, SpriteSwapShowsTheFirstTrueCaseOrTheNormalSprite) {
  auto* renderer = cat->AddComponent<engine::SpriteRenderer>();
  const auto normal = Named("reading"), ready = Named("ready"), waiting = Named("waiting");
  SpriteSwapRig rig(renderer, normal);
  // The order of the When calls is the priority: with both bools true, Ready wins because it was
  // added first.
  rig.When("Ready", ready).When("Waiting", waiting);
  const struct {
    bool ready, waiting;
    engine::SpriteRef shown;
  } cases[] = {{false, false, normal},
               {false, true, waiting},
               {true, true, ready},
               {true, false, ready},
               {false, false, normal}};
  // One rig serves all rows, so they also check the changes between them: in the fourth Waiting
  // drops while ready stays shown, and in the fifth the normal sprite returns.
  for (const auto& c : cases) {
    animator->SetBool("Ready", c.ready);
    animator->SetBool("Waiting", c.waiting);
    Run(rig, 1);
    EXPECT_EQ(renderer->sprite, c.shown) << "Ready " << c.ready << ", Waiting " << c.waiting;
  }
}

TEST_F(RigTest, SpriteSwapLeavesASpriteSetByGameCodeUntilTheParametersChange) {
  auto* renderer = cat->AddComponent<engine::SpriteRenderer>();
  const auto standard = Named("standard"), angry = Named("angry"), special = Named("special");
  SpriteSwapRig rig(renderer, standard);
  rig.When("Angry", angry);
  // Lets the rig make its first choice before game code sets a sprite of its own.
  Run(rig, 1);
  renderer->sprite = special;
  // The rig writes only when its choice changes. Were it to write in every frame, the special
  // sprite would be gone after the first of these five.
  Run(rig, 5);
  EXPECT_EQ(renderer->sprite, special);
  animator->SetBool("Angry", true);
  Run(rig, 1);
  EXPECT_EQ(renderer->sprite, angry);
}

// ---- bob ----

TEST_F(RigTest, BobHopsWhileMovingAndSettlesWhenStopped) {
  // Two hops a second make one hop 0.5 s long. Its height follows half a sine wave, so 0.25 s
  // gives 0.8 * sin(pi / 2) = 0.8, and a quarter hop gives 0.8 * 0.707, about 0.57.
  BobRig rig(cat, {.movingBool = "Moving", .height = 0.8f, .hopsPerSecond = 2, .settleSeconds = 0.1f});
  Run(rig, 3);
  EXPECT_EQ(Position(), Vector3(10, 20, 0)) << "standing still: no hop";
  animator->SetBool("Moving", true);
  Run(rig, 1, 0.25f);  // half a hop: the top
  EXPECT_NEAR(Position().y, 20.8f, 1e-4f);
  EXPECT_FLOAT_EQ(Position().x, 10);
  Run(rig, 1, 0.25f);  // a whole hop: landed
  EXPECT_NEAR(Position().y, 20, 1e-4f);
  Run(rig, 1, 0.125f);  // a quarter hop
  EXPECT_NEAR(Position().y, 20 + 0.8f * std::sin(3.14159265f / 4), 1e-4f);
  animator->SetBool("Moving", false);
  Run(rig, 7);  // 7/60 s is more than the 0.1 s it takes to settle
  EXPECT_NEAR(Position().y, 20, 1e-5f);
  EXPECT_FLOAT_EQ(rig.Height(), 0);
}

TEST_F(RigTest, WaitersBobFollowsSpeedOnly) {
  // Speed scales the pace of the hops, not their height. In 0.25 s at one hop a second, speed 1
  // covers a quarter hop, sin(pi / 4), about 0.71, while speed 2 covers half a hop and reaches the
  // full height of 1.
  const struct {
    float speed;
    float seconds;
    float height;
  } cases[] = {{0, 0.25f, 0}, {1, 0.25f, std::sin(3.14159265f / 4)}, {2, 0.25f, 1}};
  for (const auto& c : cases) {
    // A new rig for each case starts its hop from the ground; a reused one could carry its phase
    // over.
    BobRig fresh(cat, {.movingBool = "", .speedFloat = "Speed", .height = 1, .hopsPerSecond = 1});
    animator->SetFloat("Speed", c.speed);
    Run(fresh, 1, c.seconds);
    EXPECT_NEAR(fresh.Height(), c.height, 1e-4f) << "Speed " << c.speed;
    animator->SetFloat("Speed", 0);
    // The cases share one cat, so each rig takes its height back before it goes; the check after
    // the loop finds y at 20 again.
    Run(fresh, 60);  // settle before the next case
  }
  EXPECT_NEAR(Position().y, 20, 1e-4f);
}

// ---- pop and shake ----

TEST_F(RigTest, PopSwellsAndComesBackToTheSizeItHad) {
  cat->transform.localScale = {-1, 1, 1};  // mirrored: stays mirrored through the pop
  PopRig rig(cat, RigCue::Trigger("Tapped"), {.grow = 0.2f, .seconds = 0.2f});
  Run(rig, 2);
  EXPECT_EQ(cat->transform.localScale, Vector3(-1, 1, 1));
  animator->SetTrigger("Tapped");
  Run(rig, 1, 0);  // heard: the pop starts
  // Half of the 0.2 s is the top of the pop. The swell multiplies the size the cat had, so x goes
  // from -1 to -1.2 and keeps its sign.
  Run(rig, 1, 0.1f);
  EXPECT_NEAR(cat->transform.localScale.x, -1.2f, 1e-5f);
  EXPECT_NEAR(cat->transform.localScale.y, 1.2f, 1e-5f);
  Run(rig, 1, 0.1f);
  EXPECT_FALSE(rig.Popping());
  EXPECT_NEAR(cat->transform.localScale.x, -1, 1e-5f);
  EXPECT_NEAR(cat->transform.localScale.y, 1, 1e-5f);
}

TEST_F(RigTest, APopCuedAgainStartsOver) {
  PopRig rig(cat, RigCue::Trigger("Tapped"), {.grow = 0.2f, .seconds = 0.2f});
  animator->SetTrigger("Tapped");
  Run(rig, 1, 0);
  Run(rig, 1, 0.15f);
  animator->SetTrigger("Tapped");
  // The first pop was 0.15 s in, already past its top. Restarted, it is back at the top after
  // another 0.1 s; had it run on, 0.25 s would have ended it at scale 1.
  Run(rig, 1, 0);
  Run(rig, 1, 0.1f);
  EXPECT_NEAR(rig.Scale(), 1.2f, 1e-5f) << "a second cue restarts the pop from its beginning";
}

TEST_F(RigTest, ShakeSwingsBothWaysDyingAwayAndEndsUpright) {
  // The angle is a sine of two full swings that fades in a straight line to zero over the second.
  // At 0.125 s that is 20 * 1 * 0.875 = 17.5 degrees, at 0.375 s it is 20 * -1 * 0.625 = -12.5.
  ShakeRig rig(cat, RigCue::Trigger("RingBell"), {.degrees = 20, .swings = 2, .seconds = 1});
  animator->SetTrigger("RingBell");
  Run(rig, 1, 0);
  Run(rig, 1, 0.125f);  // an eighth: the first swing's top
  EXPECT_NEAR(rig.Degrees(), 20 * 0.875f, 1e-3f);
  EXPECT_NEAR(Turn(), 20 * 0.875f, 1e-2f);
  Run(rig, 1, 0.25f);  // three eighths: the other way, smaller
  EXPECT_NEAR(rig.Degrees(), -20 * 0.625f, 1e-3f);
  Run(rig, 60);
  EXPECT_FALSE(rig.Shaking());
  EXPECT_NEAR(Turn(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(rig.Degrees(), 0);
}

// ---- sit and wave ----

TEST_F(RigTest, SitSlidesOntoTheSeatAndBackUp) {
  SitRig rig(cat, {.sittingBool = "Sitting", .seatedOffset = {0, -2, 0}, .seconds = 0.2f});
  animator->SetBool("Sitting", true);
  // Half of the 0.2 s gives half of the offset: 20 - 1 = 19.
  Run(rig, 1, 0.1f);
  EXPECT_NEAR(Position().y, 19, 1e-5f);
  Run(rig, 1, 0.1f);
  EXPECT_NEAR(Position().y, 18, 1e-5f);
  Run(rig, 10);
  EXPECT_NEAR(Position().y, 18, 1e-5f) << "seated: no further";
  animator->SetBool("Sitting", false);
  Run(rig, 1, 0.2f);
  EXPECT_NEAR(Position().y, 20, 1e-5f);
}

TEST_F(RigTest, WaveRocksWhileWavingAndComesBackUpright) {
  WaveRig rig(cat, {.wavingBool = "Waving", .degrees = 12, .wavesPerSecond = 1, .settleSeconds = 0.1f});
  Run(rig, 3);
  EXPECT_FLOAT_EQ(Turn(), 0);
  animator->SetBool("Waving", true);
  Run(rig, 1, 0.25f);
  EXPECT_NEAR(Turn(), 12, 1e-2f);
  // Together with the 0.25 s before, this is three quarters of a wave, the full lean to the other
  // side.
  Run(rig, 1, 0.5f);
  EXPECT_NEAR(Turn(), -12, 1e-2f);
  animator->SetBool("Waving", false);
  Run(rig, 1, 0.05f);
  EXPECT_NEAR(rig.Degrees(), -6, 1e-3f) << "half of a full lean in half the settling time";
  Run(rig, 1, 0.05f);
  EXPECT_FLOAT_EQ(rig.Degrees(), 0);
  EXPECT_NEAR(Turn(), 0, 1e-2f);
}

// ---- combining ----

TEST_F(RigTest, RigsOnOneObjectAddUpAndLeaveOtherWritersTheirSay) {
  // With zero seconds the sit is complete in its first frame, even one in which no time passes.
  AddRig<SitRig>(*animator, cat, SitRig::Settings{.seatedOffset = {0, -2, 0}, .seconds = 0});
  BobRig* bob = AddRig<BobRig>(*animator, cat, BobRig::Settings{.height = 1, .hopsPerSecond = 1});
  animator->SetBool("Sitting", true);
  animator->SetBool("Moving", true);
  animator->Rig()->Animate(*animator, 0);  // seated at once; no time yet, so no hop
  EXPECT_NEAR(Position().y, 18, 1e-5f);
  // Only the bob moves on here. Half of its one-second hop adds 1 to the seated 18.
  bob->Animate(*animator, 0.5f);  // the top of a hop, on top of the seat
  EXPECT_NEAR(Position().y, 19, 1e-5f);
  cat->transform.localPosition.x = 50;  // the mover carries the cat on meanwhile
  // The mover's y is now 24, which still holds -2 from the seat and +1 from the hop. Taking both
  // back gives 24 + 2 - 1 = 25, the old 20 plus the mover's 5; a rig that restored a remembered
  // position would lose the 5.
  cat->transform.localPosition.y += 5;
  animator->SetBool("Sitting", false);
  animator->SetBool("Moving", false);
  for (int i = 0; i < 30; ++i) animator->Rig()->Animate(*animator, kFrame);
  EXPECT_NEAR(Position().x, 50, 1e-5f);
  EXPECT_NEAR(Position().y, 25, 1e-4f) << "the rigs take back only what they added";
}

TEST_F(RigTest, AddRigRefusesAnAnimatorWhoseRigWasSetDirectly) {
  struct Own : engine::AnimationRig {
    void Animate(engine::Animator&, float) override {}
  };
  // SetRig takes ownership, so the pointer for the later comparison is read back from the
  // animator.
  animator->SetRig(std::make_unique<Own>());
  engine::AnimationRig* before = animator->Rig();
  // A refusal returns null and keeps the existing rig, so callers have to expect null.
  EXPECT_EQ(AddRig<PopRig>(*animator, cat, RigCue::Trigger("Tapped"), PopRig::Settings{}), nullptr);
  EXPECT_EQ(animator->Rig(), before);
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0],
            "AddRig: Cat's animator already has a rig of its own; the new rig is not added");
}

TEST_F(RigTest, ARigWhoseObjectIsGoneDoesNothing) {
  engine::GameObject* arm = world.CreateGameObject("Arm", &cat->transform);
  WaveRig rig(arm, {});
  // Waving is on, so the rig would have work to do if its arm were still there.
  animator->SetBool("Waving", true);
  world.Destroy(arm);
  // The arm is gone after this frame while the rig, a local, lives on; it has to notice that by
  // itself.
  engine::FixedStepDriver(world).Step();
  Run(rig, 10);
  EXPECT_EQ(Position(), Vector3(10, 20, 0));
}

}  // namespace
}  // namespace cafe
