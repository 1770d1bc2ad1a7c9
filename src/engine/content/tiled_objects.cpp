// Tiled object layers: objects become copies of the templates their class names, with Tiled
// templates (.tj) merged, custom properties set as fields and object properties as references.
#include <algorithm>

#include "engine/content/detail/tiled_map_builder.h"
#include "engine/physics/physics.h"

namespace engine::content {

// Turns a Tiled property into the JSON that ApplyOverride takes. Null stands for a reference that
// is unset or cannot be read; types without a special form pass through unchanged.
Json MapBuilder::PropertyValue(const TiledProperty& p, const std::string& place) {
  if (p.type == "object") {
    if (!p.value.is_number_integer()) return nullptr;
    int id = p.value.get<int>();
    if (id == 0) return nullptr;
    // Only the id is passed on, as the target may sit later in the file and not be built yet.
    return Json{{"tiledObject", id}};
  }
  if (p.type == "color" && p.value.is_string()) {
    std::string c = p.value.get<std::string>();
    if (c.size() == 9) return "#" + c.substr(3) + c.substr(1, 2);  // #AARRGGBB -> #RRGGBBAA
    return c;
  }
  if (p.type == "file" && p.value.is_string()) {
    std::string rel, why;
    if (p.value.get<std::string>().empty()) return nullptr;
    // File properties are relative to the map, so they are resolved against its path before the
    // value leaves this file's context.
    if (!ContentPack::JoinRelative(file_, p.value.get<std::string>(), rel, &why)) {
      Err(place, why);
      return nullptr;
    }
    return rel;
  }
  return p.value;
}

void MapBuilder::ApplyProperties(SceneObject& o, const std::vector<TiledProperty>& props,
                                 const std::string& place, bool marker) {
  for (size_t i = 0; i < props.size(); ++i) {
    const TiledProperty& p = props[i];
    std::string at = JsonPath(place + "/properties", i);
    fb_.SetPlace(at);
    if (p.name == "tag") {
      if (p.value.is_string() && CheckTag(fb_, p.value.get<std::string>()))
        o.SetTag(p.value.get<std::string>());
      continue;
    }
    if (p.name == "layer") {
      int li = ReadLayer(fb_, p.value);
      if (li >= 0) o.SetLayer(li);
      continue;
    }
    // An object without a class has no template fields to set. "trigger" gets no warning because
    // BuildObject reads it for the collider.
    if (marker) {
      if (p.name != "trigger")
        Warn(at, "property \"" + p.name + "\" of an object without a class is ignored");
      continue;
    }
    Json v = PropertyValue(p, at);
    fb_.SetPlace(at);
    ApplyOverride(fb_, o, p.name, v);
  }
}

// Replaces o with the template's object overlaid by o's own keys. True also when there is no
// template to merge; on false, o is unchanged and the error is already reported.
bool MapBuilder::MergeTemplate(Json& o, const std::string& place) {
  if (!o.contains("template")) return true;
  std::string tfile, why;
  if (!o["template"].is_string() ||
      !ContentPack::JoinRelative(file_, o["template"].get<std::string>(), tfile, &why)) {
    Err(place + "/template", why.empty() ? "expected a template file name" : why);
    return false;
  }
  if (tfile.size() < 3 || tfile.compare(tfile.size() - 3, 3, ".tj") != 0) {
    Err(place + "/template", "object template " + tfile + " must be saved as JSON (.tj)");
    return false;
  }
  const Json* t = pack_.ParsedJson(tfile);
  if (!t || !t->is_object() || !t->contains("object") || !(*t)["object"].is_object()) {
    Err(place + "/template", "object template " + tfile + " did not load");
    return false;
  }
  // A copy, because the parsed template is only lent by the pack and other objects may use it.
  Json merged = (*t)["object"];
  // A template's gid counts from the template's own tileset reference.
  if (merged.contains("gid") && t->contains("tileset") && (*t)["tileset"].is_object()) {
    const Json& tts = (*t)["tileset"];
    std::string src;
    uint32_t tfirst = JsonValue(tts, "firstgid", 1u);
    if (tts.contains("source") && tts["source"].is_string() &&
        ContentPack::JoinRelative(tfile, tts["source"].get<std::string>(), src, nullptr)) {
      // Moves the tile number to the map's own count and keeps the flip bits aside. Gid 5 in a
      // template whose tileset starts at 1 becomes 5 - 1 + 101 = 105 when the map has that tileset
      // at 101.
      uint32_t g = merged["gid"].is_number_unsigned() ? merged["gid"].get<uint32_t>() : 0;
      for (auto& mt : tilesets_)
        if (mt.source == src)
          merged["gid"] = (g & ~kGidMask) | ((g & kGidMask) - tfirst + mt.firstGid);
    }
  }
  std::vector<TiledProperty> props;
  // Comes after the gid was converted, so that a gid on the object itself, which already counts in
  // the map's numbers, replaces the template's. Properties are left out here because a plain copy
  // would drop those set only in the template.
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it.key() == "template" || it.key() == "properties") continue;
    merged[it.key()] = it.value();
  }
  if (o.contains("properties") && o["properties"].is_array()) {
    Json mp = merged.contains("properties") && merged["properties"].is_array()
                  ? merged["properties"]
                  : Json::array();
    // Merged by name: a template with hp 3 and speed 2 and an object with hp 5 give hp 5 and speed
    // 2. Names new to the template are added at the end.
    for (auto& p : o["properties"]) {
      bool replaced = false;
      for (auto& q : mp)
        if (q.is_object() && p.is_object() &&
            JsonValue(q, "name", "") == JsonValue(p, "name", "")) {
          q = p;
          replaced = true;
        }
      if (!replaced) mp.push_back(p);
    }
    merged["properties"] = mp;
  }
  o = std::move(merged);
  return true;
}

