/*
 * Mirrors CurrentRope onto a button at every update, and passes presses on to that rope's
 * CatchTheRope. This class only ever clears CurrentRope, so the rope has to be set from outside.
 * ExitRope ends a ride by clearing the rope's isWorking flag.
 */
#include "game/player/traversal/rope_ui.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/player/traversal/rope_catcher.h"

namespace game {

void RopeUI::OnEnable() {
  instance = this;
  CurrentRope = nullptr;
  if (engine::SceneObject* b = button.Get()) {
    but = b->GetComponent<engine::Button>();
    if (!but) but = b->GetComponentInChildren<engine::Button>(true);
  }
  Show(false);
}

void RopeUI::OnDisable() {
  // Another RopeUI may have taken the slot since; clearing it without this check would drop that
  // one.
  if (instance.Get() == this) instance = nullptr;
}

void RopeUI::OnUpdate() {
  Show(static_cast<bool>(CurrentRope));
}

void RopeUI::Show(bool show) {
  // Runs on every update, so SetActive is called just when the state differs.
  if (engine::SceneObject* b = button.Get(); b && b->ActiveSelf() != show) b->SetActive(show);
  if (engine::Button* widget = but.Get()) widget->interactable = show;
}

void RopeUI::Click() {
  RopeCatcher* rope = CurrentRope.Get();
  if (!rope) {
    engine::log::Error("No ROPE");
    return;
  }
  rope->CatchTheRope();
}

void RopeUI::ExitRope() {
  if (RopeCatcher* rope = CurrentRope.Get()) rope->isWorking = false;
}

void RopeUI::Describe() {
  engine::Register<RopeUI>("RopeUI")
      .Base<engine::Component>()
      .Field("button", &RopeUI::button)
      .Method("Click", &RopeUI::Click)
      .Method("ExitRope", &RopeUI::ExitRope);
}

}  // namespace game
