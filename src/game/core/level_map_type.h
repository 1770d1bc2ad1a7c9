// The marker on the root object of a level's content: what kind of level it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

enum class LEVELTYPE { Normal = 0, BossFight = 1 };
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };  // declared for the content; unused

class LevelMapType : public engine::Component {
 public:
  static inline engine::Ref<LevelMapType> Instance;  // the level in the scene; set on creation

  LEVELTYPE levelType = LEVELTYPE::Normal;

  static void Describe();
  void OnCreate() override;
};

}  // namespace game
