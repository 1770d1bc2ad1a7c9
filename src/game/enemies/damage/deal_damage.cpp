/*
 * Deals its whole damage in OnStart: a box query collects the hits, and each victim that
 * implements ICanTakeDamage is hurt at its hit point. The component keeps no state and does
 * nothing on later frames.
 */
#include "game/enemies/damage/deal_damage.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void DealDamage::OnStart() {
  engine::SceneObject* self = Owner();
  // With no angle, direction or distance the cast does not sweep; it reports what overlaps the
  // box.
  const auto hits =
      engine::physics::BoxCastAll(self->Position().xy(), attackZone, 0, {0, 0}, 0, CollisionMask);
  Player* player = game::CurrentPlayer();
  engine::SceneObject* instigator = player ? player->Owner() : nullptr;
  for (const engine::RaycastHit2D& hit : hits) {
    engine::SceneObject* obj = hit.Object();
    if (!obj || obj->IsRemoved()) continue;
    engine::log::Info(obj->Name());
    auto* target = obj->GetComponent<ICanTakeDamage>();
    if (!target) continue;
    // The dealer's own projectile is skipped before the break below, so it never uses up the
    // single hit.
    if (auto* shot = obj->GetComponent<Projectile>(); shot && shot->ownerObject.Get() == self)
      continue;
    target->TakeDamage(dealDamage, pushObject, instigator, {hit.point.x, hit.point.y, 0});
    // Reached only after damage was dealt: hits without ICanTakeDamage do not count as the first
    // victim.
    if (!multiDamage) break;
  }
}

void DealDamage::Describe() {
  engine::Register<DealDamage>("DealDamage")
      .Base<engine::Component>()
      .Field("attackZone", &DealDamage::attackZone)
      .Field("CollisionMask", &DealDamage::CollisionMask)
      .Field("dealDamage", &DealDamage::dealDamage)
      .Field("pushObject", &DealDamage::pushObject)
      .Field("multiDamage", &DealDamage::multiDamage);
}

}  // namespace game
