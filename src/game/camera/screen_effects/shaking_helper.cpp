/*
 * Jitters a target about a stored pose, one step per late update, until the intensity is spent.
 * DoShake stores the pose and the running values; OnLateUpdate uses them up through JitterPose,
 * then refills them for a loop or puts the pose back. A ShakeIntensity above 0 keeps a run going,
 * while Shaking only decides whether DoShake accepts a call.
 */
#include "game/camera/screen_effects/shaking_helper.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/camera/screen_effects/camera_shake.h"

namespace game {

void ShakingHelper::Describe() {
  engine::Register<ShakingHelper>("ShakingHelper")
      .Base<engine::Component>()
      .Field("playOnStart", &ShakingHelper::playOnStart)
      .Field("sound", &ShakingHelper::sound)
      .Field("shakeDecay", &ShakingHelper::shakeDecay)
      .Field("shakeIntensity", &ShakingHelper::shakeIntensity)
      .Field("wide", &ShakingHelper::wide)
      .Field("Target", &ShakingHelper::Target)
      .Method("DoShake", &ShakingHelper::DoShake)
      .Method("StopShake", &ShakingHelper::StopShake);
}

void ShakingHelper::OnCreate() {
  if (!Target) Target = Owner();
}

void ShakingHelper::OnStart() {
  if (playOnStart) DoShake(false);
}

void ShakingHelper::OnDisable() {
  Shaking = false;
  isLoop = false;
}

void ShakingHelper::DoShake(bool loop) {
  // A call refused here changes nothing, not even isLoop.
  if (Shaking) return;
  engine::SceneObject* t = Target.Get();
  if (!t) return;
  isLoop = loop;
  SoundManager::PlaySfx(sound);
  // A run still decaying after StopShake shakes about the pose it started from.
  if (ShakeIntensity <= 0) {
    OriginalPos = t->Position();
    OriginalRot = t->Rotation();
  }
  ShakeDecay = shakeDecay;
  ShakeIntensity = shakeIntensity;
  Shaking = true;
}

void ShakingHelper::StopShake() {
  // ShakeIntensity is left alone so that OnLateUpdate can finish the run, and a new DoShake is
  // accepted meanwhile.
  Shaking = false;
  isLoop = false;
}

void ShakingHelper::OnLateUpdate() {
  if (ShakeIntensity <= 0) return;
  engine::SceneObject* t = Target.Get();
  if (!t) {
    ShakeIntensity = 0;
    Shaking = false;
    return;
  }
  JitterPose(*t, OriginalPos, OriginalRot, ShakeIntensity, wide);
  ShakeIntensity -= ShakeDecay;
  // The margin absorbs rounding: 0.2 in steps of 0.02 ends after 10 frames even if a sliver above
  // 0 is left.
  if (ShakeIntensity > 1e-6f) return;
  if (isLoop) {
    // Each round refills from the settings, so changes to them count from the next round. The
    // stored pose is kept, so rounds do not drift.
    ShakeIntensity = shakeIntensity;
    ShakeDecay = shakeDecay;
    return;
  }
  ShakeIntensity = 0;
  Shaking = false;
  // Back to where it stood, not left at the last jitter.
  t->SetPositionAndRotation(OriginalPos, OriginalRot);
}

}  // namespace game
