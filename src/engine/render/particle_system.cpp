/*
 * Simulates particles on the CPU: Play starts a cycle, Simulate ages and moves the living
 * particles and then emits new ones, and Emit creates them from the current settings. Emission is
 * controlled by the playing flag, the cycle clock and a fractional emission debt, while movement
 * of living particles stops only on pause. Random values come from a generator owned by the
 * system, so the same seed and the same calls give the same particles.
 */
#include "engine/render/particle_system.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ParticleSystem::RandomUnit() {
  // xorshift32: deterministic per system, independent of the game's random stream.
  if (rng_ == 0) rng_ = seed ? seed : 1;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result stays in 0 to just below 1; using all 32
  // bits could round up to 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Autoplay happens on the first enable only; enabling again leaves the play state as it was.
  if (playOnAwake && !awoken_) Play();
  awoken_ = true;
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
}

void ParticleSystem::Play() {
  // A paused system still counts as playing, so Play resumes it without resetting the cycle or
  // repeating the burst.
  if (!playing_) {
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (emissionEnabled && burstCount > 0) Emit(burstCount);
  }
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
  if (!Owner()) return;
  const Vec3 origin = simulateInWorldSpace ? Owner()->Position() : Vec3{};
  const float baseAngle = std::atan2(direction.y, direction.x);
  // Content may ask for anything; a hard cap keeps one emitter from eating the memory.
  constexpr int kHardCap = 100000;
  const int cap = std::min(maxParticles, kHardCap);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < cap; ++i) {
    Particle p;
    const float a = baseAngle + (RandomUnit() - 0.5f) * spreadAngle * kDeg2Rad;
    const Vec3 dir{std::cos(a), std::sin(a), 0};
    // The square root spreads particles evenly over the area; a plain random radius would crowd
    // them near the centre.
    const float r = shapeRadius * std::sqrt(RandomUnit());
    p.position = origin + dir * r;
    p.velocity = dir * startSpeed;
    p.lifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  const float g = -9.81f * gravityModifier;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += g * dt;
    p.position += p.velocity * dt;
    const float t = std::min(1.0f, p.age / p.lifetime);
    p.size = startSize * (1 + (endSizeFactor - 1) * t);
  }
  // Dead particles go before emission, which frees their places under the cap; new particles are
  // first aged on the next step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  cycleTime_ += dt;
  if (emissionEnabled && rateOverTime > 0) {
    // The fraction carries over between steps: at 10 per second and dt 0.016 the debt grows by
    // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12. The upper limit also keeps
    // the conversion to int in range.
    emitDebt_ = std::min(emitDebt_ + rateOverTime * dt, 100000.0f);
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  if (cycleTime_ >= duration) {
    if (loop) {
      // Keeping the remainder preserves the cycle's timing: with duration 1, a clock of 1.05
      // continues at 0.05. The minimum divisor avoids fmod by zero.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.001f));
      if (emissionEnabled && burstCount > 0) Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Describe() {
  Register<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .Field("sprite", &ParticleSystem::sprite)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("direction", &ParticleSystem::direction)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("seed", &ParticleSystem::seed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
