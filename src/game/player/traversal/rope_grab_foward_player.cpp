/*
 * Runs the grappling rope from the choice of a hook point to the final push. Hook points call
 * SetRope and UnSetRope every frame, which keeps currentRopeInRange on the nearest point ahead,
 * and OnUpdate draws the aiming line to it. GrabRopeAction starts a routine that first flies the
 * hook out and then pulls the player, one step per frame. While it runs, isWorking freezes the
 * choice, hides the aiming line and refuses a second grab.
 */
#include "game/player/traversal/rope_grab_foward_player.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"
#include "game/player/traversal/rope_grab_foward.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr int kRopePoints = 8;
// Distance to the target at which the hook's flight and the player's pull count as finished.
constexpr float kArrive = 0.05f;  // units
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

// The player keeps an inactive copy of itself for respawns: the rope of the player in play is
// the one enabled and updating, never the copy made after it.
void RopeGrabFowardPlayer::OnEnable() {
  Instance = this;
}

void RopeGrabFowardPlayer::OnStart() {
  // The hook is created once and reused by each grab, so it is instantiated only while ropeHook is
  // empty.
  if (!ropeHook)
    if (engine::SceneObject* tpl = hook.Get()) {
      ropeHook = engine::Engine::Get().Instantiate(*tpl);
      ropeHook->SetActive(false);
    }
  if (engine::LineRenderer* l = lineRen.Get()) {
    l->useWorldSpace = true;
    l->SetPositionCount(kRopePoints);
    l->SetEnabled(false);
  }
  if (engine::LineRenderer* l = lineRenDetect.Get()) {
    l->useWorldSpace = true;
    l->SetPositionCount(2);
    l->SetEnabled(false);
  }
}

Player* RopeGrabFowardPlayer::OwnPlayer() const {
  return GetComponentInParent<Player>();
}

Vec3 RopeGrabFowardPlayer::StartPoint() const {
  const engine::SceneObject* hand = startRopePoint.Get();
  Vec3 p = hand ? hand->Position() : Owner()->Position();
  p.z = 0;
  return p;
}

void RopeGrabFowardPlayer::OnUpdate() {
  // Takes Instance back if another copy's OnEnable has claimed it since.
  if (Instance.Get() != this) Instance = this;
  engine::LineRenderer* aim = lineRenDetect.Get();
  if (!aim) return;
  RopeGrabFoward* target = currentRopeInRange.Get();
  const bool show = target && !isWorking;
  if (show) {
    aim->SetPosition(0, StartPoint());
    Vec3 t = target->Owner()->Position();
    aim->SetPosition(1, {t.x, t.y, 0});
  }
  if (aim->Component::Enabled() != show) aim->SetEnabled(show);
}

// Points repeat their offer every frame, so a player who turns round loses the chosen point at its
// next offer. A point at exactly the player's x counts as ahead for both directions.
void RopeGrabFowardPlayer::SetRope(RopeGrabFoward* rope) {
  if (isWorking || !rope) return;
  const Player* p = OwnPlayer();
  const Vec2 me = Owner()->Position().xy();
  const Vec2 at = rope->Owner()->Position().xy();
  const bool facingRight = p ? p->isFacingRight() : Owner()->LocalScale().x > 0;
  if ((facingRight && at.x < me.x) || (!facingRight && at.x > me.x)) {
    UnSetRope(rope);
    return;
  }
  RopeGrabFoward* chosen = currentRopeInRange.Get();
  // The strict comparison keeps the current choice when two points are equally far.
  if (!chosen || (at - me).Length() < (chosen->Owner()->Position().xy() - me).Length())
    currentRopeInRange = rope;
}

void RopeGrabFowardPlayer::UnSetRope(RopeGrabFoward* rope) {
  if (!isWorking && currentRopeInRange.Get() == rope) currentRopeInRange = nullptr;
}

