/*
 * Each Update ages and moves the live particles, removes the expired ones, then emits new ones,
 * which therefore first move in the next update. Particles are appended at the back and removal
 * keeps their order, so the front holds the oldest.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float ParticleEmitter::Uniform(float low, float high) {
  // Seeded on first use from the component's serial. The low bit is forced on because xorshift
  // never leaves zero.
  if (seed_ == 0) seed_ = static_cast<uint32_t>(Serial() * 2654435761u) | 1u;
  // xorshift32: cheap, and the emitter's own
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so `unit` stays below 1.
  const float unit = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
  return low + (high - low) * unit;
}

void ParticleEmitter::Emit(int count) {
  const Vector3 origin = transform->Position();
  const float base = std::atan2(direction.y, direction.x);
  const float spread = spreadDegrees * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
    // The square root spreads births evenly over the disc; a plain draw would crowd the centre. A
    // draw of 0.25 lands at half the radius.
    const float radius = spawnRadius * std::sqrt(Uniform(0, 1));
    p.position = {origin.x + std::cos(angle) * radius, origin.y + std::sin(angle) * radius};
    const float heading = base + Uniform(-spread, spread);
    const float v = std::max(0.0f, speed + Uniform(-speedSpread, speedSpread));
    p.velocity = {std::cos(heading) * v, std::sin(heading) * v};
    p.lifetime = std::max(0.05f, lifetime + Uniform(-lifetimeSpread, lifetimeSpread));
    p.rotation = Uniform(0, 360);
    p.spin = spin * (Uniform(0, 1) < 0.5f ? -1.0f : 1.0f);
    particles_.push_back(p);
  }
  if (static_cast<int>(particles_.size()) > maxParticles) {
    // A negative limit counts as zero and drops them all.
    particles_.erase(particles_.begin(), particles_.end() - std::max(0, maxParticles));
  }
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

float ParticleEmitter::SizeAt(const Particle& p) const {
  return Lerp(startSize, endSize, p.Life());
}
float ParticleEmitter::AlphaAt(const Particle& p) const {
  return Lerp(startAlpha, endAlpha, p.Life());
}

void ParticleEmitter::Start() {
  if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleEmitter::Update() {
  const float dt = Time::deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting && emitRate > 0) {
    // At 10 a second and 0.016 s a frame, 0.16 is added each time; the seventh frame reaches 1.12,
    // emits one and keeps 0.12.
    emitCarry_ += emitRate * dt;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
  }
}

}  // namespace engine
