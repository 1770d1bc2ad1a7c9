// The 32 named physics layers, layer masks and tags.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0); }
  static constexpr LayerMask Bit(int layer) { return LayerMask(1u << layer); }
  // Mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

class Layers {
 public:
  // Index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  // Name of a layer index ("" when unnamed or out of range).
  static const std::string& LayerToName(int layer);
  // Names a layer (project settings); callable at start-up.
  static void SetName(int layer, std::string name);
  // Clears every name back to the engine defaults ("Default" at 0).
  static void Reset();
  // Changes with every SetName and Reset: a cache of layer ids is fresh while it is unchanged.
  static uint32_t NamesVersion();
};

// Sorting layers in drawing order (project settings); renderers name theirs.
class SortingLayers {
 public:
  // Drawing position of a named layer; unknown names draw with "Default" (position 0 unless the
  // settings place "Default" elsewhere).
  static int Index(std::string_view name);
  static bool Exists(std::string_view name);
  // Replaces the list (project settings). "Default" is added first when missing.
  static void Set(std::initializer_list<std::string_view> names);
  static void SetList(const std::vector<std::string>& names);
  static const std::vector<std::string>& List();
};

}  // namespace engine
