// CPU particle emitter: emission on and off, bursts, gravity (its sign flips the fall), colour
// and size over life; drawn with the sprite (or a square) in the renderer's sorting layer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderers.h"

namespace engine {

struct Particle {
  Vec3 position;  // world units
  Vec3 velocity;  // world units per second
  float age = 0;
  float lifetime = 1;
  float size = 0.2f;
  float rotation = 0;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : Renderer(Type::Particles) {}
  static void Describe();
  static constexpr int kExecutionOrder = 900;
  std::shared_ptr<Sprite> sprite;  // null: a filled square
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;           // seconds of one emission cycle
  bool emissionEnabled = true;  // emission on/off (the particles alive keep flying)
  float rateOverTime = 10;      // particles per second
  int burstCount = 0;           // emitted at the start of every cycle
  int maxParticles = 200;
  float startLifetime = 1;  // seconds
  float startSpeed = 2;     // world units per second
  float startSize = 0.2f;   // world units
  float endSizeFactor = 1;  // size at the end of life ÷ start size
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float gravityModifier = 0;  // × 9.81 downwards; negative rises
  float spreadAngle = 360;    // degrees around `direction`
  Vec2 direction{0, 1};
  float shapeRadius = 0;  // particles start within this radius of the object
  bool simulateInWorldSpace = true;
  bool useUnscaledTime = false;
  uint32_t seed = 1;

  void Play();
  // Stops emitting; particles alive finish their lives unless `clear` is set.
  void Stop(bool clear = false);
  void Pause() { paused_ = true; }
  void Clear() { particles_.clear(); }
  // Emits n particles now.
  void Emit(int n);
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  void SetEmission(bool on) { emissionEnabled = on; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Advances the simulation by dt seconds (the render module calls it every frame).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float RandomUnit();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool awoken_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace engine
