// The scene's object pool: copies of often used templates (effects, shots, items) made once on
// the first frame and handed out in turn instead of being created and removed each time.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace game {

class SpawnSystemHelper : public engine::Component {
 public:
  // Preloads before the other kinds' first frame, so that they find their copies ready.
  static constexpr int kExecutionOrder = -200;
  // The pool of the current scene (the newest one when a scene holds several).
  static inline engine::Ref<SpawnSystemHelper> instance;

  std::vector<engine::ObjectRef> objectsToPreload;  // templates copied on the first frame
  std::vector<int> objectsToPreloadTimes;           // copies of the template at the same index
  bool hideObjectsInHierarchy = false;              // kept for content; there is no tree view
  bool allObjectsLoaded = false;
  // Copies per template, keyed by the template's instance identifier, and the next to hand out.
  std::unordered_map<int, std::vector<engine::ObjectRef>> instantiatedObjects;
  std::unordered_map<int, int> poolCursors;

  static void Describe();

  // True once the first frame's preloading has finished.
  bool AllObjectsLoaded() const { return allObjectsLoaded; }

  // The next copy of `original` in turn (the oldest is taken over when all are in use),
  // activated when `activate` is set; null with an error line when the template is not pooled.
  engine::SceneObject* GetNextObject(const engine::SceneObject* original, bool activate);
  // The same, placed at (position.x, position.y, 0) before it is activated.
  engine::SceneObject* GetNextObject(const engine::SceneObject* original, bool activate,
                                     engine::Vec2 position);
  // Adds `poolSize` inactive copies of `original` (at (0, 100, 0), the template's rotation).
  void PreloadObject(const engine::SceneObject* original, int poolSize);
  // Removes every copy of `original` and forgets it; an error line when it is not pooled.
  void UnloadObjects(const engine::SceneObject* original);
  // Number of live copies of `original` in the pool (0 when it is not pooled).
  int PoolSize(const engine::SceneObject* original) const;

  void OnCreate() override;
  void OnStart() override;
  void OnRemove() override;

 private:
  engine::SceneObject* MakeCopy(const engine::SceneObject& original) const;
  engine::SceneObject* NextCopy(const engine::SceneObject* original);
  // Templates by key, so that a removed copy can be replaced.
  std::unordered_map<int, engine::ObjectRef> templates_;
};

}  // namespace game
