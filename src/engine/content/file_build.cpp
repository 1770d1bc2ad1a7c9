/*
 * Turns the JSON object nodes of a content file into live scene objects. BuildObject creates an
 * object, or copies a template and applies its overrides, then reads the active flag, transform,
 * components and children, calling itself for each child. Around each key the readers push and pop
 * a path segment, so a problem is logged with its exact place; bad keys and values are reported
 * and building goes on where it can. References to other objects are queued by ResolveObject while
 * the tree is incomplete, and stay unassigned until Finish runs after the last object is built.
 */
#include "engine/content/detail/file_build.h"

#include "engine/core/log.h"

namespace engine::content {

namespace {
// BuildObject reports any key outside this list as unknown, so a key newly handled by one of the
// readers below has to be added here too.
const std::vector<std::string> kNodeKeys = {"name",     "tag",      "layer",    "active",
                                            "position", "rotation", "scale",    "components",
                                            "children", "template", "overrides"};
// Same rule for the entries of "components": a key missing here is reported even if ReadComponents
// reads it.
const std::vector<std::string> kComponentKeys = {"kind", "fields", "enabled"};

}  // namespace

// Counts twice: in errors_ for this FileBuild alone, and in the pack's log, which covers all
// files. LoadAsset and Finish compare the log's count before and after a call.
void FileBuild::Error(const std::string& message) {
  ++errors_;
  pack_.Log().Error(file_, Place(), message);
}

// Leaves errors_ alone, so a file with nothing but warnings still has Errors() equal to 0.
void FileBuild::Warning(const std::string& message) {
  pack_.Log().Warning(file_, Place(), message);
}

// Each entry of path_ is the whole path so far, not one segment, so Place() is just the last entry
// and Pop() returns to the parent. Every exit from a reader must pop what it pushed, or later
// problems are reported at the wrong place.
void FileBuild::Push(const std::string& segment) {
  std::string base = path_.empty() ? std::string() : path_.back();
  // A bracketed segment is an index: "[3]" pushed on "/a/list" gives "/a/list/3".
  if (segment.size() >= 2 && segment.front() == '[' && segment.back() == ']') {
    base += '/';
    base.append(segment, 1, segment.size() - 2);
    path_.push_back(std::move(base));
  } else
    path_.push_back(JsonPath(base, segment));
}

void FileBuild::PushIndex(size_t index) {
  path_.push_back(JsonPath(path_.empty() ? std::string() : path_.back(), index));
}

void FileBuild::Pop() {
  if (!path_.empty()) path_.pop_back();
}

std::string FileBuild::Place() const {
  return path_.empty() ? std::string() : path_.back();
}

// Keeps its own copy of the value and of the path stack, because the target may come later in the
// file and the reader will have moved on by the time Finish reports a problem.
void FileBuild::ResolveObject(const Json& value, std::function<void(SceneObject*)> assign) {
  pending_.push_back({value, std::move(assign), path_});
}

std::shared_ptr<void> FileBuild::LoadAsset(std::string_view type, const std::string& path) {
  size_t before = pack_.ErrorCount();
  std::shared_ptr<void> a = pack_.LoadAsset(type, path);
  // An unchanged error count means the pack logged no reason this time, so the message here has to
  // stand alone; otherwise it points to the error already logged. Either way the failure counts
  // against this file.
  if (!a && pack_.ErrorCount() == before)
    Error("cannot load " + std::string(type) + " \"" + path + "\"");
  else if (!a)
    Error(std::string(type) + " \"" + path + "\" did not load (see above)");
  return a;
}

SceneObject* FileBuild::FindPath(const std::string& path) const {
  // An empty path names the root itself, which is only unambiguous when the file has exactly one.
  if (path.empty()) return roots.size() == 1 ? roots[0] : nullptr;
  size_t slash = path.find('/');
  // Without a slash the count is npos and the whole path is the root name. For "Level/Door/Key",
  // first is "Level" and "Door/Key" is searched below it.
  std::string first = path.substr(0, slash);
  for (SceneObject* r : roots) {
    if (r->Name() != first) continue;
    if (slash == std::string::npos) return r;
    // Roots may share a name, so a miss under one does not end the search; the next root with that
    // name is tried.
    if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  // In a single-rooted file the root's name may be left out.
  if (roots.size() == 1)
    if (SceneObject* o = roots[0]->Find(path)) return o;
  return nullptr;
}

void FileBuild::Finish() {
  std::vector<Pending> todo;
  // The queue is moved out first, so a reference queued while this loop runs goes into the now
  // empty pending_ and cannot invalidate the iteration.
  todo.swap(pending_);
  for (Pending& p : todo) {
    std::vector<std::string> saved = path_;
    // Puts back the path recorded with the reference, so errors name the field that holds it; the
    // caller's path is restored at the end of each round.
    path_ = p.path;
    SceneObject* target = nullptr;
    if (p.value.is_string()) {
      target = FindPath(p.value.get<std::string>());
      if (!target) Error("no object at path \"" + p.value.get<std::string>() + "\" in this file");
    } else if (p.value.is_object() && p.value.contains("template")) {
      const Json& t = p.value["template"];
      if (!t.is_string())
        Error("\"template\" must be a resource path");
      else {
        size_t before = pack_.ErrorCount();
        target = pack_.LoadTemplate(t.get<std::string>());
        // Adds an error only when LoadTemplate logged none, to avoid reporting one failure twice.
        if (!target && pack_.ErrorCount() == before)
          Error("template \"" + t.get<std::string>() + "\" did not load");
      }
    } else if (p.value.is_object() && p.value.contains("tiledObject")) {
      const Json& id = p.value["tiledObject"];
      auto it = id.is_number_integer() ? tiledObjects.find(id.get<int>()) : tiledObjects.end();
      // A Tiled object that was not built is only a warning, unlike a bad object path, and does
      // not raise Errors().
      if (it == tiledObjects.end() || !it->second)
        Warning("the referenced Tiled object " + Excerpt(id) + " was not built; reference cleared");
      else
        target = it->second;
    } else {
      Error("expected an object path or {\"template\": path}, found " +
            detail::JsonTypeName(p.value));
    }
    // Runs after a failure too, with null, so each queued reference gets exactly one assign call
    // and a broken one ends up cleared.
    p.assign(target);
    path_ = std::move(saved);
  }
}

// The caller must test for a negative result before using it as a layer. An index in range is
// accepted even if that layer has no name, whereas a name must be known to Layers.
int ReadLayer(FileBuild& fb, const Json& v) {
  if (v.is_number_integer()) {
    int l = v.get<int>();
    if (l >= 0 && l < kLayerCount) return l;
    fb.Error("layer index " + std::to_string(l) + " is out of range 0..31");
    return -1;
  }
  if (!v.is_string()) {
    fb.Error("expected a layer name, found " + detail::JsonTypeName(v));
    return -1;
  }
  std::string name = v.get<std::string>();
  int l = Layers::NameToLayer(name);
  if (l >= 0) return l;
  // Gathers the named layers only, so the suggestion can't be an empty string.
  std::vector<std::string> names;
  for (int i = 0; i < kLayerCount; ++i)
    if (!Layers::LayerToName(i).empty()) names.push_back(Layers::LayerToName(i));
  fb.Error("unknown layer \"" + name + "\"" + DidYouMean(NearestName(name, names)));
  return -1;
}

// A project that declares no tags accepts every tag, and "Untagged" passes whether or not it is
// listed.
bool CheckTag(FileBuild& fb, const std::string& tag) {
  const auto& tags = fb.Pack().Tags();
  if (tags.empty() || tag == "Untagged") return true;
  for (auto& t : tags)
    if (t == tag) return true;
  fb.Error("unknown tag \"" + tag + "\"" + DidYouMean(NearestName(tag, tags)));
  return false;
}

namespace {

// An absent key changes nothing, which lets a template instance keep the name, tag, layer and
// transform of its copy unless the node gives its own.
void ReadTransformAndFlags(FileBuild& fb, const Json& node, SceneObject& o) {
  if (auto it = node.find("name"); it != node.end()) {
    fb.Push("name");
    if (it->is_string())
      o.SetName(it->get<std::string>());
    else
      fb.Error("expected a string, found " + detail::JsonTypeName(*it));
    fb.Pop();
  }
  if (auto it = node.find("tag"); it != node.end()) {
    fb.Push("tag");
    if (!it->is_string())
      fb.Error("expected a tag name, found " + detail::JsonTypeName(*it));
    else if (CheckTag(fb, it->get<std::string>()))
      o.SetTag(it->get<std::string>());
    fb.Pop();
  }
  if (auto it = node.find("layer"); it != node.end()) {
    fb.Push("layer");
    int l = ReadLayer(fb, *it);
    if (l >= 0) o.SetLayer(l);
    fb.Pop();
  }
  if (auto it = node.find("position"); it != node.end()) {
    fb.Push("position");
    // Starts from the current position, so whatever the codec leaves unwritten keeps its value
    // when p is set back.
    Vec3 p = o.LocalPosition();
    FieldCodec<Vec3>::Read(p, *it, fb);
    o.SetLocalPosition(p);
    fb.Pop();
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    fb.Push("rotation");
    // A single number turns the object about z, in degrees: 90 becomes (0, 0, 90).
    if (it->is_number()) {
      o.SetLocalEulerAngles({0, 0, it->get<float>()});
    } else {
      Vec3 e;
      static const char* const keys[] = {"x", "y", "z"};
      float f[3] = {0, 0, 0};
      if (detail::ReadFloats(*it, f, 1, 3, keys)) {
        e = {f[0], f[1], f[2]};
        o.SetLocalEulerAngles(e);
      } else {
        fb.Error("expected a z angle in degrees or [x, y, z]");
      }
    }
    fb.Pop();
  }
  if (auto it = node.find("scale"); it != node.end()) {
    fb.Push("scale");
    // A single number scales x and y but leaves z at 1, so 2 becomes (2, 2, 1). In the list form z
    // may be left out and f supplies 1: [2, 3] becomes (2, 3, 1).
    if (it->is_number()) {
      float s = it->get<float>();
      o.SetLocalScale({s, s, 1});
    } else {
      Vec3 s{1, 1, 1};
      static const char* const keys[] = {"x", "y", "z"};
      float f[3] = {1, 1, 1};
      if (detail::ReadFloats(*it, f, 2, 3, keys)) {
        s = {f[0], f[1], f[2]};
        o.SetLocalScale(s);
      } else {
        fb.Error("expected a number, [x, y] or [x, y, z]");
      }
    }
    fb.Pop();
  }
}

void ReadActive(FileBuild& fb, const Json& node, SceneObject& o) {
  auto it = node.find("active");
  if (it == node.end()) return;
  fb.Push("active");
  if (it->is_boolean())
    o.SetActive(it->get<bool>());
  else
    fb.Error("expected a boolean, found " + detail::JsonTypeName(*it));
  fb.Pop();
}

// Adds components in list order. An unusable entry is reported and skipped without stopping the
// ones after it; on a template instance the new components join those already copied.
void ReadComponents(FileBuild& fb, const Json& node, SceneObject& o) {
  auto it = node.find("components");
  if (it == node.end()) return;
  fb.Push("components");
  if (!it->is_array()) {
    fb.Error("expected a list of components, found " + detail::JsonTypeName(*it));
    fb.Pop();
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& c = (*it)[i];
    fb.PushIndex(i);
    if (!c.is_object()) {
      fb.Error("expected a component object {\"kind\": ..., \"fields\": {...}}");
      fb.Pop();
      continue;
    }
    // An unknown key is reported, but the component is still added with the keys that are
    // understood.
    for (auto k = c.begin(); k != c.end(); ++k)
      if (std::find(kComponentKeys.begin(), kComponentKeys.end(), k.key()) ==
          kComponentKeys.end()) {
        fb.Push(k.key());
        fb.Error("unknown key \"" + k.key() + "\" of a component" +
                 DidYouMean(NearestName(k.key(), kComponentKeys)));
        fb.Pop();
      }
    auto kind = c.find("kind");
    if (kind == c.end() || !kind->is_string()) {
      fb.Error("a component needs \"kind\": the name of a component kind");
      fb.Pop();
      continue;
    }
    std::string kn = kind->get<std::string>();
    const KindInfo* info = Kinds::Find(kn);
    // A kind that is registered but has no factory is abstract: it can serve as a base, and can be
    // named in an override, but can't be added.
    if (!info || !info->factory) {
      fb.Push("kind");
      if (info)
        fb.Error("component kind \"" + kn + "\" is abstract and cannot be added");
      else
        fb.Error("unknown component kind \"" + kn + "\"" + DidYouMean(Kinds::Nearest(kn)));
      // Two pops: one for "kind", one for the list index pushed at the top of the loop.
      fb.Pop();
      fb.Pop();
      continue;
    }
    Component* comp = o.AddComponent(kn);
    if (comp) {
      if (auto f = c.find("fields"); f != c.end()) {
        fb.Push("fields");
        ReadKindFields(*info, *comp, *f, fb);
        fb.Pop();
      }
      if (auto e = c.find("enabled"); e != c.end()) {
        if (e->is_boolean())
          comp->SetEnabled(e->get<bool>());
        else {
          fb.Push("enabled");
          fb.Error("expected a boolean, found " + detail::JsonTypeName(*e));
          fb.Pop();
        }
      }
    }
    fb.Pop();
  }
  fb.Pop();
}

void ReadChildren(FileBuild& fb, const Json& node, SceneObject& o, bool asTemplate) {
  auto it = node.find("children");
  if (it == node.end()) return;
  fb.Push("children");
  if (!it->is_array())
    fb.Error("expected a list of objects, found " + detail::JsonTypeName(*it));
  else
    for (size_t i = 0; i < it->size(); ++i) {
      fb.PushIndex(i);
      BuildObject(fb, (*it)[i], &o, asTemplate);
      fb.Pop();
    }
  fb.Pop();
}

}  // namespace

// Splits at the last slash, then at the first dot after it: "Arm/Hand/Sprite.color" finds the
// child "Arm/Hand", then kind "Sprite" and field "color". Without a dot the remainder is a bare
// field name, looked up across the components of the target.
void ApplyOverride(FileBuild& fb, SceneObject& root, const std::string& key, const Json& value) {
  SceneObject* target = &root;
  std::string rest = key;
  if (size_t slash = key.rfind('/'); slash != std::string::npos) {
    std::string path = key.substr(0, slash);
    target = root.Find(path);
    rest = key.substr(slash + 1);
    if (!target) {
      fb.Error("no child \"" + path + "\" in " + root.Name());
      return;
    }
  }
  size_t dot = rest.find('.');
  if (dot != std::string::npos) {
    std::string kindName = rest.substr(0, dot), field = rest.substr(dot + 1);
    const KindInfo* kind = Kinds::Find(kindName);
    if (!kind) {
      fb.Error("unknown component kind \"" + kindName + "\"" +
               DidYouMean(Kinds::Nearest(kindName)));
      return;
    }
    for (auto& c : target->Components()) {
      // IsA lets a base kind's name match a derived component. The first match takes the value and
      // the search stops, so a second component of the same kind can't be reached this way.
      if (c->IsRemoved() || !c->Kind().IsA(*kind)) continue;
      // Wrapped as a one-field object so that the value goes through the same ReadKindFields as a
      // normal "fields" entry, using the component's actual kind rather than the one named in the
      // key.
      Json fields = Json::object();
      fields[field] = value;
      // Push nothing: the key is the place already.
      ReadKindFields(c->Kind(), *c, fields, fb);
      return;
    }
    fb.Error(target->Name() + " has no " + kindName + " component");
    return;
  }
  std::vector<std::string> names;
  for (auto& c : target->Components()) {
    if (c->IsRemoved()) continue;
    // When several components have a field of this name, the first in component order gets the
    // value; "Kind.field" is the way to name another.
    if (const FieldInfo* f = c->Kind().FindField(rest)) {
      fb.Push(rest);
      f->read(c.get(), value, fb);
      fb.Pop();
      return;
    }
    // Walks up the base kinds so that inherited fields can be suggested too.
    for (const KindInfo* k = &c->Kind(); k; k = k->base)
      for (auto& fi : k->fields) names.push_back(fi.name);
  }
  fb.Error("no component of " + target->Name() + " has a field \"" + rest + "\"" +
           DidYouMean(NearestName(rest, names)));
}

SceneObject* BuildObject(FileBuild& fb, const Json& node, SceneObject* parent, bool asTemplate) {
  if (!node.is_object()) {
    fb.Error("expected an object, found " + detail::JsonTypeName(node));
    return nullptr;
  }
  for (auto k = node.begin(); k != node.end(); ++k)
    if (std::find(kNodeKeys.begin(), kNodeKeys.end(), k.key()) == kNodeKeys.end()) {
      fb.Push(k.key());
      fb.Error("unknown key \"" + k.key() + "\" of an object" +
               DidYouMean(NearestName(k.key(), kNodeKeys)));
      fb.Pop();
    }
  Engine& engine = fb.Pack().GetEngine();
  SceneObject* o = nullptr;
  // A template instance starts as a full copy. Overrides are applied before the node's own keys,
  // so they only reach components and children that came from the template, and the node's own
  // transform and flags are laid on top afterwards.
  if (auto t = node.find("template"); t != node.end()) {
    fb.Push("template");
    if (!t->is_string()) {
      fb.Error("expected a template resource path, found " + detail::JsonTypeName(*t));
      fb.Pop();
      return nullptr;
    }
    o = fb.Pack().BuildTemplateCopy(t->get<std::string>(), parent, asTemplate, fb.File(),
                                    fb.Place());
    fb.Pop();
    if (!o) return nullptr;  // reported
    if (auto ov = node.find("overrides"); ov != node.end()) {
      fb.Push("overrides");
      if (!ov->is_object())
        fb.Error("expected an object of \"Kind.field\": value");
      else
        for (auto it = ov->begin(); it != ov->end(); ++it) {
          fb.Push(it.key());
          ApplyOverride(fb, *o, it.key(), it.value());
          fb.Pop();
        }
      fb.Pop();
    }
  } else {
    if (node.contains("overrides")) {
      fb.Push("overrides");
      fb.Error("\"overrides\" needs \"template\"");
      fb.Pop();
    }
    // Asked before anything is created, so a build that has hit a limit makes no further object
    // here and the node's children are never visited.
    if (!fb.Pack().TakeObject(parent, fb.File(), fb.Place())) return nullptr;
    std::string name = "Object";
    // Only picks the name to create with. A "name" of the wrong type falls back to "Object" here
    // and is reported later by ReadTransformAndFlags.
    if (auto n = node.find("name"); n != node.end() && n->is_string()) name = n->get<std::string>();
    if (parent)
      o = engine.CreateObject(name, parent);
    else if (asTemplate)
      o = engine.CreateTemplate(name);
    else
      o = engine.CreateObject(name);
  }
  // FindPath starts from these roots and reaches nested objects through Find, so an object with a
  // parent is not listed.
  if (!parent) fb.roots.push_back(o);
  // Deactivate before components are added so that nothing is created on the way.
  ReadActive(fb, node, *o);
  ReadTransformAndFlags(fb, node, *o);
  ReadComponents(fb, node, *o);
  // Children come last and may be nested to any depth TakeObject allows. The result of each
  // child's build is ignored, so one unusable child leaves its siblings and this object in place.
  ReadChildren(fb, node, *o, asTemplate);
  return o;
}

}  // namespace engine::content
