// The content pack: project settings, scenes, templates, Tiled levels, sprites, animation
// controllers and sounds, loaded from a folder at run time. Every problem is reported with the
// file, the place in it and what is wrong (content/README.md documents the formats).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/problems.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine {

class ContentPack {
 public:
  ContentPack();
  ~ContentPack();
  ContentPack(const ContentPack&) = delete;
  ContentPack& operator=(const ContentPack&) = delete;

  // The pack opened last and still alive, or null.
  static ContentPack* Current();

  // Opens the pack folder `dir`: reads project.json, applies layers, collision matrix, sorting
  // layers and the scene list, and installs the scene builder on engine.Scenes(). Registers the
  // content-owned component kinds. False (with `error` set) when the pack cannot be used.
  bool Open(Engine& engine, const std::string& dir, std::string* error);
  bool IsOpen() const { return engine_ != nullptr; }
  // Absolute folder of the pack.
  const std::string& Dir() const { return dir_; }
  // The parsed project.json (an empty object before Open).
  const Json& Settings() const { return settings_ ? *settings_ : emptySettings_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  // The template at a resource path ("HealthBar", "Level/LevelMap/Level Map 3"), built once
  // and cached; null (reported) when it is missing or unreadable. Templates never run hooks.
  SceneObject* LoadTemplate(const std::string& resourcePath);
  // An asset by resource path: Sprite ("sprites/hero#idle_0"), SpriteSheet ("sprites/hero"),
  // Texture ("sprites/hero.png"), AnimationController ("animations/hero"), AudioClip
  // ("sounds/jump"). Cached; null (reported) on failure.
  template <class A>
  std::shared_ptr<A> Load(const std::string& path) {
    return std::static_pointer_cast<A>(LoadAsset(AssetTraits<A>::kTypeName, path));
  }
  std::shared_ptr<void> LoadAsset(std::string_view typeName, const std::string& path);
  // Tears down the current scene and builds scenes/<name>.json now (start-up, tools, tests).
  bool LoadScene(const std::string& name);
  // Builds scenes/<name>.json into the current scene in one creation batch (the scene builder).
  bool BuildScene(const std::string& name);

  // Loads every file of the pack (without running any hook) and returns every problem as
  // "file: place: message", errors and warnings alike. Empty means the pack is clean.
  std::vector<std::string> Check();
  // Every problem reported since Open (or the last Check).
  const std::vector<content::Problem>& Problems() const { return log_.All(); }
  size_t ErrorCount() const { return log_.ErrorCount(); }
  content::ProblemLog& Log() { return log_; }

  // Stable, positive template identity for a resource path (FNV-1a masked to 31 bits).
  static int TemplateId(std::string_view resourcePath);

  // --- paths (pack-relative, "/" separated) ---
  // Checks a resource path given by code or content: relative, no "..", no absolute path.
  static bool ValidResourcePath(const std::string& path, std::string* error);
  // Joins a path found in file `fromFile` (relative to its folder) and normalises it; false
  // when it leaves the pack.
  static bool JoinRelative(const std::string& fromFile, const std::string& ref, std::string& out,
                           std::string* error);
  // True when the pack file exists and, through symlinks, stays inside the pack (error set when
  // it leads out).
  bool FileExists(const std::string& relFile, std::string* error = nullptr) const;
  std::string AbsPath(const std::string& relFile) const;
  // The pack file a template resource path names ("" when none), and every template name.
  std::string TemplateFile(const std::string& resourcePath) const;
  std::vector<std::string> TemplateNames() const;

  // --- for the loaders ---
  // A JSON file of the pack, parsed once; null when missing or malformed (reported).
  const Json* ParsedJson(const std::string& relFile);
  // Builds the content of a template resource under `parent` (or as a new root: a template
  // when asTemplate, else a scene object). Reports problems against `fromFile`/`place`.
  SceneObject* BuildTemplateCopy(const std::string& resourcePath, SceneObject* parent,
                                 bool asTemplate, const std::string& fromFile,
                                 const std::string& place);
  // The asset cache slot for a key ("Type:path"); loaders cache internal data here.
  std::shared_ptr<void>* FindCached(const std::string& key) {
    auto it = assets_.find(key);
    return it == assets_.end() ? nullptr : &it->second;
  }
  void Cache(const std::string& key, std::shared_ptr<void> value) {
    assets_[key] = std::move(value);
  }
  Engine& GetEngine() { return *engine_; }
  const std::vector<std::string>& Tags() const { return tags_; }

  // --- limits of one build (a scene, or a template with all the copies it holds) ---
  static constexpr int kMaxObjectDepth = 64;          // objects nested below a root
  static constexpr size_t kMaxBuildObjects = 50'000;  // objects one build makes
  static constexpr uintmax_t kMaxJsonFileBytes = 16u << 20;  // size of one JSON file
  // Counts one object about to be made under `parent` (null for a root). False when the build
  // would go past a limit: reported once per build against `file` and `place`, and the caller
  // makes nothing.
  bool TakeObject(const SceneObject* parent, const std::string& file, const std::string& place);

 private:
  SceneObject* BuildFile(const std::string& relFile, SceneObject* parent, bool asTemplate);
  SceneObject* BuildFileNow(const std::string& relFile, SceneObject* parent, bool asTemplate);
  std::shared_ptr<void> LoadAssetNow(std::string_view typeName, const std::string& path);
  bool ApplySettings(std::string* error);
  bool FileExistsUncached(const std::string& relFile, std::string* error) const;
  void CheckAll();
  void CheckFile(const std::string& relFile, std::vector<SceneObject*>& scratch);

  Engine* engine_ = nullptr;
  std::string dir_;
  const Json* settings_ = nullptr;  // project.json in the parsed-file cache
  const Json emptySettings_ = Json::object();
  float pixelsPerUnit_ = 16;
  std::vector<std::string> tags_;
  std::map<std::string, std::string> aliases_;
  content::ProblemLog log_;
  std::unordered_map<std::string, std::unique_ptr<Json>> json_;  // null entry: failed
  std::unordered_map<std::string, ObjectRef> templates_;
  std::unordered_map<std::string, std::shared_ptr<void>> assets_;  // "Type:path"
  std::vector<std::string> building_;  // files being built (cycle guard)
  // The build under way: nesting of BeginBuild calls, objects made, a limit already reported.
  int builds_ = 0;
  size_t buildObjects_ = 0;
  bool buildLimitReported_ = false;
  void BeginBuild();
  struct BuildScope {
    explicit BuildScope(ContentPack& p) : pack(p) { pack.BeginBuild(); }
    ~BuildScope() { --pack.builds_; }
    ContentPack& pack;
  };
  // FileExists answers per file (true/false and the symlink error), cleared on Open and Check.
  mutable std::unordered_map<std::string, std::pair<bool, std::string>> exists_;
  mutable std::vector<std::string> templateNames_;  // filled on first use after Open or Check
  mutable bool templateNamesKnown_ = false;
};

}  // namespace engine
