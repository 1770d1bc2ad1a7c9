/*
 * Sets up one level button on its first frame from the saved progress, then starts that level when
 * tapped. OnStart compares the button's number with the highest level passed, which yields one of
 * three looks: locked, open, or open and next in line, the last also paging the World_1 map to it.
 * Play relies on the open_ flag set there, stores the level in GlobalValue::levelPlaying and hands
 * the scene change to MainMenuHomeScene.
 */
#include "game/ui/main_menu/level.h"

#include <charconv>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/global_value.h"
#include "game/ui/main_menu/main_menu_home_scene.h"
#include "game/ui/main_menu/world_1.h"
#include "game/ui/ui_objects.h"

namespace game {
namespace {

// Asks for the object's own flag, not the hierarchy's, because the stars may sit under a star
// group that is still hidden.
bool Shown(const engine::ObjectRef& ref) {
  const engine::SceneObject* o = ref.Get();
  return o && o->ActiveSelf();
}

}  // namespace

void Level::Describe() {
  engine::Register<Level>("Level")
      .Base<engine::Component>()
      .Field("group", &Level::group)
      .Field("levelNumber", &Level::levelNumber)
      .Field("isUnlock", &Level::isUnlock)
      .Field("numberTxt", &Level::numberTxt)
      .Field("imageLocked", &Level::imageLocked)
      .Field("starGroup", &Level::starGroup)
      .Field("star1", &Level::star1)
      .Field("star2", &Level::star2)
      .Field("star3", &Level::star3)
      .Field("shiningFX", &Level::shiningFX)
      .Field("Openning", &Level::Openning)
      .Field("disableStarGroup", &Level::disableStarGroup)
      .Method("Play", &Level::Play);
}

int Level::Number() const {
  const std::string& name = Owner()->Name();
  int n = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be digits: "12" gives 12, while "12a" stops early and "Boss" fails, so
  // both fall back to levelNumber.
  if (error == std::errc() && end == name.data() + name.size()) return n;
  return levelNumber;
}

void Level::OnStart() {
  const int n = Number();
  if (n != levelNumber)
    engine::log::Warning("Level: the button \"" + Owner()->Name() + "\" plays level " +
                         std::to_string(levelNumber));
  const int passed = GlobalValue::LevelPass();
  engine::Button* button = GetComponent<engine::Button>();
  // With 4 levels passed, buttons 1 to 5 are open and 5 is the next one. isUnlock opens a button
  // without making it the next.
  open_ = isUnlock || passed + 1 >= n;
  if (!open_) {
    ShowObject(Openning, false);
    ShowObject(shiningFX, false);
    if (engine::Text* t = numberTxt.Get()) t->Owner()->SetActive(false);
    ShowObject(imageLocked, true);
    if (button) button->interactable = false;
    ShowObject(starGroup, false);
  } else {
    if (engine::Text* t = numberTxt.Get()) {
      t->Owner()->SetActive(true);
      t->SetText(Owner()->Name());
    }
    const bool next = passed + 1 == n;
    ShowObject(shiningFX, next);
    ShowObject(Openning, next);
    if (next)
      if (World_1* map = World_1::Instance.Get()) map->AvailableLevelGroup(*this);
    ShowObject(imageLocked, false);
    if (button) button->interactable = true;
  }
  ShowObject(star1, GlobalValue::IsScrollLevelAte(n, 1));
  ShowObject(star2, GlobalValue::IsScrollLevelAte(n, 2));
  ShowObject(star3, GlobalValue::IsScrollLevelAte(n, 3));
  // Runs for locked buttons too, after their group was hidden above, so a scroll found there
  // brings the group back unless disableStarGroup is set.
  if (!disableStarGroup && (Shown(star1) || Shown(star2) || Shown(star3)))
    ShowObject(starGroup, true);
}

void Level::Play() {
  if (!open_) return;
  if (World_1* map = World_1::Instance.Get(); map && map->IsSwipe()) return;
  MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
  // Checked before levelPlaying is written: a second tap on another button would otherwise change
  // the level under a load already running.
  if (home && home->IsLoading()) return;
  GlobalValue::levelPlaying = levelNumber;
  if (home) home->LoadScene("Playing");
}

}  // namespace game
