/*
 * Swaps the player's character when the item is landed on. OnTriggerEnter checks game state, the
 * ignore time and the landing, then TakeCo uses the item up and hands the switch to
 * CharacterHolder and GameManager. IOnRespawn brings back items lying ahead of the respawn point,
 * and Drop makes a fresh item ignore touches for a moment.
 */
#include "game/items/switch_player_item.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"
#include "game/ui/characters/character_holder.h"

namespace game {

void SwitchPlayerItem::Describe() {
  engine::RegisterEnum<PlayerNext>("PlayerNext", {{"None", 0},
                                                  {"Player1", 1},
                                                  {"Player2", 2},
                                                  {"Player3", 3},
                                                  {"Player4", 4},
                                                  {"Player5", 5}});
  engine::Register<SwitchPlayerItem>("SwitchPlayerItem")
      .Base<engine::Component>()
      .Field("switchPlayer", &SwitchPlayerItem::switchPlayer)
      .Field("timeUseNewPlayer", &SwitchPlayerItem::timeUseNewPlayer)
      .Field("isWorked", &SwitchPlayerItem::isWorked)
      .Field("sound", &SwitchPlayerItem::sound)
      .Field("soundVolume", &SwitchPlayerItem::soundVolume)
      .Field("Effect", &SwitchPlayerItem::Effect);
}

void SwitchPlayerItem::OnTriggerEnter(engine::Collider& other) {
  const GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing || isWorked) return;
  if (engine::time::Now() < ignoreUntil_) return;
  Player* player = other.Owner()->GetComponent<Player>();
  if (!player) return;
  // Taken only when landed on: the bottom of the player's box is not below the item.
  const Controller2D* box = player->controller.Get();
  const float bottom = box ? box->raycastOrigins.bottomLeft.y : player->Owner()->Position().y;
  // With the item at y 2, a box bottom at 2 counts as landing and one at 1.9 does not.
  if (bottom < Owner()->Position().y) return;
  StartRoutine(TakeCo(player));
}

engine::Routine SwitchPlayerItem::TakeCo(Player* player) {
  isWorked = true;
  SoundManager::PlaySfx(sound, soundVolume);
  if (engine::SceneObject* fx = Effect.Get())
    engine::Instantiate(*fx, Owner()->Position(), Owner()->Rotation());
  const int next = static_cast<int>(switchPlayer);
  // None or the character already in play causes no switch, yet the item is still used up.
  if (next >= 1 && next <= 5 && next != player->ID) {
    CharacterHolder* holder = CharacterHolder::Instance.Get();
    GameManager* gm = GameManager::Instance.Get();
    // Characters count from 1 but the holder from 0, so Player3 is CharacterAt(2); the player's
    // own ID is lowered the same way below.
    engine::SceneObject* partner = holder ? holder->CharacterAt(next - 1) : nullptr;
    if (!partner || !gm) {
      engine::log::Warning("SwitchPlayerItem " + Owner()->Name() + ": no character " +
                           std::to_string(next) + " to switch to");
    } else {
      engine::SceneObject* obj = player->Owner();
      const engine::Vec3 p = obj->Position();
      // Centres the player on the item in x only; height and depth stay as they were.
      obj->SetPosition({Owner()->Position().x, p.y, p.z});
      // A time of 0 means the new character stays without end. The return time and the picked
      // partner are both set before the switch is called.
      holder->WaitTimeBackToMainPlayer(timeUseNewPlayer == 0 ? kWithoutEnd : timeUseNewPlayer,
                                       player->ID - 1);
      holder->CharacterPicked = partner;
      gm->SwitchPlayerCharacter();
    }
  }
  co_await engine::WaitForSeconds(0.1f);
  Owner()->SetActive(false);
}

void SwitchPlayerItem::Drop() {
  // A drop at time 10 ignores touches until 10.5.
  ignoreUntil_ = engine::time::Now() + 0.5;
}

void SwitchPlayerItem::IOnRespawn() {
  const GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  // While the current player has playerWithPartner set, the item is left as it is.
  if (const Player* p = gm->Player.Get(); p && p->playerWithPartner) return;
  float respawnX = gm->currentPlayerPos.x;
  if (const engine::SceneObject* cp = gm->currentCheckpoint.Get()) respawnX = cp->Position().x;
  // The checkpoint's x, where there is one, replaces the saved player position. With a respawn at
  // x 10, an item at 12 returns and one at 10 or less does not.
  if (Owner()->Position().x <= respawnX) return;
  Owner()->SetActive(true);
  isWorked = false;
}

}  // namespace game
