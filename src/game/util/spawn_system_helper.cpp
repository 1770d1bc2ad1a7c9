/*
 * Keeps a list of copies per template, keyed by the template's instance id, and hands them out in
 * rotation through a cursor. Preloading fills three maps under that key (copies, cursor and
 * template), handing out moves the cursor and replaces a removed copy, and unloading erases all
 * three entries. A template has to be preloaded before it is requested. Whether a copy is still in
 * use is not checked: with three copies, the fourth request returns the first one again.
 */
#include "game/util/spawn_system_helper.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

std::string Named(const engine::SceneObject* o, int key) {
  return "\"" + (o ? o->Name() : std::string("(none)")) + "\" (id " + std::to_string(key) + ")";
}

}  // namespace

void SpawnSystemHelper::Describe() {
  engine::Register<SpawnSystemHelper>("SpawnSystemHelper")
      .Base<engine::Component>()
      .Field("objectsToPreload", &SpawnSystemHelper::objectsToPreload)
      .Field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes)
      .Field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy)
      .Field("allObjectsLoaded", &SpawnSystemHelper::allObjectsLoaded);
}

void SpawnSystemHelper::OnCreate() {
  SpawnSystemHelper* other = instance.Get();
  if (other && other != this)
    engine::log::Warning("SpawnSystemHelper: a scene holds only one pool; the newer one serves");
  instance = this;
}

void SpawnSystemHelper::OnStart() {
  allObjectsLoaded = false;
  for (size_t i = 0; i < objectsToPreload.size(); ++i) {
    // A template without a matching count gets 0 copies but is still registered, so requests for
    // it end in the "has been removed" error, not the "not in the pool" one.
    const int times = i < objectsToPreloadTimes.size() ? objectsToPreloadTimes[i] : 0;
    if (const engine::SceneObject* t = objectsToPreload[i].Get()) PreloadObject(t, times);
  }
  allObjectsLoaded = true;
}

void SpawnSystemHelper::OnRemove() {
  // An older pool that goes away after a newer one took over must not clear the newer one's
  // handle.
  if (instance.Get() == this) instance = nullptr;
}

engine::SceneObject* SpawnSystemHelper::MakeCopy(const engine::SceneObject& original) const {
  engine::SceneObject* copy =
      engine::Engine::Get().Instantiate(original, {0, 100, 0}, original.Rotation());
  if (copy) copy->SetActive(false);
  return copy;
}

void SpawnSystemHelper::PreloadObject(const engine::SceneObject* original, int poolSize) {
  if (!original || original->IsRemoved()) return;
  const int key = original->InstanceId();
  auto it = instantiatedObjects.find(key);
  // Preloading a template again adds to its list and leaves the cursor alone: 5 copies and then 3
  // make 8.
  if (it == instantiatedObjects.end()) {
    it = instantiatedObjects.emplace(key, std::vector<engine::ObjectRef>()).first;
    poolCursors[key] = 0;
  }
  templates_[key] = const_cast<engine::SceneObject*>(original);
  if (poolSize > 0) it->second.reserve(it->second.size() + static_cast<size_t>(poolSize));
  for (int n = 0; n < poolSize; ++n)
    if (engine::SceneObject* copy = MakeCopy(*original)) it->second.emplace_back(copy);
}

engine::SceneObject* SpawnSystemHelper::NextCopy(const engine::SceneObject* original) {
  if (!original) {
    engine::log::Error("SpawnSystemHelper: no template given");
    return nullptr;
  }
  const int key = original->InstanceId();
  auto it = instantiatedObjects.find(key);
  if (it == instantiatedObjects.end()) {
    engine::log::Error("SpawnSystemHelper: the template " + Named(original, key) +
                       " is not in the pool");
    return nullptr;
  }
  std::vector<engine::ObjectRef>& copies = it->second;
  int& cursor = poolCursors[key];
  while (!copies.empty()) {
    if (cursor < 0 || cursor >= static_cast<int>(copies.size())) cursor = 0;
    const int i = cursor;
    // Moved on before the copy is looked at, so the next request starts one further: with three
    // copies and the cursor at 2, index 2 is tried and the cursor becomes 0.
    cursor = i + 1 >= static_cast<int>(copies.size()) ? 0 : i + 1;
    if (engine::SceneObject* copy = copies[i].Get()) return copy;
    // Someone removed this copy: a fresh one takes its place so the pool keeps its size.
    const engine::SceneObject* t = templates_[key].Get();
    if (engine::SceneObject* fresh = t ? MakeCopy(*t) : nullptr) {
      copies[i] = fresh;
      return fresh;
    }
    // Neither the copy nor a replacement exists, so the slot goes. Each failing pass shortens the
    // list, which is why the loop must end. Erasing index 1 of 3 keeps the cursor at 1, where the
    // former index 2 now sits.
    copies.erase(copies.begin() + i);
    cursor = i >= static_cast<int>(copies.size()) ? 0 : i;
  }
  engine::log::Error("SpawnSystemHelper: every copy of " + Named(original, key) +
                     " has been removed");
  return nullptr;
}

engine::SceneObject* SpawnSystemHelper::GetNextObject(const engine::SceneObject* original,
                                                      bool activate) {
  engine::SceneObject* copy = NextCopy(original);
  if (copy && activate) copy->SetActive(true);
  return copy;
}

engine::SceneObject* SpawnSystemHelper::GetNextObject(const engine::SceneObject* original,
                                                      bool activate, engine::Vec2 position) {
  engine::SceneObject* copy = NextCopy(original);
  if (!copy) return nullptr;
  // Moved first, so code run by the activation sees the new place and not the one from the
  // previous use.
  copy->SetPosition({position.x, position.y, 0});
  if (activate) copy->SetActive(true);
  return copy;
}

void SpawnSystemHelper::UnloadObjects(const engine::SceneObject* original) {
  const int key = original ? original->InstanceId() : 0;
  // A null template is sent to the same error branch as an unknown one and is reported as "(none)"
  // with id 0.
  auto it = original ? instantiatedObjects.find(key) : instantiatedObjects.end();
  if (it == instantiatedObjects.end()) {
    engine::log::Error("SpawnSystemHelper: cannot unload " + Named(original, key) +
                       ": it is not in the pool");
    return;
  }
  for (engine::ObjectRef& r : it->second)
    if (engine::SceneObject* o = r.Get()) engine::Remove(o);
  instantiatedObjects.erase(it);
  poolCursors.erase(key);
  templates_.erase(key);
}

int SpawnSystemHelper::PoolSize(const engine::SceneObject* original) const {
  if (!original) return 0;
  auto it = instantiatedObjects.find(original->InstanceId());
  if (it == instantiatedObjects.end()) return 0;
  int n = 0;
  // Removed copies stay in the list as empty handles until their turn comes, so the list's length
  // could be too high.
  for (const engine::ObjectRef& r : it->second) n += r.Get() ? 1 : 0;
  return n;
}

}  // namespace game
