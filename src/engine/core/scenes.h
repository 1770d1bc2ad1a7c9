// The scene list, scene loading (at once or in the background) and the active scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// A background load: progress runs from 0 to 0.9 while loading, then isDone turns true.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
};

class SceneManager {
 public:
  // Builds a scene's objects; returns false (after logging why) when it cannot. `progress`
  // may be called with 0..1 while building.
  using Builder =
      std::function<bool(const std::string& name, const std::function<void(float)>& progress)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // The scenes in build order (index = build index).
  void SetSceneList(std::vector<std::string> names) { list_ = std::move(names); }
  const std::vector<std::string>& SceneList() const { return list_; }
  int BuildIndex(const std::string& name) const;
  void SetBuilder(Builder b) { builder_ = std::move(b); }

  // Loads a scene at the end of the current frame; false if the name is unknown.
  bool Load(const std::string& name);
  bool Load(int buildIndex);
  // Starts a background load; the switch happens once progress has reached 0.9.
  std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex);
  // Loads a scene now (start-up and tests): tears down the current one and builds the new.
  bool LoadNow(const std::string& name);

  const std::string& ActiveName() const { return activeName_; }
  int ActiveIndex() const { return BuildIndex(activeName_); }
  bool Loading() const { return pending_ != nullptr; }

  // Called by the engine at the end of every frame.
  void EndOfFrame();

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncLoad> op;
    int framesWaited = 0;
  };
  Engine& engine_;
  std::vector<std::string> list_;
  Builder builder_;
  std::string activeName_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
