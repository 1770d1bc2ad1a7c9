// The HUD of a play scene: coins, lives, the player's health bar, the key and the three scroll
// slots. Scrolls ask it where their slot is on screen and mark their slot when taken.
#pragma once

#include <climits>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace game {

class Menu_GUI : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<Menu_GUI> Instance;

  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> liveText;
  engine::ObjectRef healthBar;  // scaled horizontally with the player's health
  engine::ObjectRef Key;        // shown while the player holds the key
  engine::ObjectRef starGroup;  // holds the three scroll slots; hidden in a boss fight
  engine::Ref<engine::Image> star1;
  engine::Ref<engine::Image> star2;
  engine::Ref<engine::Image> star3;
  bool isStar1Collected = false;
  bool isStar2Colltected = false;
  bool isStar3Collected = false;
  bool firstPlay = true;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

  // The world point (z = 0) under scroll slot 1, 2 or 3 as the main camera sees it now;
  // (0, 0) for any other number, or without a camera or slot.
  engine::Vec2 maskUIPosition(int number);
  // Scroll 1, 2 or 3 was taken: its slot lights up and stays lit.
  void ScrollCollectAnim(int ID);

 private:
  engine::Image* Slot(int number) const;
  bool& Collected(int number);
  void TintCollectedSlots();

  engine::Ref<engine::CanvasGroup> group_;  // the HUD's own group, taken on the first frame
  int shownCoin_ = INT_MIN;
  int shownLives_ = INT_MIN;
};

}  // namespace game
