// A chest that breaks open when hit: drops one of its items, and either vanishes or stays as
// a solid used block (or is swapped for a stone block).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "game/core/interfaces.h"

namespace game {

class BrokenTreasure : public engine::Component, public ICanTakeDamage {
 public:
  static void Describe();

  enum class Type { _2D = 0, _3D = 1 };
  enum class BlockTyle { Destroyable = 0, Rocky = 1 };

  Type type = Type::_2D;
  BlockTyle blockTyle = BlockTyle::Destroyable;
  engine::ObjectRef destroyFX;  // template
  engine::Ref<engine::SpriteRenderer> mainImage;
  engine::ObjectRef spawnPoint;
  std::vector<engine::ObjectRef> randomItem;  // templates
  std::shared_ptr<engine::AudioClip> sound;
  bool isWorked = false;
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::Sprite> imageBlockStatic;
  engine::ObjectRef StoneBlock3DObj;  // template

  void OnCreate() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
};

}  // namespace game
