// The level map's pager: a strip of pages (BlockLevel) slid sideways a page width (`step`) at a
// time by the arrows, which wrap around, and by swipes, which stop at either end.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace game {

class Level;

class World_1 : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<World_1> Instance;

  engine::Ref<engine::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  float step = 720;  // width of a page in UI units
  bool sliding = false;
  float smooth = 10;
  float newPosX = 0;  // the strip's target x
  std::shared_ptr<engine::AudioClip> music;
  engine::Ref<engine::Text> pageText;  // "2 / 3"

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnRemove() override;

  void Next();
  void Pre();
  void UnlockAllLevels();
  void AvailableLevelGroup(Level& level);
  // The delayed call that fades the dark screen of a page turn out again.
  void Show();

  // The page the strip is heading for, 0 for the first.
  int Page() const;
  // The pointer held on (or just lifted from) the map has travelled far enough to be a swipe,
  // not a tap on a level.
  bool IsSwipe() const;

 private:
  float Clamped(float x) const;
  void DarkScreen();
  void Swipe(float dx);
  void ShowPage();

  bool tracking_ = false;
  engine::Vec2 pressAt_;
  engine::Vec2 lastAt_;
};

}  // namespace game
