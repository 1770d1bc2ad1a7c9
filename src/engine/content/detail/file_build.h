// Building objects from one content file: the ContentContext the field codecs see (errors with
// the file and JSON path, deferred object references, assets) and the object-tree builder of
// the scene/template format.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/content_pack.h"

namespace engine::content {

class FileBuild : public ContentContext {
 public:
  FileBuild(ContentPack& pack, std::string file) : pack_(pack), file_(std::move(file)) {}

  void Error(const std::string& message) override;
  void Warning(const std::string& message);
  // Strings are object paths from the file's roots; {"template": path} loads a template;
  // {"tiledObject": id} is the copy made from a Tiled object of this file.
  void ResolveObject(const Json& value, std::function<void(SceneObject*)> assign) override;
  std::shared_ptr<void> LoadAsset(std::string_view type, const std::string& path) override;
  void Push(const std::string& segment) override;
  void Pop() override;
  void PushIndex(size_t index);

  // The current JSON path ("/objects/0/components/1/fields/speed").
  std::string Place() const;
  // Replaces the current JSON path (Tiled loaders report by their own paths).
  void SetPlace(std::string place) { path_.assign(1, std::move(place)); }
  const std::string& File() const { return file_; }
  ContentPack& Pack() { return pack_; }

  // Root objects of the file (paths start at one of them) and the Tiled id → copy table.
  std::vector<SceneObject*> roots;
  std::unordered_map<int, SceneObject*> tiledObjects;

  // Resolves every deferred reference (call once the whole file is built).
  void Finish();
  int Errors() const { return errors_; }

 private:
  struct Pending {
    Json value;
    std::function<void(SceneObject*)> assign;
    std::vector<std::string> path;
  };
  SceneObject* FindPath(const std::string& path) const;

  ContentPack& pack_;
  std::string file_;
  std::vector<std::string> path_;
  std::vector<Pending> pending_;
  int errors_ = 0;
};

// Builds one object node (plain or template instance) under `parent`; null when the node is
// unusable (reported). `node` is read at the context's current JSON path.
SceneObject* BuildObject(FileBuild& fb, const Json& node, SceneObject* parent, bool asTemplate);
// Applies one "[child/path/]Kind.field" or "field" value to an object built from a template.
void ApplyOverride(FileBuild& fb, SceneObject& root, const std::string& key, const Json& value);
// Reads a layer name or index; -1 (reported) when unknown.
int ReadLayer(FileBuild& fb, const Json& v);
// Checks a tag against the project's tags (reported with the nearest name when unknown).
bool CheckTag(FileBuild& fb, const std::string& tag);

}  // namespace engine::content
