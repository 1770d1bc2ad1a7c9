/*
 * Counts a lifetime down each frame while an optional looped sound plays on an audio source added
 * at the start. When time runs out, a fade and a delayed removal are started together, and a flag
 * keeps later frames from starting them again.
 */
#include "game/bosses/first_boss/boss_attack_fx.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "game/core/global_value.h"
#include "game/util/mm_fade.h"

namespace game {

void BossAttackFx::OnStart() {
  if (!sound) return;
  engine::AudioSource* src = Owner()->AddComponent<engine::AudioSource>();
  godAudioSource = src;
  src->clip = sound;
  src->loop = true;
  src->volume = GlobalValue::isSound ? 1.0f : 0.0f;
  src->Play();
}

void BossAttackFx::OnUpdate() {
  if (fading_) return;
  time -= engine::time::Delta();
  if (time > 0) return;
  fading_ = true;
  if (engine::SpriteRenderer* r = GetComponent<engine::SpriteRenderer>())
    StartRoutine(MMFade::FadeSprite(r, 1, {1, 1, 1, 0}));
  // The delay matches the one-second fade, and removal does not depend on it: an effect without a
  // sprite goes too.
  Invoke("Disappear", 1);
}

void BossAttackFx::Disappear() {
  engine::Remove(Owner());
}

void BossAttackFx::Describe() {
  engine::Register<BossAttackFx>("BossAttackFx")
      .Base<engine::Component>()
      .Field("time", &BossAttackFx::time)
      .Field("sound", &BossAttackFx::sound)
      .Method("Disappear", &BossAttackFx::Disappear);
}

}  // namespace game
