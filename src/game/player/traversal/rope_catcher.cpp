/*
 * Moves a handle along a straight line from beginPos to targetPoint, with the player parented to a
 * point that travels with it. OnUpdate checks reach around the handle and publishes this rope as
 * RopeUI's CurrentRope, then advances a running ride. CatchTheRope starts the ride, and Ride ends
 * it by releasing the player and setting isFinishTheDestination. That flag blocks further catches
 * until IOnRespawn resets the handle, the distance and the flags.
 */
#include "game/player/traversal/rope_catcher.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"
#include "game/player/traversal/rope_ui.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void RopeCatcher::OnStart() {
  if (engine::SceneObject* d = dot.Get()) {
    dotOripos = d->LocalPosition();
    // The handle need not sit exactly on beginPos. Its starting offset is kept for the whole ride
    // so that it doesn't jump on the first step.
    if (engine::SceneObject* b = beginPos.Get())
      offsetBeginWithDot = d->Position().xy() - b->Position().xy();
  }
  if (!lineRend) lineRend = GetComponent<engine::LineRenderer>();
  DrawLine();
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

void RopeCatcher::DrawLine() {
  engine::LineRenderer* line = lineRend.Get();
  engine::SceneObject* target = targetPoint.Get();
  if (!line || !target) return;
  line->useWorldSpace = true;
  line->SetPositionCount(2);
  line->SetPosition(0, Owner()->Position());
  line->SetPosition(1, target->Position());
}

void RopeCatcher::OnUpdate() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  engine::SceneObject* d = dot.Get();
  RopeUI* ui = RopeUI::instance.Get();
  isInZone = d && engine::physics::OverlapCircle(d->Position().xy(), radius, playerLayer);
  // CurrentRope is shared by the ropes, so a rope out of reach clears it only if it still points
  // to itself; otherwise it would erase the entry of another rope in reach.
  if (ui) {
    if (isInZone)
      ui->CurrentRope = this;
    else if (ui->CurrentRope.Get() == this)
      ui->CurrentRope = nullptr;
  }
  if (isWorking) Ride();
}

void RopeCatcher::CatchTheRope() {
  if (isFinishTheDestination || isWorking) return;
  GameManager* gm = GameManager::Instance.Get();
  Player* p = gm ? gm->Player.Get() : nullptr;
  engine::SceneObject* hang = end.Get();
  if (!p || !hang) return;
  p->isHaningRope = true;
  p->ropePoint = hang;
  // Parenting carries the player along with the handle, so Ride has to move only `dot`. The zero
  // local position puts the player's origin on the hang point.
  p->Owner()->SetParent(hang, true);
  p->Owner()->SetLocalPosition({0, 0, 0});
  isWorking = true;
  SoundManager::PlaySfx(hangingRopeSound);
  if (engine::LineRenderer* line = lineRend.Get()) line->SetEnabled(true);
}

// Advances by distance, not by a fraction, despite the name targetPercent. With a path from (0, 0)
// to (20, 0), a speed of 10 and 0.5 seconds elapsed, the handle is at (5, 0) plus its offset.
void RopeCatcher::Ride() {
  engine::SceneObject* d = dot.Get();
  engine::SceneObject* b = beginPos.Get();
  engine::SceneObject* t = targetPoint.Get();
  if (!d || !b || !t) {
    isWorking = false;
    return;
  }
  targetPercent += movingHangingSpeed * engine::time::Delta();
  const Vec2 from = b->Position().xy();
  const Vec2 to = t->Position().xy();
  const Vec2 path = to - from;
  const float length = path.Length();
  // Capped at the path length so that a long frame cannot overshoot the end, which also lets the
  // arrival test below succeed.
  const float along = std::min(targetPercent, length);
  // A path of zero length would divide by zero; the handle is put at the target instead and the
  // ride finishes in the same frame.
  const Vec2 at = (length > 0 ? from + path * (along / length) : to) + offsetBeginWithDot;
  d->SetPosition({at.x, at.y, 0});
  if ((at - (to + offsetBeginWithDot)).Length() <= 0.02f) {
    GameManager* gm = GameManager::Instance.Get();
    if (Player* p = gm ? gm->Player.Get() : nullptr) p->ExitTheRope();
    if (RopeUI* ui = RopeUI::instance.Get()) ui->ExitRope();
    isWorking = false;
    isFinishTheDestination = true;
  }
}

// Halts the handle where it is; IOnRespawn puts it back.
void RopeCatcher::IGameOver() {
  Stop();
}

void RopeCatcher::IOnRespawn() {
  isFinishTheDestination = false;
  isWorking = false;
  // dotOripos is a local position, so the handle returns to its place relative to its parent.
  if (engine::SceneObject* d = dot.Get()) d->SetLocalPosition(dotOripos);
  targetPercent = 0;
}

void RopeCatcher::Describe() {
  engine::Register<RopeCatcher>("RopeCatcher")
      .Base<engine::Component>()
      .Field("radius", &RopeCatcher::radius)
      .Field("playerLayer", &RopeCatcher::playerLayer)
      .Field("hangingRopeSound", &RopeCatcher::hangingRopeSound)
      .Field("dot", &RopeCatcher::dot)
      .Field("end", &RopeCatcher::end)
      .Field("beginPos", &RopeCatcher::beginPos)
      .Field("targetPoint", &RopeCatcher::targetPoint)
      .Field("movingHangingSpeed", &RopeCatcher::movingHangingSpeed)
      .Field("lineRend", &RopeCatcher::lineRend)
      .Field("workingAngle", &RopeCatcher::workingAngle)
      .Field("speed", &RopeCatcher::speed)
      .Field("offset", &RopeCatcher::offset)
      .Method("CatchTheRope", &RopeCatcher::CatchTheRope)
      .Method("Stop", &RopeCatcher::Stop);
}

}  // namespace game
