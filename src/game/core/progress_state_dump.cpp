/*
 * Adds the game flow's state to a JSON dump that the caller has already begun. The global values
 * go in first, then whatever the game manager, its player and the follow camera can supply. Player
 * and camera keys are merged into objects that must already be in the dump, so the caller has to
 * write "player" and "camera" before this runs. The small converters turn engine values into
 * arrays, names and nested objects.
 */
#include "game/core/progress_state_dump.h"

#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/player/player.h"

namespace game {
namespace {

using nlohmann::json;

json Vec2(engine::Vec2 v) {
  return json::array({v.x, v.y});
}
json Vec3(engine::Vec3 v) {
  return json::array({v.x, v.y, v.z});
}

const char* StateName(GameState s) {
  // Indexed by the enum's number, so the order must follow `GameState`, and the bound 6 below must
  // grow with the table. For example, 2 gives "GameOver", while a number outside 0 to 5 gives
  // "Menu".
  static const char* const names[] = {"Menu", "Playing", "GameOver", "Success", "Pause", "Waiting"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 6 ? names[i] : "Menu";
}

json Collisions(const Controller2D& c) {
  const CollisionInfo& k = c.collisions;
  json hits = json::object();
  // A handle that resolves to no object becomes null, so every hit key is present even when
  // nothing was touched.
  auto name = [](const engine::ObjectRef& r) -> json {
    const engine::SceneObject* o = r.Get();
    return o ? json(o->Name()) : json(nullptr);
  };
  hits["above"] = name(k.hitAboveObj);
  hits["below"] = name(k.hitBelowObj);
  hits["left"] = name(k.hitLeft);
  hits["right"] = name(k.hitRight);
  const engine::SceneObject* closest = k.ClosestHit.Object();
  hits["closest"] = closest ? json(closest->Name()) : json(nullptr);
  return {{"above", k.above},
          {"below", k.below},
          {"left", k.left},
          {"right", k.right},
          {"climbingSlope", k.climbingSlope},
          {"descendingSlope", k.descendingSlope},
          {"slopeAngle", k.slopeAngle},
          {"faceDir", k.faceDir},
          {"fallingThroughPlatform", k.fallingThroughPlatform},
          {"hit", hits}};
}

json Follow(const CameraFollow& f) {
  const FocusArea& a = f.focusArea;
  // Without a camera the zoom size is written as 0; the other values come from the follow
  // component and stay valid.
  const engine::Camera* cam = f.camera.Get();
  return {{"isFollowing", f.isFollowing},
          {"limits", {{"min", Vec2(f._min)}, {"max", Vec2(f._max)}}},
          {"focusArea",
           {{"centre", Vec2(a.centre)},
            {"left", a.left},
            {"right", a.right},
            {"top", a.top},
            {"bottom", a.bottom}}},
          {"lookAhead",
           {{"current", f.currentLookAheadX},
            {"target", f.targetLookAheadX},
            {"dir", f.lookAheadDirX},
            {"stopped", f.lookAheadStopped}}},
          {"idleTime", f.timeCounting},
          {"zoom",
           {{"size", cam ? cam->orthographicSize : 0.0f},
            {"isZooming", f.isZooming},
            {"zoomSize", f.ZoomSize},
            {"maxSize", f.maxSize},
            {"minSize", f.minSize}}}};
}

}  // namespace

void FillProgressStateDump(json& out) {
  out["lives"] = GlobalValue::SavedLives();
  out["levelPlaying"] = GlobalValue::levelPlaying;
  // Null is set first so that both keys exist in every dump; the values are replaced below when
  // there is a manager and a checkpoint.
  out["checkpoint"] = nullptr;
  out["gameManager"] = nullptr;
  if (const GameManager* gm = GameManager::Instance.Get()) {
    if (const engine::SceneObject* cp = gm->currentCheckpoint.Get())
      out["checkpoint"] = Vec3(cp->Position());
    // Counts only handles that still resolve, so the number can be smaller than the length of the
    // list.
    int live = 0;
    for (const auto& l : gm->listeners)
      if (l.Get()) ++live;
    json sent = json::array();
    for (const GameManager::SentBroadcast& b : gm->broadcasts)
      sent.push_back({{"name", b.name}, {"frame", b.frame}});
    out["gameManager"] = {
        {"state", StateName(gm->State)}, {"listeners", live}, {"broadcasts", std::move(sent)}};
    // Indexing a JSON object that can be changed inserts a missing key as null, so a dump without
    // "player" gains a null one here and no player keys.
    if (const game::Player* p = gm->Player.Get(); p && out["player"].is_object()) {
      json& j = out["player"];
      j["isBlinking"] = p->isBlinking;
      // Derived from health, so exactly 0 already counts as dead.
      j["isDead"] = p->Health <= 0;
      j["isPlaying"] = p->isPlaying;
      j["allowMoving"] = p->allowMoving;
      j["jumpsLeft"] = p->numberOfJumpLeft;
      const Controller2D* c = p->controller.Get();
      j["collisions"] = c ? Collisions(*c) : json(nullptr);
    }
  }
  // Stands apart from the manager's block, so the camera is reported in scenes without a game
  // manager.
  if (const CameraFollow* f = CameraFollow::Instance.Get(); f && out["camera"].is_object())
    out["camera"]["follow"] = Follow(*f);
}

}  // namespace game
