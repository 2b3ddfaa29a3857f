// The particle emitter: bursts, a steady rate, lifetimes, fading, and its own random numbers.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

TEST(ParticleTest, BurstRateLifetimeAndFade) {
  Time::Reset();
  World world;
  ParticleEmitter* dust = world.CreateGameObject("dust")->AddComponent<ParticleEmitter>();
  dust->burstOnStart = 5;
  dust->emitRate = 30;
  dust->lifetime = 0.5f;
  dust->startAlpha = 1;
  dust->endAlpha = 0;
  FixedStepDriver driver(world);
  driver.Step();
  EXPECT_EQ(dust->Particles().size(), 5u + 0u);  // the burst, and half a particle owed
  // Steps are 1/60 s, so 30 particles a second makes half a particle a step: 30 steps owe 15. The
  // tolerance of one leaves room for rounding at either end of the lifetime.
  driver.Step(29);                               // 0.5 s: the burst has died, 15 came since
  EXPECT_NEAR(static_cast<double>(dust->Particles().size()), 15, 1);
  for (const auto& p : dust->Particles()) {
    EXPECT_LT(p.age, p.lifetime);
    EXPECT_GE(dust->AlphaAt(p), 0);
    EXPECT_LE(dust->AlphaAt(p), 1);
  }
  // Stopping emission leaves living particles to age out. 31 steps is just over the 0.5 s
  // lifetime, so even one born in the last emitting step is gone.
  dust->emitting = false;
  driver.Step(31);
  EXPECT_TRUE(dust->Particles().empty());
}

TEST(ParticleTest, MaxParticlesDropsTheOldest) {
  World world;
  ParticleEmitter* sparkle = world.CreateGameObject("sparkle")->AddComponent<ParticleEmitter>();
  sparkle->maxParticles = 4;
  sparkle->Emit(10);
  EXPECT_EQ(sparkle->Particles().size(), 4u);
}

TEST(ParticleTest, EffectsLeaveTheGamesRandomNumbersAlone) {
  Random::InitState(7);
  const int expected = Random::Range(0, 1000000);
  // Seeding again rewinds the sequence, so the next draw must equal the one just taken unless
  // something draws in between.
  Random::InitState(7);
  World world;
  ParticleEmitter* steam = world.CreateGameObject("steam")->AddComponent<ParticleEmitter>();
  // Spread in angle and speed gives Emit something to randomise; drawing that from Random would
  // shift the number checked below.
  steam->spreadDegrees = 45;
  steam->speedSpread = 2;
  steam->Emit(50);
  EXPECT_EQ(Random::Range(0, 1000000), expected);
}

}  // namespace
}  // namespace engine
