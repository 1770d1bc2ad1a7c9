/*
 * Keeps the physics layer names and the sorting layer order of the current engine and answers
 * lookups on them. Everything goes through Current(), so the same call can give another answer
 * once another engine is current. A physics layer's index is also its bit in a LayerMask, while a
 * sorting layer's index is its place in the drawing order. Changing a physics name renews the
 * stamp; changing the sorting list does not.
 */
#include "engine/core/layers.h"

#include <array>

#include "engine/core/engine.h"

namespace engine {

namespace {
uint32_t NextStamp() {
  static uint32_t stamp = 0;
  return ++stamp;
}
// The layer names of one engine. Every change, and every new engine's copy, gets a stamp of
// its own, so a cache of layer ids made under other names never reads as fresh.
struct LayerNames {
  std::array<std::string, kLayerCount> names;
  std::vector<std::string> sorting{"Default"};
  uint32_t stamp = NextStamp();
  LayerNames() { names[0] = "Default"; }
  // The stamp is left out of this list, so its default initializer runs and draws a new one
  // instead of copying the source's.
  LayerNames(const LayerNames& o) : names(o.names), sorting(o.sorting) {}
  LayerNames& operator=(const LayerNames&) = delete;
};
LayerNames& Current() {
  return Engine::CurrentService<LayerNames>();
}
std::array<std::string, kLayerCount>& Names() {
  return Current().names;
}
}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t v = 0;
  for (auto n : names) {
    int l = Layers::NameToLayer(n);
    // Layers 0 and 3 give binary 1001, that is 9; a name listed twice sets the same bit again.
    if (l >= 0) v |= 1u << l;
  }
  return LayerMask(v);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kLayerCount) return empty;
  return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Current().names[layer] = std::move(name);
  Current().stamp = NextStamp();
}

void Layers::Reset() {
  for (auto& s : Names()) s.clear();
  Names()[0] = "Default";
  Current().stamp = NextStamp();
}

uint32_t Layers::NamesVersion() {
  return Current().stamp;
}

namespace {
std::vector<std::string>& SortNames() {
  return Current().sorting;
}
}  // namespace

int SortingLayers::Index(std::string_view name) {
  auto& n = SortNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  // With Back, Default, Front, an unknown name gives 1.
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == "Default") return static_cast<int>(i);
  return 0;
}

bool SortingLayers::Exists(std::string_view name) {
  for (auto& s : SortNames())
    if (s == name) return true;
  return false;
}

void SortingLayers::Set(std::initializer_list<std::string_view> names) {
  std::vector<std::string> v;
  for (auto n : names) v.emplace_back(n);
  SetList(v);
}

void SortingLayers::SetList(const std::vector<std::string>& names) {
  auto& n = SortNames();
  n.clear();
  bool hasDefault = false;
  for (auto& s : names) hasDefault |= s == "Default";
  // Back, Front becomes Default, Back, Front; a list that has "Default" keeps its own order.
  if (!hasDefault) n.push_back("Default");
  for (auto& s : names) n.push_back(s);
}

const std::vector<std::string>& SortingLayers::List() {
  return SortNames();
}

}  // namespace engine
