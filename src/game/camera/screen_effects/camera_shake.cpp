#include "game/camera/screen_effects/camera_shake.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "game/audio/sound_manager.h"

namespace game {

namespace {
// What is left of the intensity after float steps counts as none, so that 0.3 in steps of
// 0.02 takes exactly 15 frames.
constexpr float kSpent = 1e-6f;
}  // namespace

void JitterPose(engine::SceneObject& target, engine::Vec3 pos, engine::Quat rot, float intensity,
                float wide) {
  const engine::Vec3 j = engine::random::InsideUnitSphere() * intensity;
  auto r = [&] { return engine::random::Range(-intensity, intensity) * wide; };
  const float x = rot.x + r(), y = rot.y + r(), z = rot.z + r(), w = rot.w + r();
  target.SetPositionAndRotation(pos + j, engine::Quat(x, y, z, w).Normalized());
}

void CameraShake::Describe() {
  engine::Register<CameraShake>("CameraShake")
      .Base<engine::Component>()
      .Field("sound", &CameraShake::sound)
      .Field("shakeDecay", &CameraShake::shakeDecay)
      .Field("shakeIntensity", &CameraShake::shakeIntensity)
      .Field("wide", &CameraShake::wide)
      .Field("Target", &CameraShake::Target)
      .Field("timeShake", &CameraShake::timeShake)
      .Field("timeRate", &CameraShake::timeRate)
      .Field("auto", &CameraShake::auto_)
      .Method("DoShake", &CameraShake::DoShake)
      .Method("DoShakeManually", &CameraShake::DoShakeManually)
      .Method("StopShake", &CameraShake::StopShake);
}

// The settings are copied; a copy starts still and without a view effect of its own.
CameraShake::CameraShake(const CameraShake& o)
    : Component(o),
      sound(o.sound),
      shakeDecay(o.shakeDecay),
      shakeIntensity(o.shakeIntensity),
      wide(o.wide),
      Target(o.Target),
      timeShake(o.timeShake),
      timeRate(o.timeRate),
      auto_(o.auto_) {}

void CameraShake::OnCreate() {
  if (!Target) Target = Owner();
  Shaking = false;
}

void CameraShake::OnStart() {
  isWorking = true;
  if (auto_) InvokeRepeating("DoShake", timeShake, timeRate);
}

void CameraShake::OnDisable() {
  isWorking = false;
  CancelInvoke();
  UnwatchView();
}

void CameraShake::OnRemove() {
  UnwatchView();
}

void CameraShake::DoShake() {
  isWorking = true;
  engine::SceneObject* t = Target.Get();
  if (!t) return;
  SoundManager::PlaySfx(sound);
  // A shake started during another one starts from the pose it found, jitter included.
  OriginalPos = t->Position();
  OriginalRot = t->Rotation();
  ShakeDecay = shakeDecay;
  ShakeIntensity = shakeIntensity;
  Shaking = true;
  WatchView();
}

void CameraShake::DoShakeManually() {
  DoShakeCustom(timeShake, timeRate);
}

void CameraShake::DoShakeCustom(float first, float rate) {
  CancelInvoke();
  InvokeRepeating("DoShake", first, rate);
}

void CameraShake::StopShake() {
  isWorking = false;
  CancelInvoke();
}

void CameraShake::OnLateUpdate() {
  if (ShakeIntensity <= 0) return;
  engine::SceneObject* t = Target.Get();
  if (!t) {
    ShakeIntensity = 0;
    EndShake();
    return;
  }
  JitterPose(*t, OriginalPos, OriginalRot, ShakeIntensity, wide);
  ShakeIntensity -= ShakeDecay;
  if (ShakeIntensity <= kSpent) {
    ShakeIntensity = 0;
    // The last jitter would otherwise stay: the camera would rest off its place and tilted.
    t->SetPositionAndRotation(OriginalPos, OriginalRot);
    EndShake();
  }
}

void CameraShake::EndShake() {
  Shaking = false;
  UnwatchView();
}

void CameraShake::WatchView() {
  if (viewEffect_) return;
  engine::Ref<CameraShake> self = this;
  viewEffect_ = engine::screen_effects::Add([self](engine::ScreenEffectState& s) {
    const CameraShake* me = self.Get();
    const engine::SceneObject* t = me ? me->Target.Get() : nullptr;
    if (!t || !t->GetComponent<engine::Camera>()) return;
    // The view turns with the camera: the image the opposite way round.
    float turn = t->Rotation().EulerAngles().z;
    if (turn > 180) turn -= 360;
    s.angle -= turn;
  });
}

void CameraShake::UnwatchView() {
  if (!viewEffect_) return;
  engine::screen_effects::Remove(viewEffect_);
  viewEffect_ = 0;
}

}  // namespace game
