// God mode from a power-up: a time limit, the glow and the golden afterimage trail, and the
// enemies the player runs into.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"
#include "game/core/player_queries.h"
#include "game/player/player.h"
#include "game/util/ghost_sprites.h"

namespace game {

namespace {
constexpr float kGodKillDamage = 2147483648.0f;
constexpr float kGodHitRate = 0.5f;  // seconds between two hits on the same enemy
const engine::Color kGodGhostColor{255, 220, 94, 150};
}  // namespace

void Player::InitGodmode(int type, float useTime, float damage) {
  godmodeType = type;
  godmodeDamage = damage;
  godModeTimeLeft = std::max(0.0f, useTime);
  // A second power-up during the first renews type, damage and time but skips this block. Saving
  // again would record the golden colour and the forced trail as the player's own, and EndGodmode
  // would then restore those.
  if (!godByPowerUp_) {
    godByPowerUp_ = true;
    // Remembers whether GodMode was already on for another reason, so that the end of the power-up
    // does not switch that off.
    godContentFlag_ = GodMode;
    if (auto* ghosts = GetComponent<GhostSprites>()) {
      ghostWasOn_ = ghosts->allowGhost;
      ghostColor_ = ghosts->color;
      ghosts->color = kGodGhostColor;
      ghosts->allowGhost = true;
    }
    if (const engine::SceneObject* fx = godModeFX.Get())
      godGlow_ = engine::Engine::Get().Instantiate(*fx, Owner()->Position(),
                                                   engine::Quat::Identity(), Owner());
  }
  GodMode = true;
  // The old countdown has to stop first, or two routines would both subtract from godModeTimeLeft
  // and the time would run out twice as fast.
  StopRoutine(godmode_);
  godmode_ = StartRoutine(GodmodeCo());
}

engine::Routine Player::GodmodeCo() {
  while (godModeTimeLeft > 0) {
    GodmodeContact();
    co_await engine::NextFrame();
    godModeTimeLeft -= engine::time::Delta();
  }
  EndGodmode();
}

void Player::EndGodmode() {
  // Both the countdown and Kill call this. The flag lets the saved values be restored once per
  // power-up and makes a call without one do nothing.
  if (!godByPowerUp_) return;
  godByPowerUp_ = false;
  godModeTimeLeft = 0;
  GodMode = godContentFlag_;
  StopRoutine(godmode_);
  if (auto* ghosts = GetComponent<GhostSprites>()) {
    ghosts->color = ghostColor_;
    ghosts->allowGhost = ghostWasOn_;
  }
  if (engine::SceneObject* glow = godGlow_.Get()) engine::Engine::Get().Remove(glow);
  godGlow_ = nullptr;
}

void Player::GodmodeContact() {
  if (!isPlaying || Layers().enemy < 0) return;
  const auto* box = GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Bounds2 b = box->GetBounds();
  engine::Collider* hit =
      engine::physics::OverlapBox(b.Center(), b.Size(), 0, engine::LayerMask::Bit(Layers().enemy));
  if (!hit) return;
  const double now = engine::time::Now();
  // An enemy hit at 2.0 s can be hit again from 2.5 s on. Only the last collider is remembered, so
  // a different one is hit at once.
  if (godLastHit_.Get() == hit && now - godLastHitAt_ < kGodHitRate) return;
  auto* target = hit->Owner()->GetComponent<ICanTakeDamage>();
  // The collider may sit on a child object while the component that takes damage is on a parent.
  if (!target) target = hit->Owner()->GetComponentInParent<ICanTakeDamage>();
  if (!target) return;
  godLastHit_ = hit;
  godLastHitAt_ = now;
  // Type 0 deals the fixed killing damage; every other type deals the amount passed to
  // InitGodmode.
  target->TakeDamage(godmodeType == 0 ? kGodKillDamage : godmodeDamage, {0, 0}, Owner(),
                     Owner()->Position());
}

}  // namespace game
