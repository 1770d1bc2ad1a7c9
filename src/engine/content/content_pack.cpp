/*
 * Opens a content folder on an engine and turns its files into scenes, template objects and shared
 * assets. Open must succeed first: it sets the folder, applies the settings and installs
 * BuildScene as the engine's scene builder, and until then scenes, templates and assets are
 * refused. JSON scenes and templates are parsed by ParsedJson and built by content::BuildObject,
 * while BuildFile stops templates that contain themselves. Parsed files, templates, assets and
 * file lookups are cached in the pack. Content problems go to its log, and callers see just null
 * or false.
 */
#include "engine/content/content_pack.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/detail/file_build.h"
#include "engine/content/detail/loaders.h"
#include "engine/core/log.h"
#include "engine/render/tilemap.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// The pack in use belongs to the engine it was opened on.
struct CurrentPack {
  // Null while no pack is open on that engine.
  ContentPack* pack = nullptr;
};

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// Cuts only a dot in the last path segment: "a.b/c.png" becomes "a.b/c", while "a.b/c" stays as it
// is.
std::string StripExtension(const std::string& s) {
  size_t slash = s.rfind('/');
  size_t dot = s.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return s;
  return s.substr(0, dot);
}
}  // namespace

ContentPack::ContentPack() = default;

// The stored engine pointer is compared with the live engine before it is used, so a pack that
// outlives its engine does not touch freed memory.
ContentPack::~ContentPack() {
  // The scene builder points at this pack; drop it while its engine is still there.
  if (engine_ && Engine::Exists() && &Engine::Get() == engine_) {
    engine_->Scenes().SetBuilder(nullptr);
    ContentPack*& current = engine_->Service<CurrentPack>().pack;
    // Another pack may have been opened on the engine since; its entry is left alone.
    if (current == this) current = nullptr;
  }
}

ContentPack* ContentPack::Current() {
  return Engine::CurrentService<CurrentPack>().pack;
}

// Hashes the path with 32-bit FNV-1a, so a template has the same id in every run. The top bit is
// cleared to keep the id from being negative, and 0 is replaced by 1. For "a" the hash is
// 0xE40C292C and the id 0x640C292C. Two paths can in principle share an id.
int ContentPack::TemplateId(std::string_view resourcePath) {
  uint32_t h = 2166136261u;
  for (unsigned char c : resourcePath) {
    h ^= c;
    h *= 16777619u;
  }
  int id = static_cast<int>(h & 0x7fffffffu);
  return id == 0 ? 1 : id;
}

// --- paths ---

bool ContentPack::ValidResourcePath(const std::string& path, std::string* error) {
  // Lets each check below report and return in one step; `error` may be null when the caller wants
  // only the answer.
  auto fail = [&](const std::string& why) {
    if (error) *error = "resource path \"" + path + "\": " + why;
    return false;
  };
  if (path.empty()) return fail("empty path");
  if (path.find('\0') != std::string::npos) return fail("contains a NUL character");
  // The colon test catches drive letters such as "C:x".
  if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'))
    return fail("absolute paths are refused; give a path inside the content pack");
  if (path.find('\\') != std::string::npos) return fail("use \"/\" to separate folders");
  size_t start = 0;
  // Compares whole segments, so "a/../b" is refused but "a..b" is fine. The `<=` lets the loop
  // meet the empty segment after a trailing slash, which is harmless.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0)
      return fail("\"..\" would leave the content pack");
    start = end + 1;
  }
  return true;
}

// Resolves a reference found inside a file against that file's folder, purely on the text and
// without touching the disk. From "levels/cave/a.tmj", "../tiles.tsj" becomes "levels/tiles.tsj".
// `out` is written only on success, and whether the file exists is left to FileExists.
bool ContentPack::JoinRelative(const std::string& fromFile, const std::string& ref,
                               std::string& out, std::string* error) {
  if (ref.empty() || ref[0] == '/' || ref[0] == '\\' || (ref.size() > 1 && ref[1] == ':')) {
    if (error) *error = "file reference \"" + ref + "\" must be relative to " + fromFile;
    return false;
  }
  fs::path joined = (fs::path(fromFile).parent_path() / fs::path(ref)).lexically_normal();
  std::string s = joined.generic_string();
  // After normalising, a ".." can remain only at the front, which means that the reference climbed
  // above the pack's root.
  if (s.empty() || s == "." || s.rfind("..", 0) == 0) {
    if (error) *error = "file reference \"" + ref + "\" leaves the content pack";
    return false;
  }
  out = s;
  return true;
}

std::string ContentPack::AbsPath(const std::string& relFile) const {
  return dir_ + "/" + relFile;
}

