#include "game/player/traversal/rope_swing.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = kPi / 180.0f;
}  // namespace

float RopeSwing::AngleAt(float seconds) const {
  if (period <= 0 || maxAngle <= 0) return 0;
  return maxAngle * std::sin(2 * kPi * (seconds + phase) / period);
}

void RopeSwing::OnStart() {
  if (!lineRend) lineRend = GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = lineRend.Get()) {
    line->useWorldSpace = true;
    line->SetPositionCount(2);
  }
  angle = AngleAt(clock);
  Place();
  // A swing made after play started joins in at once.
  const GameManager* gm = GameManager::Instance.Get();
  const Player* p = gm ? gm->Player.Get() : nullptr;
  if (gm && gm->State == GameState::Playing && p && p->isPlaying) isPlayStarted = true;
}

void RopeSwing::OnUpdate() {
  GameManager* gm = GameManager::Instance.Get();
  // The swing keeps to the time of play: it waits until play starts, in menus and while the
  // game is over, so every player meets it at the same point of its swing.
  if (!isStop && isPlayStarted && gm && gm->State == GameState::Playing)
    clock += engine::time::Delta();
  angle = AngleAt(clock);
  Place();
  const Player* p = gm ? gm->Player.Get() : nullptr;
  const bool held = p && p->isGrabRopePoint && point && p->ropePoint.Get() == point.Get();
  if (held && !isHeld) SoundManager::PlaySfx(grabSound);
  isHeld = held;
}

void RopeSwing::Place() {
  const engine::Vec3 pivot = Owner()->Position();
  const float a = angle * kDegToRad;
  const engine::Vec3 at{pivot.x + std::sin(a) * length, pivot.y - std::cos(a) * length, pivot.z};
  if (engine::SceneObject* p = point.Get()) p->SetPosition(at);
  // A rope carrying its point hangs taut: a straight line.
  if (engine::LineRenderer* line = lineRend.Get()) {
    line->SetPosition(0, {pivot.x, pivot.y, 0});
    line->SetPosition(1, {at.x, at.y, 0});
  }
}

void RopeSwing::Describe() {
  engine::Register<RopeSwing>("RopeSwing")
      .Base<engine::Component>()
      .Field("point", &RopeSwing::point)
      .Field("lineRend", &RopeSwing::lineRend)
      .Field("length", &RopeSwing::length)
      .Field("maxAngle", &RopeSwing::maxAngle)
      .Field("period", &RopeSwing::period)
      .Field("phase", &RopeSwing::phase)
      .Field("grabSound", &RopeSwing::grabSound);
}

}  // namespace game
