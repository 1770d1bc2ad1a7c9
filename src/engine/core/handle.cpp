#include "engine/core/handle.h"

namespace engine {

SlotTable<SceneObject>& ObjectTable() {
  static SlotTable<SceneObject> table;
  return table;
}

SlotTable<Component>& ComponentTable() {
  static SlotTable<Component> table;
  return table;
}

namespace {
thread_local const CopyRemap* tlsRemap = nullptr;
}

const CopyRemap* ActiveCopyRemap() {
  return tlsRemap;
}
void SetActiveCopyRemap(const CopyRemap* remap) {
  tlsRemap = remap;
}

Handle CopyRemap::MapObject(Handle h) const {
  auto it = objects.find(Key(h));
  return it != objects.end() ? it->second : h;
}

Handle CopyRemap::MapComponent(Handle h) const {
  auto it = components.find(Key(h));
  return it != components.end() ? it->second : h;
}

}  // namespace engine