// Answers from a cache that keeps both yes and no, so a file added later is not seen until the
// cache is cleared, as Open and CheckAll do. `error` is set only when a link leads out of the
// pack. For a file that is just missing it stays untouched, and callers use that to tell the two
// apart.
bool ContentPack::FileExists(const std::string& relFile, std::string* error) const {
  if (dir_.empty()) return false;
  if (auto it = exists_.find(relFile); it != exists_.end()) {
    if (error && !it->second.second.empty()) *error = it->second.second;
    return it->second.first;
  }
  std::string why;
  bool ok = FileExistsUncached(relFile, &why);
  exists_[relFile] = {ok, why};
  if (error && !why.empty()) *error = why;
  return ok;
}

// is_regular_file follows links, so the real path is resolved and compared as well. This relies on
// `dir_` being canonical, which Open sees to.
bool ContentPack::FileExistsUncached(const std::string& relFile, std::string* error) const {
  std::error_code ec;
  fs::path abs = fs::path(AbsPath(relFile));
  if (!fs::is_regular_file(abs, ec)) return false;
  fs::path real = fs::canonical(abs, ec);
  if (ec) return false;
  std::string r = real.generic_string();
  if (r.rfind(dir_ + "/", 0) != 0) {
    if (error) *error = relFile + " leads out of the content pack through a symbolic link";
    return false;
  }
  return true;
}

// Finds the file behind a template name, or returns an empty string. "enemies/bat" tries
// templates/enemies/bat.json, then the .tmj beside it, then levels/enemies/bat.tmj, and last the
// path itself if it has one of those extensions.
std::string ContentPack::TemplateFile(const std::string& resourcePath) const {
  if (!ValidResourcePath(resourcePath, nullptr)) return {};
  // An alias is final: if its file is missing, the folders are not searched for the same name.
  if (auto it = aliases_.find(resourcePath); it != aliases_.end())
    return FileExists(it->second) ? it->second : std::string();
  for (const std::string& f :
       {"templates/" + resourcePath + ".json", "templates/" + resourcePath + ".tmj",
        "levels/" + resourcePath + ".tmj"})
    if (FileExists(f)) return f;
  if ((EndsWith(resourcePath, ".json") || EndsWith(resourcePath, ".tmj")) &&
      FileExists(resourcePath))
    return resourcePath;
  return {};
}