void MapBuilder::BuildObjectLayer(const Json& l, SceneObject* obj, const std::string& place) {
  if (!JsonValue(l, "visible", true)) obj->SetActive(false);
  auto objs = l.find("objects");
  if (objs == l.end()) return;
  if (!objs->is_array()) return Err(place + "/objects", "expected a list of objects");
  for (size_t i = 0; i < objs->size(); ++i)
    BuildObject((*objs)[i], obj, JsonPath(place + "/objects", i));
}

// Takes the JSON by value, since MergeTemplate rewrites it while the parsed map must stay as it
// is.
void MapBuilder::BuildObject(Json o, SceneObject* layerObj, const std::string& place) {
  if (!o.is_object()) return Err(place, "expected an object");
  if (!MergeTemplate(o, place)) return;
  // Checked after the merge, so that numbers from the template are covered too.
  for (const char* k : {"x", "y", "width", "height", "rotation"})
    if (o.contains(k) && !o[k].is_number()) {
      Err(JsonPath(place, k), std::string("expected a number of pixels for \"") + k + "\", found " +
                                  detail::JsonTypeName(o[k]));
      return;
    }
  int id = JsonValue(o, "id", 0);
  std::string type = JsonValue(o, "type", std::string());
  if (type.empty()) type = JsonValue(o, "class", std::string());
  std::string name = JsonValue(o, "name", std::string());
  float x = JsonValue(o, "x", 0.0f), y = JsonValue(o, "y", 0.0f);
  float w = JsonValue(o, "width", 0.0f), h = JsonValue(o, "height", 0.0f);
  // Picks the point that becomes the object's position: the given point for points and polygons,
  // the middle of the bottom edge for tile objects, the centre for the rest. With 16-pixel tiles
  // in a map 10 high, a 32 x 16 rectangle at (32, 16) has its centre at pixel (48, 24), which
  // gives (3, 8.5).
  Vec2 anchor;
  bool isTile = o.contains("gid");
  if (JsonValue(o, "point", false) || o.contains("polygon") || o.contains("polyline"))
    anchor = ToUnits(x, y);
  else if (isTile)
    anchor = ToUnits(x + w * 0.5f, y);
  else
    anchor = ToUnits(x + w * 0.5f, y + h * 0.5f);
  auto props = ReadProperties(pack_, file_, o, place);
  Engine& engine = pack_.GetEngine();
  SceneObject* made = nullptr;
  std::string label = "object " + std::to_string(id) + (name.empty() ? "" : " \"" + name + "\"");
  if (type.empty()) {
    if (!pack_.TakeObject(layerObj, file_, place)) return;
    made = engine.CreateObject(name.empty() ? "Object " + std::to_string(id) : name, layerObj);
    ApplyProperties(*made, props, place, true);
    const TiledProperty* trig = FindProperty(props, "trigger");
    // A plain marker stays without a collider. A tag, layer or trigger property asks for one, even
    // if trigger is false.
    bool wantsCollider = FindProperty(props, "tag") || FindProperty(props, "layer") || trig;
    if (wantsCollider && !JsonValue(o, "point", false)) {
      bool isTrigger = trig && trig->value.is_boolean() && trig->value.get<bool>();
      if (auto poly = o.find("polygon"); poly != o.end() && poly->is_array()) {
        std::vector<Vec2> pts;
        // Polygon points are relative to the object, so they are scaled and turned y up without
        // the map height that ToUnits adds.
        for (auto& p : *poly)
          if (p.is_object())
            pts.push_back({JsonValue(p, "x", 0.0f) / tw_, -JsonValue(p, "y", 0.0f) / th_});
        std::string why;
        // An outline may be concave, so it can end up as several colliders on the same object.
        auto pieces = physics::MakeConvexPieces(pts, &why);
        if (pieces.empty()) Err(place + "/polygon", label + ": " + why);
        for (auto& piece : pieces) {
          auto* pc = made->AddComponent<PolygonCollider>();
          pc->points = std::move(piece);
          pc->isTrigger = isTrigger;
        }
      } else if (JsonValue(o, "ellipse", false)) {
        auto* cc = made->AddComponent<CircleCollider>();
        // The larger side decides, as the collider is a circle: 32 x 16 pixels on 16-pixel tiles
        // gives the radius 1.
        cc->radius = std::max(w / tw_, h / th_) * 0.5f;
        cc->isTrigger = isTrigger;
      } else if (w > 0 && h > 0 && !isTile) {
        auto* bc = made->AddComponent<BoxCollider>();
        bc->size = {w / tw_, h / th_};
        bc->isTrigger = isTrigger;
      } else {
        Warn(place, label + ": only rectangles, ellipses and polygons get a collider");
      }
    }
  } else {
    // Checked before the copy is made, so a misspelt class costs one object and a warning with the
    // nearest name, and the rest of the map goes on.
    if (pack_.TemplateFile(type).empty()) {
      Warn(place + "/type", label + ": unknown template \"" + type + "\"" +
                                DidYouMean(NearestName(type, pack_.TemplateNames())) +
                                "; object skipped");
      return;
    }
    made = pack_.BuildTemplateCopy(type, layerObj, asTemplate_, file_, place + "/type");
    if (!made) return;
    if (!name.empty()) made->SetName(name);
    ApplyProperties(*made, props, place, false);
  }
  // The map supplies x and y only; the z the object already has, for example from its template, is
  // kept.
  made->SetLocalPosition({anchor.x, anchor.y, made->LocalPosition().z});
  // Turning y up reverses the sense of rotation, hence the minus: 90 becomes -90. Zero leaves a
  // rotation from the template in place.
  if (float r = JsonValue(o, "rotation", 0.0f); r != 0) made->SetLocalEulerAngles({0, 0, -r});
  if (!JsonValue(o, "visible", true)) made->SetActive(false);
  // Recorded for references by id. Id 0 means no object, as in PropertyValue, and is not stored.
  if (id > 0) fb_.tiledObjects[id] = made;
}

}  // namespace engine::content
