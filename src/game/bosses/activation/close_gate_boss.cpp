/*
 * Moves a gate between two marker objects once, when the player enters the trigger. The entry
 * checks the shared gate state, puts the gate at its starting marker and sets moving; OnUpdate
 * then carries it along the straight line. On arrival the trigger box is disabled, the shake ended
 * and the component removed.
 */
#include "game/bosses/activation/close_gate_boss.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/activation/close_gate_boss_state.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/camera_play_shake.h"
#include "game/player/player.h"

namespace game {

using engine::Vec3;

void CloseGateBoss::OnTriggerEnter(engine::Collider& other) {
  if (isWorked || !other.Owner()->GetComponent<Player>()) return;
  CloseGateBossState* state = ownerGate.Get();
  if (!state) return;
  const bool closes = openType == OPENDIR::UpToDown;
  // A gate already in the wanted state is left alone, and isWorked stays false, so a later entry
  // can still work.
  if (state->isClosed == closes) return;
  engine::SceneObject* gate = TheGate.Get();
  engine::SceneObject* start = closes ? upPos.Get() : downPos.Get();
  if (!gate || !start) return;
  gate->SetPosition(start->Position());
  moving = true;
  isWorked = true;
  movePercent = 0;
  // Recorded when the move begins, not when it ends, so other triggers sharing this state see the
  // new value at once.
  state->isClosed = closes;
  SoundManager::PlaySfx(sound);
  if (useCameraShake) shake_ = CameraPlay::EarthQuakeShake(2, 30, 2);
}

void CloseGateBoss::OnUpdate() {
  if (!moving) return;
  engine::SceneObject* gate = TheGate.Get();
  const bool closes = openType == OPENDIR::UpToDown;
  engine::SceneObject* a = closes ? upPos.Get() : downPos.Get();
  engine::SceneObject* b = closes ? downPos.Get() : upPos.Get();
  // Losing the gate or a marker ends the move for good, because isWorked stays true.
  if (!gate || !a || !b) {
    moving = false;
    return;
  }
  // Despite its name this is the distance travelled in world units: speed 5 over a 0.02 s frame
  // adds 0.1.
  movePercent += movingSpeed * engine::time::Delta();
  const Vec3 from = a->Position(), to = b->Position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Markers at the same spot give a length of 0 and count as arrived, which keeps the division
  // below from running. From (0, 6) to (0, 2) the length is 4, and a distance of 1 puts the gate
  // at (0, 5).
  const bool arrived = movePercent >= len;
  if (arrived)
    gate->SetPosition({to.x, to.y, 0});
  else
    gate->SetPosition({from.x + dx / len * movePercent, from.y + dy / len * movePercent, 0});
  if (!arrived) return;
  moving = false;
  if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (useCameraShake) {
    // If the handle from the start of the move is empty, the first shake found is ended instead.
    CameraPlay_Shake* s = shake_.Get();
    if (!s) s = engine::FindFirst<CameraPlay_Shake>();
    if (s) s->ForceDestroy();
  }
  // Kept last, since no member may be used once the component is removed.
  Owner()->RemoveComponent(this);
}

void CloseGateBoss::Describe() {
  engine::RegisterEnum<OPENDIR>("OPENDIR", {{"UpToDown", 0}, {"DownToUp", 1}});
  engine::Register<CloseGateBoss>("CloseGateBoss")
      .Base<engine::Component>()
      .Field("ownerGate", &CloseGateBoss::ownerGate)
      .Field("openType", &CloseGateBoss::openType)
      .Field("TheGate", &CloseGateBoss::TheGate)
      .Field("sound", &CloseGateBoss::sound)
      .Field("upPos", &CloseGateBoss::upPos)
      .Field("downPos", &CloseGateBoss::downPos)
      .Field("movingSpeed", &CloseGateBoss::movingSpeed)
      .Field("useCameraShake", &CloseGateBoss::useCameraShake)
      .Field("movePercent", &CloseGateBoss::movePercent)
      .Field("isWorked", &CloseGateBoss::isWorked);
}

}  // namespace game
