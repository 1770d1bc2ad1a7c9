/*
 * Calls one registration function for each area of the game, and those in turn register the area's
 * classes. Miner, for example, is reached through RegisterSpecialKinds and Miner::Describe. A
 * class left out of this chain cannot be found by name when content refers to it, so a new area
 * needs both its include and its call here.
 */
#include "game/game_kinds.h"

#include "game/audio/audio_kinds.h"
#include "game/bosses/bosses_kinds.h"
#include "game/bosses/first_boss/first_boss_kinds.h"
#include "game/camera/camera_kinds.h"
#include "game/camera/screen_effects/screen_effects_kinds.h"
#include "game/core/core_kinds.h"
#include "game/enemies/damage/damage_kinds.h"
#include "game/enemies/damage/projectiles/projectiles_kinds.h"
#include "game/enemies/enemies_kinds.h"
#include "game/enemies/smart/smart_kinds.h"
#include "game/enemies/special/special_kinds.h"
#include "game/enemies/walkers/walkers_kinds.h"
#include "game/input/input_kinds.h"
#include "game/items/items_kinds.h"
#include "game/level/hazards/hazards_kinds.h"
#include "game/level/mechanisms/mechanisms_kinds.h"
#include "game/level/platforms/platforms_kinds.h"
#include "game/level/themes/themes_kinds.h"
#include "game/physics/physics_kinds.h"
#include "game/player/attacks/attacks_kinds.h"
#include "game/player/player_kinds.h"
#include "game/player/traversal/traversal_kinds.h"
#include "game/ui/characters/characters_kinds.h"
#include "game/ui/main_menu/main_menu_kinds.h"
#include "game/ui/ui_kinds.h"
#include "game/util/util_kinds.h"

namespace game {

void RegisterGameKinds() {
  RegisterCoreKinds();
  RegisterPhysicsKinds();
  RegisterPlayerKinds();
  RegisterTraversalKinds();
  RegisterAttacksKinds();
  RegisterInputKinds();
  RegisterCameraKinds();
  RegisterScreenEffectsKinds();
  RegisterAudioKinds();
  RegisterItemsKinds();
  RegisterUiKinds();
  RegisterCharactersKinds();
  RegisterMainMenuKinds();
  RegisterUtilKinds();
  RegisterPlatformsKinds();
  RegisterMechanismsKinds();
  RegisterHazardsKinds();
  RegisterThemesKinds();
  // Each enemy subfolder has a call of its own, so a new walker belongs in RegisterWalkersKinds,
  // not in this list.
  RegisterEnemiesKinds();
  RegisterDamageKinds();
  RegisterProjectilesKinds();
  RegisterWalkersKinds();
  RegisterSmartKinds();
  RegisterSpecialKinds();
  RegisterBossesKinds();
  RegisterFirstBossKinds();
}

}  // namespace game
