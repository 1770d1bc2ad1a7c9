/*
 * Two button handlers, registered by name, that switch one referenced object on or off; with an
 * empty reference they do nothing, and calling one twice just sets the same state again.
 */
#include "game/ui/main_menu/main_menu_helper.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"

namespace game {

void MainMenuHelper::Describe() {
  engine::Register<MainMenuHelper>("MainMenuHelper")
      .Base<engine::Component>()
      .Field("Helper", &MainMenuHelper::Helper)
      .Method("ShowHelper", &MainMenuHelper::ShowHelper)
      .Method("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::ShowHelper() {
  if (engine::SceneObject* h = Helper.Get()) h->SetActive(true);
}

void MainMenuHelper::HideHelper() {
  if (engine::SceneObject* h = Helper.Get()) h->SetActive(false);
}

}  // namespace game
