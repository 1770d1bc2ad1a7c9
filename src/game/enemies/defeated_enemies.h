// The enemies defeated in this scene, kept after their bodies are removed so that the state
// dump can still list them (as dead, where they fell). One hidden object per scene holds the
// list; it goes with the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class DefeatedEnemies : public engine::Component {
 public:
  struct Entry {
    std::string kind;
    std::string name;
    engine::Vec3 position;
    engine::ObjectRef object;  // empty once the body is removed
  };

  // Records the death of `enemy` (of kind `kind`) once; later calls for the same object are
  // ignored.
  static void Note(engine::SceneObject& enemy, const std::string& kind);
  // The list of the current scene, or null before the first death.
  static const DefeatedEnemies* Current();

  const std::vector<Entry>& Entries() const { return entries_; }

  static void Describe();

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
