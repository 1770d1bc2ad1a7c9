// The registry of component kinds: factories, fields settable from content, methods callable by
// name (delayed calls, animation events, UI bindings, messages) and per-kind execution order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace engine {

using Json = nlohmann::json;
class Component;

// The hooks a kind overrides; the engine keeps per-phase lists only for kinds that do.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookGui = 1u << 3,
  kHookTransformChanged = 1u << 4,
  kHookTriggers = 1u << 5,
};

// What the content loader offers field codecs while reading one file.
class ContentContext {
 public:
  virtual ~ContentContext() = default;
  // Reports a content error at the field being read; the field keeps its default.
  virtual void Error(const std::string& message) = 0;
  // Resolves an object path of the same file (or a template reference) once the whole file is
  // built, then calls `assign` with the object (null when it is not found; reported).
  virtual void ResolveObject(const Json& value, std::function<void(SceneObject*)> assign) = 0;
  // Loads an asset of a named type ("Sprite", "AudioClip", ...) by resource path; null on
  // failure (already reported).
  virtual std::shared_ptr<void> LoadAsset(std::string_view type, const std::string& path) = 0;
  // Pushes and pops a JSON-path segment so that errors name the place.
  virtual void Push(const std::string& segment) = 0;
  virtual void Pop() = 0;
};

// Reads a field value of type M from content. Specialised for every supported field type;
// class types fall back to their registered record fields.
template <class M, class Enable = void>
struct FieldCodec;

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* object, const Json& value, ContentContext& ctx)> read;
};

// The argument a method called by name may carry.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;
enum class ArgType { None, Bool, Int, Float, String, Object, Enum };
const char* ArgTypeName(ArgType t);

struct MethodInfo {
  std::string name;
  ArgType arg = ArgType::None;
  // Calls the method; a numeric argument is converted to the parameter's type.
  std::function<void(Component&, const MethodArg&)> call;
};

struct KindInfo {
  std::string name;
  const std::type_info* type = nullptr;
  int priority = 0;    // lower runs first in every phase and at creation
  uint32_t hooks = 0;  // HookBits
  const KindInfo* base = nullptr;
  bool registered = false;                              // true once registered by name
  std::function<std::unique_ptr<Component>()> factory;  // null if abstract
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // null if abstract
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Field or method of this kind or its bases, or null.
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  // True when this kind is `other` or derives from it.
  bool IsA(const KindInfo& other) const;
};

// Records (plain structures nested in components) with fields settable from content.
struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
};

// Enumerations settable from content by name or number.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

namespace detail {
template <class T>
constexpr int KindPriority() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}
KindInfo* RegisterKindName(KindInfo* info);
std::vector<std::string> KnownKindNames();
template <class T>
RecordInfo& RecordOf() {
  static RecordInfo info;
  return info;
}
template <class E>
EnumInfo& EnumOf() {
  static EnumInfo info;
  return info;
}
}  // namespace detail

// The kind record of T, created on first use.
template <class T>
KindInfo& KindOf();

class Kinds {
 public:
  // The kind registered under `name`, or null.
  static const KindInfo* Find(std::string_view name);
  // A new, unattached component of the named kind, or null for an unknown or abstract kind.
  static std::unique_ptr<Component> Create(std::string_view name);
  // The registered name closest to `name` (for "did you mean" messages), or "".
  static std::string Nearest(std::string_view name);
  // All registered kinds.
  static std::vector<const KindInfo*> All();
};

// Lists what content may set and call on a component kind. A kind describes itself in its own
// source file, in a static `Describe()` declared in the class:
//   void Player::Describe() {
//     Register<Player>("Player").Base<Component>().Field("moveSpeed", &Player::moveSpeed);
//   }
template <class T>
class KindBuilder {
 public:
  explicit KindBuilder(KindInfo& info) : info_(info) {}
  template <class B>
  KindBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &KindOf<B>();
    return *this;
  }
  KindBuilder& Priority(int p) {
    info_.priority = p;
    return *this;
  }
  template <class M>
  KindBuilder& Field(const char* name, M T::*member) {
    info_.fields.push_back(
        {name, typeid(M).name(), [member](void* obj, const Json& v, ContentContext& ctx) {
           FieldCodec<M>::Read(static_cast<T*>(obj)->*member, v, ctx);
         }});
    return *this;
  }
  template <class R, class... P>
  KindBuilder& Method(const char* name, R (T::*fn)(P...));
  template <class R, class... P>
  KindBuilder& Method(const char* name, R (T::*fn)(P...) const);

 private:
  KindInfo& info_;
};

// Registers T under `name`. Registering again starts the field and method lists afresh, so a
// kind described twice (a test fixture and the game's list) holds each entry once.
template <class T>
KindBuilder<T> Register(const char* name) {
  KindInfo& k = KindOf<T>();
  k.name = name;
  k.fields.clear();
  k.methods.clear();
  detail::RegisterKindName(&k);
  return KindBuilder<T>(k);
}

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class M>
  RecordBuilder& Field(const char* name, M R::*member) {
    info_.fields.push_back(
        {name, typeid(M).name(), [member](void* obj, const Json& v, ContentContext& ctx) {
           FieldCodec<M>::Read(static_cast<R*>(obj)->*member, v, ctx);
         }});
    return *this;
  }

 private:
  RecordInfo& info_;
};

// Registers the content fields of a plain record type nested in components.
template <class R>
RecordBuilder<R> RegisterRecord(const char* name) {
  RecordInfo& r = detail::RecordOf<R>();
  r.name = name;
  r.fields.clear();
  return RecordBuilder<R>(r);
}

// Registers the names of an enumeration so content can write them as text.
template <class E>
void RegisterEnum(const char* name, std::vector<std::pair<std::string, int>> values) {
  EnumInfo& e = detail::EnumOf<E>();
  e.name = name;
  e.values = std::move(values);
}
template <class E>
const EnumInfo& EnumOf() {
  return detail::EnumOf<E>();
}

// Calls a method by name on a component; false (and nothing happens) when it has none.
bool CallMethod(Component& c, std::string_view name, const MethodArg& arg = {});

}  // namespace engine
