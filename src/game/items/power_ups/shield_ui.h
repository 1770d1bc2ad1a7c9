// A plain shield button: shows the stored shield count and puts on a shield while one is
// stored and none is on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class ShieldUI : public engine::Component {
 public:
  engine::ObjectRef button;  // shown while a shield is stored
  engine::ObjectRef shield;  // template carrying Shield
  engine::Ref<engine::Text> amountTxt;
  float time = 7;
  int hits = 3;
  engine::ObjectRef hitFX;

  static void Describe();
  // The stored count (the store's "shieldBullet").
  int amount() const;
  void amount(int v);

  void OnStart() override;
  void OnUpdate() override;
  // Adds `x` stored shields that will last `time` seconds and `hits` hits; with `isUseNow` one
  // is put on at once.
  void AddAmount(int x, float time, int hits, bool isUseNow, engine::ObjectRef hitFX);
  // Spends one stored shield, unless none is stored or a shield is on already.
  void UseShield();

 private:
  int shown_ = -1;
};

}  // namespace game
