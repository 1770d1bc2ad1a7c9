/*
 * Runs a shield from spawning to switch-off. Spawn copies a template and Init starts the
 * countdown, while OnStart publishes the two instance handles and raises the game manager's
 * isUsingShield flag. Each physics step then places the bubble on the current player. Running out
 * of time and running out of hits both end in StopCo, which switches the object off; OnDisable
 * clears whatever shared state still points here.
 */
#include "game/items/power_ups/shield.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/items/power_ups/shield_can_kill_obj.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

void Shield::Describe() {
  engine::Register<Shield>("Shield")
      .Base<engine::Component>()
      .Field("time", &Shield::time)
      .Field("hits", &Shield::hits)
      .Field("soundHit", &Shield::soundHit)
      .Field("soundUsing", &Shield::soundUsing)
      .Field("hitFX", &Shield::hitFX)
      .Field("followOffset", &Shield::followOffset)
      .Field("Effect1", &Shield::Effect1)
      .Field("Effect2", &Shield::Effect2)
      .Field("Effect3", &Shield::Effect3)
      .Field("pick", &Shield::pick)
      .Method("StopShield", &Shield::StopShield);
}

bool Shield::Exists() {
  for (Shield* s : engine::Engine::Get().FindAll<Shield>())
    if (!s->Owner()->IsTemplate()) return true;
  return false;
}

Shield* Shield::Spawn(const engine::ObjectRef& shieldTemplate, const engine::SceneObject& by,
                      float t, int h, const engine::ObjectRef& fx, int effect) {
  const engine::SceneObject* tpl = shieldTemplate.Get();
  Shield* shield = nullptr;
  if (tpl) {
    engine::SceneObject* copy =
        engine::Engine::Get().Instantiate(*tpl, by.Position(), engine::Quat::Identity());
    shield = copy ? copy->GetComponent<Shield>() : nullptr;
    // A copy that carries no Shield is removed again, so a wrong template leaves no stray object
    // in the scene.
    if (copy && !shield) engine::Engine::Get().Remove(copy);
  }
  if (!shield) {
    engine::log::Error("Place the Shield in" + by.Name());
    return nullptr;
  }
  shield->Init(t, h, fx, effect);
  return shield;
}

void Shield::OnStart() {
  started_ = true;
  Instance = this;
  IShield::Instance = this;
  if (GameManager* gm = GameManager::Instance.Get()) gm->isUsingShield = true;
  if (soundUsing) {
    auto* audio = GetComponent<engine::AudioSource>();
    if (!audio) audio = Owner()->AddComponent<engine::AudioSource>();
    audio->clip = soundUsing;
    audio->loop = true;
    audio->Play();
  }
  ShowLooks();
  OnFixedUpdate();  // in place from the first drawn frame
}

void Shield::Init(float t, int h, engine::ObjectRef fx, int effect) {
  time = t;
  hits = h;
  hitFX = fx;
  // This starts the countdown; OnStart starts none, so a shield that never went through Init has
  // no time limit.
  StartRoutine(StopCo(time));
  pick = effect;
  ShowLooks();
}

// Runs each frame because the player may hide or reappear at any time. Looks count from 1 and the
// array from 0: pick 2 shows looks[1], and a pick outside 1 to 3 shows none.
void Shield::ShowLooks() {
  const Player* p = CurrentPlayer();
  const bool hidden = p && IsHidden(*p);
  const engine::ObjectRef* looks[] = {&Effect1, &Effect2, &Effect3};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* look = looks[i]->Get();
    const bool show = pick == i + 1 && !hidden;
    if (look && look->ActiveSelf() != show) look->SetActive(show);
  }
}

void Shield::OnUpdate() {
  ShowLooks();
}

void Shield::OnFixedUpdate() {
  const Player* p = CurrentPlayer();
  if (!p) return;
  const engine::SceneObject* po = p->Owner();
  // Under inverse gravity both parts of the offset flip, so {0, 0.3} becomes {0, -0.3}.
  const engine::Vec2 off =
      p->inverseGravity ? engine::Vec2{-followOffset.x, -followOffset.y} : followOffset;
  const engine::Vec3 at = po->Position();
  Owner()->SetPosition({at.x + off.x, at.y + off.y, at.z});
  // The absolute value keeps a mirrored player from mirroring the bubble: an x scale of -1.5 gives
  // 1.5 on all axes.
  const float s = std::abs(po->LocalScale().x);
  Owner()->SetLocalScale({s, s, s});
  if (engine::SceneObject* e2 = Effect2.Get()) {
    if (auto* particles = e2->GetComponentInChildren<engine::ParticleSystem>(true)) {
      // Taking the size first keeps the sign from flipping every step: 0.5 stays -0.5 for an
      // upright player and 0.5 for one with negative y scale.
      const float g = std::abs(particles->gravityModifier);
      particles->gravityModifier = po->LocalScale().y > 0 ? -g : g;
    }
  }
}

void Shield::Hit(engine::SceneObject* obj) {
  // During the 0.2 s wind-down the count is already 0, so further hits must not restart the stop.
  if (hits <= 0) return;
  --hits;
  engine::log::Info("HIT LEFT: " + std::to_string(hits));
  level::PlaySfx(soundHit);
  const engine::Vec3 at = Owner()->Position();
  if (engine::SceneObject* fx = hitFX.Get())
    engine::Engine::Get().Instantiate(*fx, {at.x + 0.5f, at.y, at.z}, engine::Quat::Identity());
  level::SetTrigger(GetComponent<engine::Animator>(), "hit");
  if (hits <= 0) StopShield();
  if (obj && obj->GetComponent<ShieldCanKillObj>()) obj->SetActive(false);
}

void Shield::StopShield() {
  // Cancels the pending countdown, so only the new StopCo brings the shield to its end.
  StopAllRoutines();
  StartRoutine(StopCo(0));
}

engine::Routine Shield::StopCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  // The collider goes first, then the "stop" trigger gets 0.2 s before the object is switched off;
  // isUsingShield stays true until then.
  if (auto* circle = GetComponent<engine::CircleCollider>()) circle->SetEnabled(false);
  level::SetTrigger(GetComponent<engine::Animator>(), "stop");
  co_await engine::WaitForSeconds(0.2f);
  if (GameManager* gm = GameManager::Instance.Get()) gm->isUsingShield = false;
  Owner()->SetActive(false);
}

void Shield::OnDisable() {
  // Compared with this first, so a shield going away cannot clear the handle of another that has
  // taken its place.
  if (Instance.Get() == this) Instance = nullptr;
  if (IShield::Instance.Get() == this) IShield::Instance = nullptr;
  // A shield switched off by anything but its own stop must not leave the player protected by
  // a flag with no shield behind it.
  if (started_)
    if (GameManager* gm = GameManager::Instance.Get()) gm->isUsingShield = false;
}

}  // namespace game
