/*
 * Reveals the earned stars of the success panel one after another. OnStart launches RevealCo,
 * which hides the stars, pauses, then shows and sounds those whose flag in GlobalValue is set.
 * StarsShown counts the active star objects, so its result grows while the reveal runs.
 */
#include "game/ui/hud/main_menu_game_success.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"

namespace game {

void MainMenu_GameSuccess::Describe() {
  engine::Register<MainMenu_GameSuccess>("MainMenu_GameSuccess")
      .Base<engine::Component>()
      .Field("Star1", &MainMenu_GameSuccess::Star1)
      .Field("Star2", &MainMenu_GameSuccess::Star2)
      .Field("Star3", &MainMenu_GameSuccess::Star3)
      .Field("NextBut", &MainMenu_GameSuccess::NextBut)
      .Field("soundStar1", &MainMenu_GameSuccess::soundStar1)
      .Field("soundStar2", &MainMenu_GameSuccess::soundStar2)
      .Field("soundStar3", &MainMenu_GameSuccess::soundStar3);
}

void MainMenu_GameSuccess::OnStart() {
  StartRoutine(RevealCo());
}

engine::Routine MainMenu_GameSuccess::RevealCo() {
  // Hidden before the first wait, so stars left active in the scene do not show early.
  for (const engine::ObjectRef* star : {&Star1, &Star2, &Star3}) {
    if (engine::SceneObject* o = star->Get()) o->SetActive(false);
  }
  if (engine::SceneObject* next = NextBut.Get()) next->SetActive(GlobalValue::levelPlaying != -1);
  co_await engine::WaitForSeconds(0.5f);
  // The steps hold pointers, so a flag is read when its turn comes, not when the table is built.
  struct Step {
    const bool* taken;
    const engine::ObjectRef* star;
    const std::shared_ptr<engine::AudioClip>* sound;
  };
  const Step steps[] = {{&GlobalValue::bigStar1, &Star1, &soundStar1},
                        {&GlobalValue::bigStar2, &Star2, &soundStar2},
                        {&GlobalValue::bigStar3, &Star3, &soundStar3}};
  for (const Step& s : steps) {
    // A missed star costs no time: with the first and third taken, they appear about 0.5 and 1.5
    // seconds after the start.
    if (!*s.taken) continue;
    if (engine::SceneObject* o = s.star->Get()) o->SetActive(true);
    SoundManager::PlaySfx(*s.sound);
    co_await engine::WaitForSeconds(1);
  }
}

int MainMenu_GameSuccess::StarsShown() const {
  int n = 0;
  for (const engine::ObjectRef* star : {&Star1, &Star2, &Star3}) {
    const engine::SceneObject* o = star->Get();
    if (o && o->ActiveSelf()) ++n;
  }
  return n;
}

}  // namespace game