// Lists the names that TemplateFile can resolve from aliases and the two folders, for spelling
// hints. The result is kept because it walks the disk.
std::vector<std::string> ContentPack::TemplateNames() const {
  if (templateNamesKnown_) return templateNames_;
  std::vector<std::string> names;
  for (auto& [k, v] : aliases_) names.push_back(k);
  std::error_code ec;
  for (const char* root : {"templates", "levels"}) {
    fs::path base = fs::path(dir_) / root;
    if (!fs::is_directory(base, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string rel = it->path().lexically_relative(base).generic_string();
      bool isJson = EndsWith(rel, ".json");
      // Under levels only .tmj files count, matching the places TemplateFile searches.
      if ((isJson && std::string(root) == "templates") || EndsWith(rel, ".tmj"))
        names.push_back(StripExtension(rel));
    }
  }
  std::sort(names.begin(), names.end());
  // Removing duplicates needs the sorted order. The same name can come from an alias, a .json and
  // a .tmj.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  templateNames_ = names;
  templateNamesKnown_ = true;
  return names;
}

// --- opening ---

bool ContentPack::Open(Engine& engine, const std::string& dir, std::string* error) {
  std::error_code ec;
  // The canonical form is what every later link check compares against, so it must be stored and
  // not the path as given.
  fs::path real = fs::canonical(fs::path(dir), ec);
  if (ec || !fs::is_directory(real, ec)) {
    if (error) *error = "content pack folder \"" + dir + "\" not found";
    return false;
  }
  engine_ = &engine;
  dir_ = real.generic_string();
  json_.clear();
  templates_.clear();
  assets_.clear();
  exists_.clear();
  templateNamesKnown_ = false;
  log_.Clear();
  engine.Service<CurrentPack>().pack = this;
  TilemapRenderer::Describe();
  bool settingsOk = false;
  try {
    settingsOk = ApplySettings(error);
  } catch (const std::exception& e) {
    log_.Error("project.json", "", std::string("unexpected content: ") + e.what());
    if (error) *error = "project.json: unexpected content: " + std::string(e.what());
  }
  // Undoes the registration, so that a pack with unusable settings is neither current nor usable.
  // With `engine_` null, LoadTemplate and LoadAsset refuse.
  if (!settingsOk) {
    if (engine.Service<CurrentPack>().pack == this) engine.Service<CurrentPack>().pack = nullptr;
    engine_ = nullptr;
    return false;
  }
  // The builder captures this pack, so the pack has to stay at the same address until its
  // destructor removes the builder.
  engine.Scenes().SetBuilder([this](const std::string& name, const std::function<void(float)>&) {
    return BuildScene(name);
  });
  return true;
}

bool ContentPack::LoadScene(const std::string& name) {
  if (!engine_) return false;
  if (engine_->Scenes().BuildIndex(name) < 0) {
    log_.Error("project.json", "/scenes",
               "scene \"" + name + "\" is not in the scene list" +
                   content::DidYouMean(content::NearestName(name, engine_->Scenes().SceneList())));
    return false;
  }
  return engine_->Scenes().LoadNow(name);
}

// --- building ---

const Json* ContentPack::ParsedJson(const std::string& relFile) {
  if (auto it = json_.find(relFile); it != json_.end()) return it->second.get();
  // The null entry is made before anything can fail. Later calls find it and return null without
  // logging the same error again.
  std::unique_ptr<Json>& slot = json_[relFile];
  std::string linkError;
  if (!FileExists(relFile, &linkError)) {
    log_.Error(relFile, "", linkError.empty() ? "file not found" : linkError);
    return nullptr;
  }
  // Parsing costs a second and a third of a gigabyte per ten megabytes or so: a larger file
  // is refused before it is read.
  std::error_code ec;
  // If the size cannot be read, the check is passed over and the read below reports the trouble.
  const uintmax_t size = fs::file_size(AbsPath(relFile), ec);
  if (!ec && size > kMaxJsonFileBytes) {
    log_.Error(relFile, "",
               "the file has " + std::to_string(size) + " bytes; JSON content files have at most " +
                   std::to_string(kMaxJsonFileBytes) +
                   " (Tiled saves large layers compactly as base64 with zlib compression)");
    return nullptr;
  }
  std::string text;
  if (!content::ReadFile(AbsPath(relFile), text)) {
    log_.Error(relFile, "", "cannot read the file");
    return nullptr;
  }
  auto j = std::make_unique<Json>();
  std::string perr;
  if (!content::ParseJson(text, *j, &perr)) {
    // "line 3, column 13: syntax error ..." -> place and message.
    size_t colon = perr.find(": ");
    if (perr.rfind("line ", 0) == 0 && colon != std::string::npos)
      log_.Error(relFile, perr.substr(0, colon), "invalid JSON: " + perr.substr(colon + 2));
    else
      log_.Error(relFile, "", "invalid JSON: " + perr);
    return nullptr;
  }
  slot = std::move(j);
  return slot.get();
}

// Only the outermost build resets the counters. Templates nested in a scene therefore share one
// object budget and one limit message.
void ContentPack::BeginBuild() {
  if (builds_++ > 0) return;
  buildObjects_ = 0;
  buildLimitReported_ = false;
}

// Asks leave to create one more object under `parent`, and counts it only when granted. With a
// depth limit of 3, a parent that has two ancestors of its own is already full. Only the first
// refusal of a build is logged, as otherwise every remaining object would add a line.
bool ContentPack::TakeObject(const SceneObject* parent, const std::string& file,
                             const std::string& place) {
  int depth = 0;
  // The walk stops soon after the limit, so its cost stays bounded however deep the tree is.
  for (const SceneObject* p = parent; p && depth <= kMaxObjectDepth; p = p->Parent()) ++depth;
  std::string why;
  if (depth >= kMaxObjectDepth)
    why = "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep";
  else if (buildObjects_ >= kMaxBuildObjects)
    why = "one build makes more than " + std::to_string(kMaxBuildObjects) +
          " objects (every template copy counts)";
  if (why.empty()) {
    ++buildObjects_;
    return true;
  }
  if (!buildLimitReported_) log_.Error(file, place, why + "; the rest is not built");
  buildLimitReported_ = true;
  return false;
}

// Builds a template file with guards against endless nesting. `building_` is the stack of files
// now being built, so a file already on it contains itself. If A uses B and B uses A, the stack
// holds A and B when A comes up again, and the message names B.
SceneObject* ContentPack::BuildFile(const std::string& relFile, SceneObject* parent,
                                    bool asTemplate) {
  if (std::find(building_.begin(), building_.end(), relFile) != building_.end()) {
    log_.Error(relFile, "", "the template contains itself (through " + building_.back() + ")");
    return nullptr;
  }
  if (building_.size() > 32) {
    log_.Error(relFile, "", "templates nested more than 32 deep");
    return nullptr;
  }
  building_.push_back(relFile);
  BuildScope scope(*this);
  SceneObject* root = nullptr;
  try {
    root = BuildFileNow(relFile, parent, asTemplate);
  } catch (const std::exception& e) {
    // The loaders check types before reading; this is the last line of defence.
    log_.Error(relFile, "", std::string("unexpected content: ") + e.what());
  }
  // Reached after an exception too, since it is caught above. A leftover entry would make the next
  // build of this file look like a cycle.
  building_.pop_back();
  return root;
}

// Picks the builder by extension. A null from ParsedJson needs no message here, because it was
// logged when the file first failed.
SceneObject* ContentPack::BuildFileNow(const std::string& relFile, SceneObject* parent,
                                       bool asTemplate) {
  SceneObject* root = nullptr;
  if (EndsWith(relFile, ".tmj")) {
    root = content::BuildTiledMap(*this, relFile, parent, asTemplate);
  } else if (const Json* j = ParsedJson(relFile)) {
    content::FileBuild fb(*this, relFile);
    if (!j->is_object() || !j->contains("object")) {
      log_.Error(relFile, "", "a template file is {\"type\": \"template\", \"object\": {...}}");
    } else {
      // A wrong type is reported but the object is still built; a missing type is accepted.
      if (auto t = j->find("type"); t != j->end() && *t != "template")
        log_.Error(relFile, "/type", "expected \"template\", found " + content::Excerpt(*t));
      fb.SetPlace("/object");
      root = content::BuildObject(fb, (*j)["object"], parent, asTemplate);
      // Paths in a template start at its own root, wherever the copy goes.
      if (root && fb.roots.empty()) fb.roots.push_back(root);
      fb.Finish();
    }
  }
  return root;
}

// `fromFile` and `place` point at the reference to the template, so a misspelt name is reported
// where it was written. Errors inside the template carry the template's own file.
SceneObject* ContentPack::BuildTemplateCopy(const std::string& resourcePath, SceneObject* parent,
                                            bool asTemplate, const std::string& fromFile,
                                            const std::string& place) {
  std::string why;
  if (!ValidResourcePath(resourcePath, &why)) {
    log_.Error(fromFile, place, why);
    return nullptr;
  }
  std::string file = TemplateFile(resourcePath);
  if (file.empty()) {
    log_.Error(fromFile, place,
               "unknown template \"" + resourcePath + "\"" +
                   content::DidYouMean(content::NearestName(resourcePath, TemplateNames())));
    return nullptr;
  }
  return BuildFile(file, parent, asTemplate);
}

// Returns the shared template object for a path, building it on first use. A reference whose
// object has since been removed no longer counts, and the template is built anew. Failures are not
// stored here, so the next call tries again.
SceneObject* ContentPack::LoadTemplate(const std::string& resourcePath) {
  if (!engine_) {
    log::Error("No content pack is open; cannot load template \"" + resourcePath + "\"");
    return nullptr;
  }
  if (auto it = templates_.find(resourcePath); it != templates_.end() && it->second)
    return it->second.Get();
  SceneObject* root = BuildTemplateCopy(resourcePath, nullptr, true, "", "");
  if (!root) return nullptr;
  root->SetInstanceId(TemplateId(resourcePath));
  templates_[resourcePath] = root;
  return root;
}

// Builds the objects of a scene file at the top level. False means that the file could not be used
// as a scene at all; problems with single objects are only logged and the result is still true.
static bool BuildSceneRoots(ContentPack& pack, const std::string& name, bool asTemplate,
                            std::vector<SceneObject*>* roots) {
  std::string file = "scenes/" + name + ".json";
  std::string why;
  // The name is checked with its folder in front: "../x" becomes "scenes/../x.json" and is
  // refused.
  if (!ContentPack::ValidResourcePath(file, &why)) {
    pack.Log().Error("", "", why);
    return false;
  }
  const Json* j = pack.ParsedJson(file);
  if (!j) return false;
  content::FileBuild fb(pack, file);
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    pack.Log().Error(file, "", "a scene file is {\"type\": \"scene\", \"objects\": [...]}");
    return false;
  }
  if (auto t = j->find("type"); t != j->end() && *t != "scene")
    pack.Log().Error(file, "/type", "expected \"scene\", found " + content::Excerpt(*t));
  Engine& engine = pack.GetEngine();
  engine.BeginBatch();
  const Json& objs = (*j)["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    fb.SetPlace("/objects/" + std::to_string(i));
    content::BuildObject(fb, objs[i], nullptr, asTemplate);
  }
  // Runs once, after the last object of the file, and before the roots are copied out.
  fb.Finish();
  if (roots) *roots = fb.roots;
  engine.EndBatch();
  return true;
}

