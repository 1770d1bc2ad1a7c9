/*
 * Keeps a looping sound running and switches its volume between 0 and the set level, rather than
 * stopping and restarting it. OnStart creates the source and schedules CheckingPlayer, which then
 * compares the player's distance with the range on each run.
 */
#include "game/audio/play_sound_when_player_in_range.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/player/player.h"

namespace game {

void PlaySoundWhenPlayerInRange::Describe() {
  engine::Register<PlaySoundWhenPlayerInRange>("PlaySoundWhenPlayerInRange")
      .Base<engine::Component>()
      .Field("volume", &PlaySoundWhenPlayerInRange::volume)
      .Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound)
      .Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer)
      .Method("CheckingPlayer", &PlaySoundWhenPlayerInRange::CheckingPlayer);
}

void PlaySoundWhenPlayerInRange::OnStart() {
  engine::AudioSource* s = Owner()->AddComponent<engine::AudioSource>();
  s->clip = movingSound;
  s->pitch = 1;
  s->loop = true;
  // Volume is zeroed before Play so that the loop stays silent until a check finds the player
  // near.
  s->volume = 0;
  s->Play();
  source_ = s;
  // The string must match the method name registered in Describe.
  InvokeRepeating("CheckingPlayer", 0, 0.1f);
}

void PlaySoundWhenPlayerInRange::CheckingPlayer() {
  engine::AudioSource* s = source_.Get();
  if (!s) return;
  const GameManager* gm = GameManager::Instance.Get();
  const game::Player* p = gm ? gm->Player.Get() : nullptr;
  // Stays false without a game manager or a player, which silences the loop.
  bool near = false;
  if (p) {
    const engine::Vec3 d = p->Owner()->Position() - Owner()->Position();
    // The distance covers all three axes, and a player at exactly playDistancePlayer counts as out
    // of range.
    near = d.Length() < playDistancePlayer;
  }
  // The effects volume does not reach this loop, but the sound switch does.
  s->volume = near && GlobalValue::isSound ? volume : 0;
}

}  // namespace game
