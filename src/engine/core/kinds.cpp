/*
 * Keeps the registry of component kinds and answers questions about them by name. RegisterKindName
 * fills one map from name to KindInfo, which the Kinds functions search to find, create or suggest
 * a kind. Fields, methods and ancestry come from the base links instead, walked from a kind
 * towards its root.
 */
#include "engine/core/kinds.h"

#include <algorithm>
#include <map>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so kinds can register during static
// initialisation in whatever order. std::less<> allows look-ups by string_view without building a
// string.
std::map<std::string, KindInfo*, std::less<>>& ByName() {
  static std::map<std::string, KindInfo*, std::less<>> m;
  return m;
}

// Counts insertions, deletions and substitutions: "Sprit" to "Sprite" is 1. Only the previous and
// current table rows are kept.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t sub = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}
}  // namespace

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::None:
      return "none";
    case ArgType::Bool:
      return "bool";
    case ArgType::Int:
      return "int";
    case ArgType::Float:
      return "float";
    case ArgType::String:
      return "string";
    case ArgType::Object:
      return "object";
    case ArgType::Enum:
      return "enum";
  }
  return "?";
}

template <>
KindInfo& KindOf<Component>() {
  static KindInfo info = [] {
    KindInfo k;
    k.name = "Component";
    k.type = &typeid(Component);
    return k;
  }();
  return info;
}

// The derived kind is searched first, so its field hides a base field of the same name.
const FieldInfo* KindInfo::FindField(std::string_view n) const {
  for (const KindInfo* k = this; k; k = k->base)
    for (auto& f : k->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* KindInfo::FindMethod(std::string_view n) const {
  for (const KindInfo* k = this; k; k = k->base)
    for (auto& m : k->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Kinds are compared by address, which requires a single KindInfo per kind. A kind is also itself.
bool KindInfo::IsA(const KindInfo& other) const {
  for (const KindInfo* k = this; k; k = k->base)
    if (k == &other) return true;
  return false;
}

namespace detail {
// The map stores the pointer, so info must outlive it and have its name set beforehand. A second
// kind of the same name replaces the first.
KindInfo* RegisterKindName(KindInfo* info) {
  info->registered = true;
  ByName()[info->name] = info;
  return info;
}
std::vector<std::string> KnownKindNames() {
  std::vector<std::string> out;
  for (auto& [n, k] : ByName()) out.push_back(n);
  return out;
}
}  // namespace detail

const KindInfo* Kinds::Find(std::string_view name) {
  auto& m = ByName();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

// Null means either an unknown name or a kind registered without a factory.
std::unique_ptr<Component> Kinds::Create(std::string_view name) {
  const KindInfo* k = Find(name);
  if (!k || !k->factory) return nullptr;
  return k->factory();
}

std::string Kinds::Nearest(std::string_view name) {
  std::string best;
  size_t bestD = SIZE_MAX;
  for (auto& [n, k] : ByName()) {
    size_t d = EditDistance(name, n);
    if (d < bestD) {
      bestD = d;
      best = n;
    }
  }
  // A 15-letter name allows 5 edits, while short names allow 3; beyond that nothing is suggested.
  return bestD <= std::max<size_t>(3, name.size() / 3) ? best : std::string();
}

std::vector<const KindInfo*> Kinds::All() {
  std::vector<const KindInfo*> out;
  for (auto& [n, k] : ByName()) out.push_back(k);
  return out;
}

// false means only that neither the kind nor its bases have the method; the outcome of the call
// itself isn't reported.
bool CallMethod(Component& c, std::string_view name, const MethodArg& arg) {
  const MethodInfo* m = c.Kind().FindMethod(name);
  if (!m) return false;
  m->call(c, arg);
  return true;
}

}  // namespace engine