bool ContentPack::BuildScene(const std::string& name) {
  if (!engine_) return false;
  BuildScope scope(*this);
  bool ok = false;
  try {
    ok = BuildSceneRoots(*this, name, false, nullptr);
  } catch (const std::exception& e) {
    log_.Error("scenes/" + name + ".json", "", std::string("unexpected content: ") + e.what());
  }
  return ok;
}

// --- assets ---

std::shared_ptr<void> ContentPack::LoadAsset(std::string_view typeName, const std::string& path) {
  try {
    return LoadAssetNow(typeName, path);
  } catch (const std::exception& e) {
    log_.Error("", "",
               std::string(typeName) + " \"" + path + "\": unexpected content: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<void> ContentPack::LoadAssetNow(std::string_view typeName,
                                                const std::string& path) {
  if (!engine_) {
    log::Error("No content pack is open; cannot load \"" + path + "\"");
    return nullptr;
  }
  // The key is the path as the caller wrote it, so "hit" and "hit.wav" take separate slots even
  // when they lead to the same file.
  std::string key = std::string(typeName) + ":" + path;
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;
  // Stays null if loading fails, which makes a bad asset report itself once and not on every
  // request.
  std::shared_ptr<void>& slot = assets_[key];
  std::string why;
  // The part after '#' names a frame and does not belong to the file path.
  std::string base = path.substr(0, path.find('#'));
  if (!ValidResourcePath(base, &why)) {
    log_.Error("", "", why);
    return nullptr;
  }
  // Returns the first candidate that exists, or an empty string when there is none. "-" means that
  // a link leading out of the pack was found and already logged, so callers stay quiet and no
  // further candidate is tried.
  auto firstExisting = [&](std::initializer_list<std::string> candidates) -> std::string {
    for (const std::string& c : candidates) {
      std::string linkErr;
      if (FileExists(c, &linkErr)) return c;
      if (!linkErr.empty()) {
        log_.Error(c, "", linkErr);
        return "-";
      }
    }
    return {};
  };
  auto missing = [&](const std::string& what) {
    log_.Error("", "", std::string(typeName) + " \"" + path + "\": " + what);
  };
  std::string stem = StripExtension(base);
  if (typeName == "Texture") {
    // The extension is appended to the full name here, not swapped, so "a.b" looks for "a.b.png".
    std::string f = firstExisting({base, base + ".png"});
    if (f.empty())
      missing("no such image in the content pack");
    else if (f != "-")
      slot = content::LoadTexture(*this, f);
  } else if (typeName == "SpriteSheet") {
    // The extension is replaced, so "sprites/hero.png" finds "sprites/hero.json".
    std::string f = firstExisting({stem + ".json"});
    if (f.empty())
      missing("no sheet " + stem + ".json in the content pack");
    else if (f != "-")
      slot = content::LoadSpriteSheet(*this, f);
  } else if (typeName == "Sprite") {
    auto sheet = Load<SpriteSheet>(stem);
    if (sheet) {
      size_t hash = path.find('#');
      std::string frame = hash == std::string::npos ? std::string() : path.substr(hash + 1);
      // Without a frame name the first frame is used. A sheet with no frames fails the range check
      // below.
      int idx = frame.empty() ? 0 : sheet->FrameIndex(frame);
      if (idx < 0 || idx >= static_cast<int>(sheet->frames.size())) {
        std::vector<std::string> names;
        for (auto& s : sheet->frames) names.push_back(s->name);
        log_.Error(sheet->path, "",
                   "no frame \"" + frame + "\" in the sheet" +
                       content::DidYouMean(content::NearestName(frame, names)));
      } else {
        slot = sheet->frames[idx];
      }
    }
  } else if (typeName == "AnimationController") {
    std::string f = firstExisting({base, stem + ".json"});
    if (f.empty())
      missing("no such controller in the content pack");
    else if (f != "-")
      slot = content::LoadAnimationController(*this, f);
  } else if (typeName == "AudioClip") {
    // The extension is only a preference: "sounds/jump.wav" falls back to "sounds/jump.ogg" when
    // the first is missing.
    std::string f = firstExisting({base, stem + ".wav", stem + ".ogg"});
    if (f.empty())
      missing("no such sound (.wav or .ogg) in the content pack");
    else if (f != "-")
      slot = content::LoadAudioClip(*this, f);
  } else {
    log_.Error("", "", "unknown asset type \"" + std::string(typeName) + "\" for \"" + path + "\"");
  }
  return slot;
}

}  // namespace engine
