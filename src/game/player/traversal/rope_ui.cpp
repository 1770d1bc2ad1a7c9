#include "game/player/traversal/rope_ui.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/player/traversal/rope_catcher.h"

namespace game {

void RopeUI::OnEnable() {
  instance = this;
  CurrentRope = nullptr;
}

void RopeUI::OnUpdate() {
  engine::SceneObject* b = button.Get();
  const bool show = static_cast<bool>(CurrentRope);
  if (b && b->ActiveSelf() != show) b->SetActive(show);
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
