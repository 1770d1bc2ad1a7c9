// project.json: physics layers, collision matrix, tags, sorting layers, scenes, aliases.
#include <set>

#include "engine/content/content_pack.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
// Applies project.json to a ContentPack and to engine-wide tables such as the layer names, the
// collision matrix and the sorting layers. ApplySettings gives up only when the document is
// unavailable or not a JSON object; past that point a bad value goes to the problem log and the
// remaining settings are still applied. Layer names have to be set before the noCollision pairs,
// which look layers up by name. StringList does the reading for the settings that are lists of
// names.
const std::vector<std::string> kSettingsKeys = {
    "pixelsPerUnit", "referenceResolution", "layers", "noCollision",
    "tags",          "sortingLayers",       "scenes", "resources"};

// Returns true only when key holds an array, and then replaces out with its string items; other
// items are reported and skipped, so out can be shorter than the list. A missing key or a
// non-array returns false before out is cleared, so the caller's old values stay.
bool StringList(content::ProblemLog& log, const Json& j, const char* key,
                std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  std::string place = std::string("/") + key;
  if (!it->is_array()) {
    log.Error("project.json", place, "expected a list of names");
    return false;
  }
  out.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    if ((*it)[i].is_string())
      out.push_back((*it)[i].get<std::string>());
    else
      log.Error("project.json", content::JsonPath(place, i), "expected a name (string)");
  }
  return true;
}
}  // namespace

// True means only that the document was an object: settings that failed their checks show up in
// log_, not in the result. error is written only on a false return.
bool ContentPack::ApplySettings(std::string* error) {
  const char* file = "project.json";
  settings_ = nullptr;
  const Json* j = ParsedJson(file);
  if (!j || !j->is_object()) {
    if (j) log_.Error(file, "", "expected a JSON object");
    if (error) *error = log_.All().empty() ? "project.json unreadable" : log_.All().back().Text();
    return false;
  }
  settings_ = j;
  // A key read further down must also be in kSettingsKeys, or a correct file draws this warning. A
  // near miss such as "tag" is one edit from "tags" and gets that suggestion.
  for (auto it = j->begin(); it != j->end(); ++it)
    if (std::find(kSettingsKeys.begin(), kSettingsKeys.end(), it.key()) == kSettingsKeys.end())
      log_.Warning(file, content::JsonPath("", it.key()),
                   "unknown setting \"" + it.key() + "\"" +
                       content::DidYouMean(content::NearestName(it.key(), kSettingsKeys)));

  if (auto it = j->find("pixelsPerUnit"); it != j->end()) {
    if (it->is_number() && it->get<double>() > 0)
      pixelsPerUnit_ = it->get<float>();
    else
      log_.Error(file, "/pixelsPerUnit", "expected a positive number");
  }
  if (auto it = j->find("referenceResolution"); it != j->end())
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
        !(*it)[1].is_number_integer())
      log_.Error(file, "/referenceResolution", "expected [width, height] in pixels");

  std::vector<std::string> layers;
  if (StringList(log_, *j, "layers", layers)) {
    if (layers.size() > static_cast<size_t>(kLayerCount))
      log_.Error(file, "/layers", "at most 32 layers");
    Layers::Reset();
    std::set<std::string> seen;
    for (size_t i = 0; i < layers.size() && i < static_cast<size_t>(kLayerCount); ++i) {
      // The list position is the layer number, so an empty string skips a number: ["Default", "",
      // "Player"] makes Player layer 2.
      if (layers[i].empty()) continue;
      if (!seen.insert(layers[i]).second)
        log_.Error(file, content::JsonPath("/layers", i),
                   "layer \"" + layers[i] + "\" named twice");
      Layers::SetName(static_cast<int>(i), layers[i]);
    }
    if (Layers::LayerToName(0).empty()) Layers::SetName(0, "Default");
  }

  // Every pair starts out colliding, so noCollision lists only the exceptions and a pair dropped
  // from the file collides again on the next call. Starting b at a visits each unordered pair
  // once: 4 layers would take 10 calls, not 16.
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = a; b < kLayerCount; ++b) physics::SetLayerCollision(a, b, true);
  if (auto it = j->find("noCollision"); it != j->end()) {
    if (!it->is_array())
      log_.Error(file, "/noCollision", "expected a list of [layer, layer] pairs");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& pair = (*it)[i];
        std::string place = content::JsonPath("/noCollision", i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          log_.Error(file, place, "expected [\"LayerA\", \"LayerB\"] (\"*\" = every layer)");
          continue;
        }
        // Each side becomes a list of layer numbers, and collision is switched off for every
        // combination of the two. An unknown name leaves its side empty, so the pair then changes
        // nothing, yet the other name is still checked.
        std::vector<int> sides[2];
        for (int s = 0; s < 2; ++s) {
          std::string n = pair[s].get<std::string>();
          if (n == "*") {
            for (int l = 0; l < kLayerCount; ++l) sides[s].push_back(l);
            continue;
          }
          int l = Layers::NameToLayer(n);
          if (l < 0) {
            std::vector<std::string> names;
            for (int k = 0; k < kLayerCount; ++k)
              if (!Layers::LayerToName(k).empty()) names.push_back(Layers::LayerToName(k));
            log_.Error(file, content::JsonPath(place, s),
                       "unknown layer \"" + n + "\"" +
                           content::DidYouMean(content::NearestName(n, names)));
          } else {
            sides[s].push_back(l);
          }
        }
        for (int a : sides[0])
          for (int b : sides[1]) physics::SetLayerCollision(a, b, false);
      }
  }

  StringList(log_, *j, "tags", tags_);
  std::vector<std::string> sorting;
  if (StringList(log_, *j, "sortingLayers", sorting)) SortingLayers::SetList(sorting);

  std::vector<std::string> scenes;
  if (StringList(log_, *j, "scenes", scenes)) {
    if (scenes.empty()) log_.Error(file, "/scenes", "the scene list is empty");
    engine_->Scenes().SetSceneList(scenes);
  }

  // Cleared even when "resources" is absent, unlike tags_, which keeps its contents without a
  // "tags" list.
  aliases_.clear();
  if (auto it = j->find("resources"); it != j->end()) {
    if (!it->is_object())
      log_.Error(file, "/resources", "expected {\"Resource/Path\": \"file\"}");
    else
      for (auto r = it->begin(); r != it->end(); ++r) {
        std::string place = content::JsonPath("/resources", r.key());
        std::string why;
        if (!r->is_string())
          log_.Error(file, place, "expected a pack file path");
        else if (!ValidResourcePath(r->get<std::string>(), &why))
          log_.Error(file, place, why);
        else if (!FileExists(r->get<std::string>(), &why))
          log_.Error(file, place,
                     why.empty() ? "file \"" + r->get<std::string>() + "\" not found" : why);
        else
          aliases_[r.key()] = r->get<std::string>();
      }
  }
  return true;
}

}  // namespace engine
