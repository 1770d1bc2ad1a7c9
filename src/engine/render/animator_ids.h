// Parameter ids of a fixed list of names, kept for the animator they were last looked up on:
// per-frame code sets parameters by id without looking names up, and the names are looked up
// again only when another animator or controller comes along.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/animator.h"

namespace engine {

template <size_t N>
class AnimatorIds {
 public:
  explicit constexpr AnimatorIds(std::array<std::string_view, N> names) : names_(names) {
    ids_.fill(-1);
  }

  // The ids of the names on `a`, in the order given (-1 for names it does not have).
  const std::array<int, N>& Of(const Animator& a) {
    const uint64_t binding = a.Binding();
    if (binding != binding_) {
      binding_ = binding;
      for (size_t i = 0; i < N; ++i) ids_[i] = a.ParameterId(names_[i]);
    }
    return ids_;
  }

 private:
  std::array<std::string_view, N> names_;
  std::array<int, N> ids_;
  // 0: an animator that never had a controller, which has no parameters (all ids -1).
  uint64_t binding_ = 0;
};

}  // namespace engine
