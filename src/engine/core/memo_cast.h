// A dynamic cast that remembers its answers. Where `dynamic_cast<To*>(p)` lands depends only
// on the dynamic type of *p and on which of its subobjects p points at, so the offset it found
// is kept per (dynamic type, subobject) and reused: a look-up of a component kind or interface
// then costs a few loads instead of a walk over the class graph that compares type names.
// Main thread only, like the rest of the object model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

class CastMemo {
 public:
  static constexpr std::ptrdiff_t kNoTarget = PTRDIFF_MIN;  // the cast gives null

  constexpr CastMemo() = default;

  // The remembered offset from the source pointer to the cast's target (or kNoTarget) for a
  // source of dynamic type `type` that sits `top` bytes into its complete object.
  bool Find(const std::type_info* type, std::ptrdiff_t top, std::ptrdiff_t* delta) const {
    for (size_t i = Slot(type, top), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n) {
      const Entry& e = entries_[i];
      if (!e.type) return false;
      if (e.type == type && e.top == top) {
        *delta = e.delta;
        return true;
      }
    }
    return false;
  }
  // Keeps an answer; when the table is full the answer is simply not kept.
  void Remember(const std::type_info* type, std::ptrdiff_t top, std::ptrdiff_t delta) {
    for (size_t i = Slot(type, top), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n) {
      Entry& e = entries_[i];
      if (!e.type) {
        e = {type, top, delta};
        return;
      }
    }
  }

 private:
  static constexpr size_t kSlots = 64;  // distinct dynamic types met by one cast
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t top = 0;
    std::ptrdiff_t delta = 0;
  };
  static size_t Slot(const std::type_info* type, std::ptrdiff_t top) {
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return ((bits >> 4) ^ (bits >> 10) ^ static_cast<uintptr_t>(top)) & (kSlots - 1);
  }
  Entry entries_[kSlots]{};
};

template <class To, class From>
inline constinit CastMemo castMemo{};

}  // namespace detail

// Same result as dynamic_cast<To*>(p) for a pointer to a polymorphic class.
template <class To, class From>
To* MemoCast(From* p) {
  static_assert(std::is_polymorphic_v<From>, "MemoCast casts from polymorphic classes");
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<To, From>) {
    return p;
  } else {
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    Byte* self = reinterpret_cast<Byte*>(p);
    const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(p));
    const std::ptrdiff_t top = self - whole;
    const std::type_info* type = &typeid(*p);
    auto& memo = detail::castMemo<std::remove_cv_t<To>, std::remove_cv_t<From>>;
    std::ptrdiff_t delta;
    if (!memo.Find(type, top, &delta)) {
      To* t = dynamic_cast<To*>(p);
      delta = t ? reinterpret_cast<const char*>(t) - self : detail::CastMemo::kNoTarget;
      memo.Remember(type, top, delta);
      return t;
    }
    return delta == detail::CastMemo::kNoTarget ? nullptr : reinterpret_cast<To*>(self + delta);
  }
}

}  // namespace engine