bool RopeGrabFowardPlayer::isAvailable() const {
  return currentRopeInRange && !isWorking;
}

void RopeGrabFowardPlayer::GrabRopeAction() {
  if (isWorking) return;
  if (!currentRopeInRange) {
    engine::log::Error("currentRopeInRange NULL");
    return;
  }
  StartRoutine(GrabRopeActionCo());
}

// Slack runs from 1 for a hook just thrown to 0 for a taut rope, and scales the sag with the
// rope's length. A 10-unit rope at slack 1 has a sag of 1.5.
void RopeGrabFowardPlayer::DrawRope(Vec3 from, Vec3 to, float slack) {
  engine::LineRenderer* line = lineRen.Get();
  if (!line) return;
  if (line->PositionCount() != kRopePoints) line->SetPositionCount(kRopePoints);
  // A rope still flying hangs in a shallow curve; a taut one is straight.
  const float sag = slack * 0.15f * Vec2{to.x - from.x, to.y - from.y}.Length();
  for (int i = 0; i < kRopePoints; ++i) {
    const float t = static_cast<float>(i) / (kRopePoints - 1);
    Vec3 p = from + (to - from) * t;
    // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope stays attached to
    // hand and hook while its middle hangs lowest.
    p.y -= sag * 4 * t * (1 - t);
    p.z = 0;
    line->SetPosition(i, p);
  }
}

