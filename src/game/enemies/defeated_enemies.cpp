/*
 * Keeps a list of dead enemies on a named scene object, which is created at the first death and
 * found by its name afterwards. Note adds entries and Current gives read access, both through
 * Find.
 */
#include "game/enemies/defeated_enemies.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

namespace game {

namespace {

constexpr const char* kHolderName = "Defeated Enemies";

// Deaths are rare, so the holder is looked up by name rather than cached across scenes.
DefeatedEnemies* Find() {
  if (!engine::Engine::Exists()) return nullptr;
  engine::SceneObject* holder = engine::Engine::Get().FindObject(kHolderName);
  // A holder already marked as removed counts as absent, so Note creates a new one instead of
  // writing to a list about to vanish.
  return holder && !holder->IsRemoved() ? holder->GetComponent<DefeatedEnemies>() : nullptr;
}

}  // namespace

void DefeatedEnemies::Note(engine::SceneObject& enemy, const std::string& kind) {
  if (!engine::Engine::Exists()) return;
  DefeatedEnemies* list = Find();
  if (!list) {
    engine::SceneObject* holder = engine::Engine::Get().CreateObject(kHolderName);
    list = holder->AddComponent<DefeatedEnemies>();
  }
  // Compares objects, not names, so two enemies of the same name each get an entry. An entry whose
  // body is gone gives null and matches nothing.
  for (const Entry& e : list->entries_)
    if (e.object.Get() == &enemy) return;
  list->entries_.push_back({kind, enemy.Name(), enemy.Position(), &enemy});
}

const DefeatedEnemies* DefeatedEnemies::Current() {
  return Find();
}

void DefeatedEnemies::Describe() {
  engine::Register<DefeatedEnemies>("DefeatedEnemies").Base<engine::Component>();
}

}  // namespace game
