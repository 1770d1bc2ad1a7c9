// Damage, blinking invulnerability, healing, death and the side contact probe.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/camera/screen_effects/blood_screen_ui.h"
#include "game/core/game_manager.h"
#include "game/core/interfaces.h"
#include "game/core/level_manager.h"
#include "game/player/player.h"

namespace game {

void Player::TakeDamage(float damage, engine::Vec2 /*force*/, engine::SceneObject* instigator,
                        engine::Vec3 hitPoint) {
  if (!isPlaying || isBlinking || GodMode || isInCannon) return;
  GameManager* gm = GameManager::Instance.Get();
  // The shield takes the whole hit and Health stays as it was. Blinking still starts, so that a
  // lasting contact does not strike the shield again in the next frame.
  if (gm && gm->isUsingShield) {
    if (IShield* shield = IShield::Instance.Get()) shield->Hit(instigator);
    DoBlinking();
    return;
  }
  PlaySfx(hurtSound, hurtSoundVolume);
  if (engine::SceneObject* fx = HurtEffect.Get())
    engine::Engine::Get().Instantiate(*fx, hitPoint, engine::Quat::Identity());

  // Damage may exceed the int range (head bumps deal 2^31); clamp instead of overflowing.
  const double lost = std::clamp(static_cast<double>(damage), -2147483647.0, 2147483647.0);
  // The subtraction is done in 64 bits and the fraction of the damage is dropped, so 2.9 costs 2.
  // With 100 health and damage of 2^31, lost is 2147483647 and h is -2147483547, which still fits
  // an int.
  const int64_t h = static_cast<int64_t>(Health) - static_cast<int64_t>(lost);
  Health = static_cast<int>(
      std::clamp<int64_t>(h, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (Health <= 0) {
    ICharacterHolder* holder = ICharacterHolder::Instance.Get();
    if (playerWithPartner && holder) {
      holder->SwichBackToOriginalPlayer();
    } else if (LevelManager* lm = LevelManager::Instance.Get()) {
      // Without a holder a partner has no one to hand back to and dies like anyone else.
      lm->KillPlayer();
    }
    return;
  }
  if (isClimbing()) {
    JumpOffFromLadder();  // a hit on a ladder knocks the player off it, with no blinking
    return;
  }
  AnimSetTrigger("hurt");
  if (knockBackBeHit && damage >= damageKnockBackBeHit && instigator) {
    // Pushes away from the instigator: with the player at x 3 and the enemy at 5, d is -1 and the
    // push goes left. At equal x it goes right.
    const float d = instigator->Position().x > Owner()->Position().x ? -1.0f : 1.0f;
    SetForce(knockbackForce * d, 0);
  }
  DoBlinking();
  if (bloodScreenFXHit)
    if (BloodScreenUI* blood = BloodScreenUI::instance.Get()) blood->Work();
}

void Player::TakeDamageFromContactEnemy(float damage, engine::Vec2 force,
                                        engine::SceneObject* instigator,
                                        bool ignorePlayerThroughEnemy) {
  // A player that passes through enemies ignores the contact altogether, unless the caller
  // overrides that with ignorePlayerThroughEnemy.
  if (goThroughEnemy && !ignorePlayerThroughEnemy) return;
  TakeDamage(damage, force, instigator, Owner()->Position());
  // Comes after TakeDamage so that the contact's own force replaces the knockback set there.
  SetForce(force.x, force.y);
}

void Player::GiveHealth(int hearthToGive, engine::SceneObject* /*instigator*/) {
  // Adds in 64 bits, so a huge gift cannot overflow, and stops at maxHealth: 90 plus 20 with a
  // maximum of 100 gives 100.
  Health =
      static_cast<int>(std::min<int64_t>(static_cast<int64_t>(Health) + hearthToGive, maxHealth));
}

void Player::Kill() {
  // A player that is not playing, such as one already dead, is left alone, so the death sound and
  // trigger do not repeat.
  if (!isPlaying) return;
  // Forzen may have switched the animator off, and the death animation needs it running.
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  isPlaying = false;
  StopMove();
  AnimSetTrigger("dead");
  AnimSetBool("doorHideInOut", false);
  Health = 0;
  engine::log::Info("DEAD");
  isRoping = isHaningRope = isClimbOnTop = isGrabRopePoint = false;
  forceGhostFX = false;
  velocity = engine::Vec3{};
  EndGodmode();
  if (const GameManager* gm = GameManager::Instance.Get(); gm && gm->isUsingShield)
    if (IShield* shield = IShield::Instance.Get()) shield->StopShield();
  PlaySfx(deadSound, deadSoundVolume);
}

void Player::DoBlinking() {
  StartRoutine(BlinkEffecrCo());
}

engine::Routine Player::BlinkEffecrCo() {
  isBlinking = true;
  // One round lasts 0.4 s and the count is rounded down: blinking of 3 gives 7.5, so 7 rounds or
  // 2.8 s. Below 0.4 there is no round and the invulnerability ends at once.
  const int count = static_cast<int>(blinking * 0.5f / 0.2f);
  for (int i = 0; i < count; ++i) {
    if (engine::SpriteRenderer* s = imageCharacterSprite.Get()) s->color = blinkColor;
    co_await engine::WaitForSeconds(0.2f);
    // The sprite is looked up again after each wait, since it may have gone in the meantime.
    if (engine::SpriteRenderer* s = imageCharacterSprite.Get()) s->color = engine::Color::White();
    co_await engine::WaitForSeconds(0.2f);
  }
  if (engine::SpriteRenderer* s = imageCharacterSprite.Get()) s->color = engine::Color::White();
  isBlinking = false;
}

void Player::CheckContactEnemy() {
  if (contactLayer.value == 0) return;
  Controller2D* c = controller.Get();
  engine::BoxCollider* box = c ? c->boxcollider.Get() : nullptr;
  if (!box) return;
  const engine::Bounds2 b = box->GetBounds();
  // The box is shrunk to 90 percent, so merely brushing against something at the edge does not
  // count as contact.
  engine::Collider* hit = engine::physics::OverlapBox(b.Center(), b.Size() * 0.9f, 0, contactLayer);
  if (!hit) return;
  auto* contact = hit->Owner()->GetComponent<IPlayerContactEvent>();
  if (!contact) return;
  const engine::Vec3 p = Owner()->Position();
  const float ox = hit->Owner()->Position().x;
  // The side is that of the player relative to the object. At exactly equal x neither side is
  // reported; landing from above is reported by OnUpdate.
  if (p.x > ox)
    contact->OnPlayerContact(CONTACT_POS::Right, p.xy());
  else if (p.x < ox)
    contact->OnPlayerContact(CONTACT_POS::Left, p.xy());
}

}  // namespace game
