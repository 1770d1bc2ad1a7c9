/*
 * Holds the process-wide state behind handles: the tables in use, the generation counter and each
 * thread's copy remap.
 */
#include "engine/core/handle.h"

namespace engine {

namespace {
HandleTables* gTables = nullptr;
HandleTables& NoEngineTables() {
  static HandleTables tables;
  return tables;
}
}  // namespace

namespace detail {
uint32_t NextGeneration() {
  static uint32_t gen = 0;
  if (++gen == 0) gen = 1;  // 0 marks the null handle
  return gen;
}
void UseHandleTables(HandleTables* tables) {
  gTables = tables;
}
}  // namespace detail

// The tables are looked up on each call, so a switch through UseHandleTables takes effect at once.
SlotTable<SceneObject>& ObjectTable() {
  return (gTables ? *gTables : NoEngineTables()).objects;
}

SlotTable<Component>& ComponentTable() {
  return (gTables ? *gTables : NoEngineTables()).components;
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

// A handle that isn't in the map comes back unchanged, so references out of the copied tree still
// point at their original targets.
Handle CopyRemap::MapObject(Handle h) const {
  auto it = objects.find(Key(h));
  return it != objects.end() ? it->second : h;
}

Handle CopyRemap::MapComponent(Handle h) const {
  auto it = components.find(Key(h));
  return it != components.end() ? it->second : h;
}

}  // namespace engine
