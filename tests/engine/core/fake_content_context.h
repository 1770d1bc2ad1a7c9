// A content context for tests of field codecs: resolves object paths among the engine's
// objects at once and records errors with the JSON path they were reported at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine::testing {

class FakeContext : public ContentContext {
 public:
  std::vector<std::string> errors;
  std::vector<std::string> path;
  void Error(const std::string& m) override {
    std::string p;
    for (auto& s : path) p += "/" + s;
    errors.push_back(p + ": " + m);
  }
  void ResolveObject(const Json& v, std::function<void(SceneObject*)> assign) override {
    SceneObject* found = nullptr;
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      size_t slash = s.find('/');
      SceneObject* root = Engine::Get().FindObject(s.substr(0, slash));
      found = root && slash != std::string::npos ? root->Find(s.substr(slash + 1)) : root;
    }
    if (!found) Error("no object " + v.dump());
    assign(found);
  }
  std::shared_ptr<void> LoadAsset(std::string_view, const std::string&) override { return {}; }
  void Push(const std::string& s) override { path.push_back(s); }
  void Pop() override { path.pop_back(); }
  std::string All() const {
    std::string out;
    for (auto& e : errors) out += e + "\n";
    return out;
  }
};

}  // namespace engine::testing
