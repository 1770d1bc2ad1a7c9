// The first boss's enumerations, shared by the boss and its attack schedule.
#pragma once

namespace game {

enum class BOSSTYPE { BOSS = 0, SUPER_ENEMY = 1 };
// Auto: punch whenever allowed; OnlySpeedAttack: only while dashing; None: never.
enum class PUNCHTYPE { Auto = 0, OnlySpeedAttack = 1, None = 2 };
enum class DEAD_BEHAIVIOR { FinishLevel = 0, None = 1 };
enum class Attacks {
  None = 0,
  Disappear = 1,
  ThrowStone = 2,
  SpeedAttack = 3,
  SuperAttack = 4,
  FallingObjAttack = 5,
  FlyingAttack = 6,
  FlyingThrow = 7,
  FlyingSpreadBullet = 8,
  TornadoAttack = 9,
  Boomerang = 10
};

// The name of an attack as content writes it ("None" for an unknown value).
const char* AttackName(Attacks a);

}  // namespace game
