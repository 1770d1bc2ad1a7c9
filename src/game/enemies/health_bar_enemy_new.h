// The small floating health bar over an enemy or a boss: shown fully after every change, then
// faded out; removed when the health is gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderers.h"

namespace game {

class HealthBarEnemyNew : public engine::Component {
 public:
  engine::ObjectRef healthBar;  // its horizontal scale shows the health fraction
  float showTime = 1;           // seconds fully visible after a change
  float hideSpeed = 0.5f;       // seconds of the fade-out
  engine::Ref<engine::SpriteRenderer> backgroundImage;
  engine::Ref<engine::SpriteRenderer> barImage;
  engine::Color oriBGImage;
  engine::Color oriBarImage;
  engine::ObjectRef target;
  engine::Vec3 offset;

  void OnStart() override;
  void OnUpdate() override;

  // Follows `target` at `offset` from now on.
  void Init(engine::SceneObject* target, engine::Vec3 offset);
  // Shows the bar at `value` (fraction of full health); 0 or less removes the bar's object.
  void UpdateValue(float value);
  // Fades both sprites out over hideSpeed seconds (the delayed call "HideBar").
  void HideBar();

  static void Describe();
};

}  // namespace game
