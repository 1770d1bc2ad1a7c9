/*
 * Switches scenes in two steps: the Load functions only check the name and record a request, and
 * EndOfFrame carries it out through LoadNow, so game code never loses its scene in mid-frame by
 * asking for another. There is one request slot, shared by plain and background loads.
 */
#include "engine/core/scenes.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

int SceneManager::BuildIndex(const std::string& name) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::Load(const std::string& name) {
  if (BuildIndex(name) < 0) {
    log::Error("Scene '" + name + "' is not in the scene list");
    return false;
  }
  // Replaces any waiting request, so the last one in a frame wins; a background load dropped this
  // way never reports completion.
  pending_ = std::make_unique<Pending>(Pending{name, nullptr, 0});
  return true;
}

bool SceneManager::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list_.size())) {
    log::Error("Scene index " + std::to_string(buildIndex) + " is not in the scene list");
    return false;
  }
  return Load(list_[buildIndex]);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  if (BuildIndex(name) < 0) {
    log::Error("Scene '" + name + "' is not in the scene list");
    return op;  // never completes: the caller keeps showing its loading screen
  }
  pending_ = std::make_unique<Pending>(Pending{name, op, 0});
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list_.size())) {
    log::Error("Scene index " + std::to_string(buildIndex) + " is not in the scene list");
    return std::make_shared<AsyncLoad>();
  }
  return LoadAsync(list_[buildIndex]);
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  if (pending_->op && pending_->framesWaited == 0) {
    // One frame at 0.9 so that loading screens see the progress before the switch.
    pending_->op->progress = 0.9f;
    pending_->framesWaited = 1;
    return;
  }
  // The slot is emptied before loading, so a request made by teardown hooks or the builder is kept
  // for a later frame.
  std::unique_ptr<Pending> p = std::move(pending_);
  LoadNow(p->name);
  if (p->op) {
    p->op->progress = 1.0f;
    p->op->isDone = true;
  }
}

bool SceneManager::LoadNow(const std::string& name) {
  // Tear down: every scene object goes, with its hooks. Objects that the teardown hooks create
  // belong to the old scene and go too.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<SceneObject*> roots;
    for (SceneObject* o : engine_.AllObjects())
      if (!o->IsRemoved() && !o->Parent() && o->Scope() == ObjectScope::Scene) roots.push_back(o);
    if (roots.empty()) break;
    for (SceneObject* r : roots) engine_.Remove(r);
  }
  engine_.FlushRemovals();
  // Set before building, so the builder already sees the new name as active.
  activeName_ = name;
  if (!builder_) return true;
  engine_.BeginBatch();
  bool ok = builder_(name, [this](float f) {
    if (pending_ && pending_->op) pending_->op->progress = f * 0.9f;
  });
  engine_.EndBatch();
  if (!ok) log::Error("Scene '" + name + "' could not be built");
  return ok;
}

}  // namespace engine
