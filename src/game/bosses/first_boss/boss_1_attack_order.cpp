/*
 * Runs the boss's attack schedule as one looping routine. Each step waits a random delay, then for
 * the boss to be ready and the game to be playing, starts one randomly picked attack through
 * BOSS_1::StartAttack and waits until that attack's flag drops. The boss and the schedule
 * communicate only through BOSS_1's public state, so an attack that never clears its flag would
 * stall the loop.
 */
#include "game/bosses/first_boss/boss_1_attack_order.h"

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "game/bosses/first_boss/boss_1.h"
#include "game/core/game_manager.h"

namespace game {

void Boss1AttackOrder::OnEnable() {
  if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
}

void Boss1AttackOrder::Play() {
  // A schedule added to the boss's object before the boss itself finds it now.
  if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
  // Stopping the earlier routine keeps two schedules from running at once. current is not reset,
  // so a restart carries on from the same step.
  StopRoutine(AttackCoWork);
  AttackCoWork = StartRoutine(AttackCo());
}

engine::Routine Boss1AttackOrder::AttackCo() {
  while (!attackOrders.empty()) {
    // Brings a bad index back to the first step: 5 with three steps becomes 0.
    if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
    // A copy, so the step keeps its values across the waits below.
    const AttackOrder step = attackOrders[current];
    co_await engine::WaitForSeconds(engine::random::Range(step.delayMin, step.delayMax));
    // A missing boss ends this wait and the next, so the routine can reach its exit instead of
    // hanging.
    co_await engine::WaitUntil([this] {
      const BOSS_1* b = BossTarget.Get();
      return !b || (b->isPlayerInRange && !b->isMeleeAttacking && !b->isKnockingBack);
    });
    // A dead boss or a game that isn't playing holds the schedule here. Range is not checked again
    // afterwards.
    co_await engine::WaitWhile([this] {
      const BOSS_1* b = BossTarget.Get();
      const GameManager* gm = GameManager::Instance.Get();
      return b && (b->isDead || !gm || gm->State != GameState::Playing);
    });
    BOSS_1* boss = BossTarget.Get();
    if (!boss) co_return;
    // An empty list gives None, which starts nothing, so such a step is just a delay.
    const Attacks a = step.attackRandomList.empty()
                          ? Attacks::None
                          : step.attackRandomList[engine::random::Below(
                                static_cast<int>(step.attackRandomList.size()))];
    if (boss->StartAttack(a)) {
      // The switch below has no flag for ThrowStone, so it gets a fixed second.
      if (a == Attacks::ThrowStone) {
        co_await engine::WaitForSeconds(1);
      } else {
        co_await engine::WaitWhile([this, a] {
          const BOSS_1* b = BossTarget.Get();
          if (!b) return false;
          switch (a) {
            case Attacks::Disappear:
              return b->disapearing;
            case Attacks::SpeedAttack:
              return b->isAttackSpeed;
            case Attacks::SuperAttack:
              return b->isSuperAttacking;
            case Attacks::FallingObjAttack:
              return b->isFallingObjectAttack;
            case Attacks::FlyingAttack:
            case Attacks::FlyingThrow:
            case Attacks::FlyingSpreadBullet:
              return b->isFlyingAttack;
            case Attacks::TornadoAttack:
              return b->isTornadoAttacking;
            case Attacks::Boomerang:
              return b->isBoomerangeAttacking;
            default:
              return false;
          }
        });
      }
      // Cleared only if it still names this attack, since it may have changed during the wait.
      if (BOSS_1* b = BossTarget.Get(); b && b->currentAttack == a)
        b->currentAttack = Attacks::None;
    }
    // Wraps after the last step: with three steps, 2 is followed by 0.
    current = (current + 1) % static_cast<int>(attackOrders.size());
  }
}

// AttackOrder is registered ahead of the component whose attackOrders field holds such records.
void Boss1AttackOrder::Describe() {
  engine::RegisterRecord<AttackOrder>("AttackOrder")
      .Field("delayMin", &AttackOrder::delayMin)
      .Field("delayMax", &AttackOrder::delayMax)
      .Field("attackRandomList", &AttackOrder::attackRandomList);
  engine::Register<Boss1AttackOrder>("Boss1AttackOrder")
      .Base<engine::Component>()
      .Field("BossTarget", &Boss1AttackOrder::BossTarget)
      .Field("attackOrders", &Boss1AttackOrder::attackOrders)
      .Field("current", &Boss1AttackOrder::current)
      .Method("Play", &Boss1AttackOrder::Play);
}

}  // namespace game
