// A small particle effect: dust behind a walking waiter, smoke puffs, sparkles, steam over a dish.
// Particles are born at the emitter's position (within `spawnRadius`), fly with a speed and a
// direction within `spreadDegrees` of `direction`, feel `gravity`, and fade and grow from their
// start to their end size and alpha over their lifetime. They live in world space, so a moving
// emitter leaves a trail. Simulated in the frame's update in scaled game time (the pause screen
// freezes them); drawn with the sprites by `sortingOrder`. Each emitter draws from its own small
// random sequence, so effects never change the game's random numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleEmitter : public Component {
 public:
  // what is drawn
  SpriteRef sprite;  // drawn at `startSize`..`endSize` world units across
  Color color = Color::White();
  int sortingOrder = 0;

  // emission
  bool emitting = true;    // emits `emitRate` a second while true
  float emitRate = 10;     // particles a second
  int burstOnStart = 0;    // particles emitted at once on the first frame
  int maxParticles = 200;  // the oldest beyond this are dropped
  float spawnRadius = 0;   // birth within this distance of the position

  // motion
  float lifetime = 1;        // seconds
  float lifetimeSpread = 0;  // +/- seconds
  float speed = 5;           // world units a second
  float speedSpread = 0;     // +/- units a second
  Vector2 direction{0, 1};   // the mean flight direction
  float spreadDegrees = 30;  // +/- degrees around it
  Vector2 gravity{0, 0};     // units a second squared
  float spin = 0;            // degrees a second, either way at random

  // over life (linear from start to end)
  float startSize = 2, endSize = 2;
  float startAlpha = 1, endAlpha = 0;

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, rotation = 0, spin = 0;
    float Life() const { return lifetime > 0 ? age / lifetime : 1; }  // 0 at birth, 1 at death
  };

  void Emit(int count);  // emit this many now
  void Clear();          // drop every live particle
  const std::vector<Particle>& Particles() const { return particles_; }
  float SizeAt(const Particle& p) const;
  float AlphaAt(const Particle& p) const;

  void Start() override;
  void Update() override;

 private:
  float Uniform(float low, float high);
  std::vector<Particle> particles_;
  float emitCarry_ = 0;  // fractions of a particle owed to the next frame
  uint32_t seed_ = 0;
};

}  // namespace engine
