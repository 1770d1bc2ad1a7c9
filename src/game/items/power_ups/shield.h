// The active shield: a bubble that follows the player and takes its hits. It ends when its
// time runs out, its hits are used up or the player dies; at most one exists at a time.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class Shield : public engine::Component, public ICanTakeDamage, public IShield {
 public:
  static inline engine::Ref<Shield> Instance;

  float time = 0;  // seconds the shield lasts
  int hits = 0;    // hits it still takes
  std::shared_ptr<engine::AudioClip> soundHit;
  std::shared_ptr<engine::AudioClip> soundUsing;  // looped while the shield is on
  engine::ObjectRef hitFX;                        // template made beside the shield per hit
  engine::Vec2 followOffset{0, 0.3f};
  engine::ObjectRef Effect1, Effect2, Effect3;  // the three looks (Effect2 carries particles)
  int pick = 1;                                 // the look shown, 1 to 3

  static void Describe();
  // A shield of the scene that is not a template (even one created this frame).
  static bool Exists();
  // A copy of `shieldTemplate` at `by`'s position, set up with Init. Without a template (or one
  // that carries no Shield) logs "Place the Shield in" + `by`'s name and returns null.
  static Shield* Spawn(const engine::ObjectRef& shieldTemplate, const engine::SceneObject& by,
                       float time, int hits, const engine::ObjectRef& hitFX, int effect);

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDisable() override;

  // Lasts `time` seconds and `hits` hits, showing look `effect`.
  void Init(float time, int hits, engine::ObjectRef hitFX, int effect);
  // One hit taken for the player; the last one ends the shield. An object carrying
  // ShieldCanKillObj is switched off by it.
  void Hit(engine::SceneObject* obj) override;
  // Ends the shield at once.
  void StopShield() override;
  // Hits on the bubble itself do nothing: it only stands in for the player.
  void TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) override {}

 private:
  engine::Routine StopCo(float delay);
  void ShowLooks();
  bool started_ = false;
};

}  // namespace game