engine::Routine RopeGrabFowardPlayer::GrabRopeActionCo() {
  Player* p = OwnPlayer();
  RopeGrabFoward* point = currentRopeInRange.Get();
  // Leaves before any flag is set, so there is nothing to undo.
  if (!p || !point) co_return;
  // The grab lasts many frames, so the point is held by reference and looked up again before it is
  // marked as used.
  engine::Ref<RopeGrabFoward> pointRef = point;
  p->AnimSetTrigger("throwRope");
  isWorking = true;
  SoundManager::PlaySfx(throwSound);
  // Taken once: the hook and the pull both head for this spot, even if the point moves later.
  Vec3 target = point->Owner()->Position();
  target.z = 0;
  engine::SceneObject* h = ropeHook.Get();
  const Vec3 start = StartPoint();
  if (h) {
    h->SetActive(true);
    h->SetPosition(start);
    const Vec3 me = Owner()->Position();
    h->SetEulerAngles({0, 0, std::atan2(target.y - me.y, target.x - me.x) * kRadToDeg});
    if (auto* a = h->GetComponentInChildren<engine::Animator>()) a->SetBool("grab", false);
  }
  // Both flags stay switched for the throw and the pull, and are restored together after the
  // second loop.
  p->isPlaying = false;
  p->isRoping = true;
  if (engine::LineRenderer* line = lineRen.Get()) line->SetEnabled(true);

  // The hook flies out.
  float travel = 0;
  Vec3 hookAt = start;
  const float throwLength = Vec2{target.x - start.x, target.y - start.y}.Length();
  while (Vec2{target.x - hookAt.x, target.y - hookAt.y}.Length() > kArrive) {
    travel += moveSpeed * engine::time::Delta();
    // The cap makes the last step land on the target instead of passing it. At 20 units/s and 0.02
    // seconds per frame, the hook gains 0.4 units a step.
    const float along = std::min(travel, throwLength);
    // The hand is read again each frame so the drawn rope follows it, while the hook's own path
    // keeps the start from the moment of the throw.
    const Vec3 from = StartPoint();
    const Vec3 dir = throwLength > 0 ? (target - start) * (1.0f / throwLength) : Vec3{};
    hookAt = start + dir * along;
    hookAt.z = 0;
    if (h) h->SetPosition(hookAt);
    DrawRope(from, hookAt, throwLength > 0 ? 1 - along / throwLength : 0);
    co_await engine::NextFrame();
  }

  // Hooked: the player is pulled along the rope. Solid ground on the way stops the pull where
  // it is, so the rope never drags the player through a wall.
  p->AnimSetBool("isHodingRope", true);
  if (h)
    if (auto* a = h->GetComponentInChildren<engine::Animator>()) a->SetBool("grab", true);
  SoundManager::PlaySfx(hookGrabPointSound);
  // The pull is measured from the player's origin, not from the hand, since it is the origin that
  // must reach the target.
  const Vec3 pullFrom = p->Owner()->Position();
  const Vec3 pull{target.x - pullFrom.x, target.y - pullFrom.y, 0};
  const float pullLength = Vec2{pull.x, pull.y}.Length();
  const Vec3 dir = pullLength > 0 ? pull * (1.0f / pullLength) : Vec3{};
  travel = 0;
  while (Vec2{target.x - p->Owner()->Position().x, target.y - p->Owner()->Position().y}.Length() >
         kArrive) {
    travel += moveSpeed * engine::time::Delta();
    // Computed from the start of the pull, not from the current position, so distance lost to a
    // partial move is added to the next step.
    const Vec3 wanted = pullFrom + dir * std::min(travel, pullLength);
    Vec3 now = p->Owner()->Position();
    const Vec3 step{wanted.x - now.x, wanted.y - now.y, 0};
    Controller2D* c = p->controller.Get();
    // With the controller handling physics, Move can stop the step at obstacles; otherwise the
    // position is set directly, keeping the player's own z.
    if (c && c->HandlePhysic) {
      c->Move(step, Vec2{}, false, false);
      const Vec3 after = p->Owner()->Position();
      const float moved = Vec2{after.x - now.x, after.y - now.y}.Length();
      // Less than half of the wanted step counts as blocked: for a step of 0.4 units, moving 0.15
      // ends the pull and moving 0.25 lets it go on. A step of zero does not count, as the
      // comparison is strict.
      if (moved < 0.5f * Vec2{step.x, step.y}.Length()) break;  // blocked
    } else {
      p->Owner()->SetPosition({wanted.x, wanted.y, now.z});
    }
    DrawRope(StartPoint(), target, 0);
    co_await engine::NextFrame();
  }

  if (engine::LineRenderer* line = lineRen.Get()) line->SetEnabled(false);
  if (h) h->SetActive(false);
  p->isPlaying = true;
  p->isRoping = false;
  // Pushes along the pull direction, after a blocked pull too. With a direction of (0.6, 0.8) and
  // a force of 15 this gives (9, 12); a pull of zero length gives no push.
  p->SetForce(dir.x * pushForceWhenReached, dir.y * pushForceWhenReached);
  if (RopeGrabFoward* used = pointRef.Get()) used->Used();
  // The used point stops updating its offer while it rests, so it would not withdraw itself. The
  // choice must be cleared here, or the same point could be grabbed again during its cool-down.
  currentRopeInRange = nullptr;
  isWorking = false;
  p->AnimSetBool("isHodingRope", false);
}

void RopeGrabFowardPlayer::Describe() {
  engine::Register<RopeGrabFowardPlayer>("RopeGrabFowardPlayer")
      .Base<engine::Component>()
      .Field("lineRen", &RopeGrabFowardPlayer::lineRen)
      .Field("lineRenDetect", &RopeGrabFowardPlayer::lineRenDetect)
      .Field("startRopePoint", &RopeGrabFowardPlayer::startRopePoint)
      .Field("moveSpeed", &RopeGrabFowardPlayer::moveSpeed)
      .Field("pushForceWhenReached", &RopeGrabFowardPlayer::pushForceWhenReached)
      .Field("throwSound", &RopeGrabFowardPlayer::throwSound)
      .Field("hookGrabPointSound", &RopeGrabFowardPlayer::hookGrabPointSound)
      .Field("hook", &RopeGrabFowardPlayer::hook)
      .Method("GrabRopeAction", &RopeGrabFowardPlayer::GrabRopeAction);
}

}  // namespace game
