// Loading every file of a pack without running hooks, for content-check and tests.
#include <filesystem>

#include "engine/content/content_pack.h"
#include "engine/content/detail/file_build.h"
#include "engine/content/detail/loaders.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// The size test keeps the subtraction from wrapping when `s` is shorter than the extension.
bool HasExt(const std::string& s, std::string_view ext) {
  return s.size() >= ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0;
}
// Drops the first `prefix` characters and the last extension: "scenes/cave/one.json" with 7 gives
// "cave/one".
std::string Stem(const std::string& rel, size_t prefix) {
  std::string s = rel.substr(prefix);
  return s.substr(0, s.rfind('.'));
}
}  // namespace

// Returns the whole log of a fresh check as text, warnings included, so a non-empty result does
// not by itself mean an error.
std::vector<std::string> ContentPack::Check() {
  std::vector<std::string> out;
  if (!engine_) {
    out.push_back("no content pack is open");
    return out;
  }
  CheckAll();
  for (auto& p : log_.All())
    out.push_back(std::string(p.level == content::Problem::Level::Error ? "error: " : "warning: ") +
                  p.Text());
  return out;
}

// Reads the pack again from disk and leaves the findings in the log. All caches are dropped, so
// pointers obtained from ParsedJson or LoadTemplate before the call are no longer valid.
void ContentPack::CheckAll() {
  // Start from a clean slate so that every file is read (and reported) again.
  for (auto& [k, ref] : templates_)
    if (SceneObject* t = ref.Get()) engine_->Remove(t);
  // Failed files and assets are cached as null and report nothing the second time, so these must
  // go for their errors to show up again.
  templates_.clear();
  assets_.clear();
  json_.clear();
  exists_.clear();
  templateNamesKnown_ = false;
  log_.Clear();
  std::string ignored;
  ApplySettings(&ignored);

  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::string rel = it->path().lexically_relative(dir_).generic_string();
    // Links are not loaded themselves; they are only tested for leading out of the pack. The
    // iterator does not descend into linked folders by default.
    if (it->is_symlink(ec)) {
      std::string why;
      if (fs::is_regular_file(it->path(), ec) && !FileExists(rel, &why) && !why.empty())
        log_.Error(rel, "", why);
      if (fs::is_directory(it->path(), ec)) {
        fs::path real = fs::canonical(it->path(), ec);
        // The added slash keeps a sibling folder such as "pack2" from passing as part of "pack".
        if (!ec && real.generic_string().rfind(dir_ + "/", 0) != 0)
          log_.Error(rel, "", "folder leads out of the content pack through a symbolic link");
      }
      continue;
    }
    if (it->is_regular_file(ec)) files.push_back(rel);
  }
  // Directory order is unspecified; sorting keeps the report in the same order between runs.
  std::sort(files.begin(), files.end());

  std::vector<SceneObject*> scratch;
  for (const std::string& f : files) {
    if (f == "project.json") continue;
    try {
      CheckFile(f, scratch);
    } catch (const std::exception& e) {
      log_.Error(f, "", std::string("unexpected content: ") + e.what());
    }
  }
  for (const std::string& scene : engine_->Scenes().SceneList())
    if (!FileExists("scenes/" + scene + ".json"))
      log_.Error("project.json", "/scenes",
                 "scene \"" + scene + "\" has no file scenes/" + scene + ".json");
  // Scene objects stay until every file has been checked and are then removed together.
  for (SceneObject* o : scratch) engine_->Remove(o);
}

// Picks the loader by folder and extension; a file that fits no branch is passed over silently.
// Only scenes hand objects back through `scratch`, as templates and assets stay in the pack's
// caches.
void ContentPack::CheckFile(const std::string& f, std::vector<SceneObject*>& scratch) {
  if (f.rfind("scenes/", 0) == 0 && HasExt(f, ".json")) {
    std::string name = Stem(f, 7);
    if (engine_->Scenes().BuildIndex(name) < 0)
      log_.Warning(f, "", "scene \"" + name + "\" is not in the scene list of project.json");
    const Json* j = ParsedJson(f);
    if (!j) return;
    content::FileBuild fb(*this, f);
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
      log_.Error(f, "", "a scene file is {\"type\": \"scene\", \"objects\": [...]}");
      return;
    }
    const Json& objs = (*j)["objects"];
    BuildScope scope(*this);
    for (size_t i = 0; i < objs.size(); ++i) {
      fb.SetPlace("/objects/" + std::to_string(i));
      // Objects are built as templates here, whereas BuildScene builds them live.
      content::BuildObject(fb, objs[i], nullptr, true);
    }
    fb.Finish();
    scratch.insert(scratch.end(), fb.roots.begin(), fb.roots.end());
  } else if (f.rfind("templates/", 0) == 0 && (HasExt(f, ".json") || HasExt(f, ".tmj"))) {
    LoadTemplate(Stem(f, 10));
  } else if (f.rfind("levels/", 0) == 0 && HasExt(f, ".tmj")) {
    // Levels go in with their full path, which TemplateFile accepts as it stands once the shorter
    // forms find nothing.
    LoadTemplate(f);
  } else if (HasExt(f, ".tsj") || HasExt(f, ".tj")) {
    content::CheckTiledFile(*this, f);
  } else if (f.rfind("sprites/", 0) == 0 && HasExt(f, ".json")) {
    Load<SpriteSheet>(f);
  } else if (f.rfind("animations/", 0) == 0 && HasExt(f, ".json")) {
    LoadAsset("AnimationController", f);
  } else if (HasExt(f, ".wav") || HasExt(f, ".ogg")) {
    if (f.find("/src/") == std::string::npos) LoadAsset("AudioClip", f);
  }
}

}  // namespace engine
