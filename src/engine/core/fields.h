// Reading field values from content JSON: numbers, text, enums, vectors, colours, layer masks,
// references to objects, components and templates, assets, lists and nested records.
//
// Reference values: a string is a path of object names from the file's root ("Player/FirePoint");
// {"template": "Resource/Path"} names a template. null clears the reference.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/kinds.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

// Names the content type of an asset class: specialise with `static constexpr const char*
// kTypeName = "Sprite";` next to the asset class.
template <class A>
struct AssetTraits;

namespace detail {
// Worded to follow "found " in an error, hence the article in "a list".
std::string JsonTypeName(const Json& v);
// A short, escaped excerpt of a value for error messages (at most about 60 characters).
std::string JsonExcerpt(const Json& v);
// obj must point to the record type that info describes, since the void pointer carries no type to
// check.
void ReadRecordFields(const RecordInfo& info, void* obj, const Json& v, ContentContext& ctx);
// keys needs maxCount entries and out needs room for maxCount floats, as the object form may look
// up and store each of them.
bool ReadFloats(const Json& v, float* out, int minCount, int maxCount, const char* const* keys);
bool ParseHexColor(const std::string& s, Color& out);
}  // namespace detail

// Nested records (the fallback for class types).
template <class M, class Enable>
struct FieldCodec {
  // A class type without a codec of its own lands here and is read as a record; other types stop
  // the build with this message.
  static_assert(std::is_class_v<M>, "no content codec for this field type");
  static void Read(M& out, const Json& v, ContentContext& ctx) {
    detail::ReadRecordFields(detail::RecordOf<M>(), &out, v, ctx);
  }
};

template <>
struct FieldCodec<bool> {
  // A nonzero number counts as true, 0.5 included. Text such as "true" is refused and leaves the
  // field as it was.
  static void Read(bool& out, const Json& v, ContentContext& ctx) {
    if (v.is_boolean())
      out = v.get<bool>();
    else if (v.is_number())
      out = v.get<double>() != 0;
    else
      ctx.Error("expected a boolean, found " + detail::JsonTypeName(v));
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(M& out, const Json& v, ContentContext& ctx) {
    // Range-checked before converting: a double outside the target type is undefined behaviour.
    auto fits = [](double d) {
      // The value must be whole and within the range of M: for an 8-bit unsigned field 3.0 passes,
      // while 3.5 and 256.0 are refused.
      return d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<M>::lowest()) &&
             d <= static_cast<double>(std::numeric_limits<M>::max());
    };
    if (v.is_number_integer() || v.is_number_unsigned())
      out = static_cast<M>(v.get<long long>());
    else if (v.is_number_float() && fits(v.get<double>()))
      out = static_cast<M>(v.get<double>());
    else if (v.is_boolean())
      out = v.get<bool>() ? 1 : 0;
    else
      ctx.Error("expected an integer, found " + detail::JsonTypeName(v));
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void Read(M& out, const Json& v, ContentContext& ctx) {
    if (!v.is_number()) return ctx.Error("expected a number, found " + detail::JsonTypeName(v));
    double d = v.get<double>();
    // Compared as a double, before narrowing: for a float field 1e39 is beyond the maximum of
    // about 3.4e38, so it is reported and the field stays unchanged.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<M>::max()))
      return ctx.Error("number out of range");
    out = static_cast<M>(d);
  }
};

template <>
struct FieldCodec<std::string> {
  // null gives an empty string here, where the number codecs report it as an error.
  static void Read(std::string& out, const Json& v, ContentContext& ctx) {
    if (v.is_string())
      out = v.get<std::string>();
    else if (v.is_null())
      out.clear();
    else
      ctx.Error("expected a string, found " + detail::JsonTypeName(v));
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static void Read(M& out, const Json& v, ContentContext& ctx) {
    const EnumInfo& e = detail::EnumOf<M>();
    if (v.is_number_integer()) {
      // A number is stored without a look-up in e.values, so it needn't belong to a listed name.
      out = static_cast<M>(v.get<int>());
      return;
    }
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      // Names must match exactly, case included, and the first match ends the search. Failing
      // that, all names are joined for the message, as in "(known: A, B)".
      for (auto& [name, value] : e.values)
        if (name == s) {
          out = static_cast<M>(value);
          return;
        }
      std::string known;
      for (auto& [name, value] : e.values) known += (known.empty() ? "" : ", ") + name;
      ctx.Error("unknown value \"" + s + "\" of " + (e.name.empty() ? "enum" : e.name) +
                (known.empty() ? "" : " (known: " + known + ")"));
      return;
    }
    ctx.Error("expected an enum name or number, found " + detail::JsonTypeName(v));
  }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(Vec2& out, const Json& v, ContentContext& ctx) {
    static const char* const keys[] = {"x", "y"};
    // The current x and y only fill the array: with both counts at 2, success means both were
    // read.
    float f[2] = {out.x, out.y};
    if (!detail::ReadFloats(v, f, 2, 2, keys)) return ctx.Error("expected [x, y]");
    out = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& out, const Json& v, ContentContext& ctx) {
    static const char* const keys[] = {"x", "y", "z"};
    // z starts at 0 rather than at its current value, so [1, 2] gives (1, 2, 0) even if z held 5
    // before.
    float f[3] = {out.x, out.y, 0};
    if (!detail::ReadFloats(v, f, 2, 3, keys)) return ctx.Error("expected [x, y, z]");
    out = {f[0], f[1], f[2]};
  }
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const Json& v, ContentContext& ctx) {
    if (v.is_string()) {
      if (!detail::ParseHexColor(v.get<std::string>(), out))
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so [1, 0, 0] is opaque red whatever alpha the field had.
    float f[4] = {out.r, out.g, out.b, 1};
    if (!detail::ReadFloats(v, f, 3, 4, keys)) return ctx.Error("expected [r, g, b, a]");
    out = {f[0], f[1], f[2], f[3]};
  }
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(LayerMask& out, const Json& v, ContentContext& ctx);
};

template <>
struct FieldCodec<ObjectRef> {
  static void Read(ObjectRef& out, const Json& v, ContentContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    // The callback writes through this address, so the field has to stay where it is until
    // ResolveObject has run it.
    ObjectRef* target = &out;
    ctx.ResolveObject(v, [target](SceneObject* o) { *target = o; });
  }
};

// SceneObject is excluded because ObjectRef has the codec above; here the path names an object and
// the reference goes to its component of kind T.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
  static void Read(Ref<T>& out, const Json& v, ContentContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    Ref<T>* target = &out;
    ContentContext* c = &ctx;
    // The excerpt is built now and copied into the callback, which then doesn't depend on v still
    // existing.
    std::string where = detail::JsonExcerpt(v);
    ctx.ResolveObject(v, [target, c, where](SceneObject* o) {
      // Without an object the field keeps its old value, whereas the ObjectRef codec stores
      // whatever it is given, null included.
      if (!o) return;
      T* comp = o->GetComponent<T>();
      // An object that lacks the component is reported, and the assignment below still runs, so
      // the reference ends up null.
      if (!comp) c->Error("object " + where + " has no component of the referenced kind");
      *target = comp;
    });
  }
};

// Chosen only when AssetTraits<A> defines kTypeName, so the specialisation has to be visible
// wherever a field of this type is read.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kTypeName)>> {
  static void Read(std::shared_ptr<A>& out, const Json& v, ContentContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    if (!v.is_string())
      return ctx.Error("expected a resource path, found " + detail::JsonTypeName(v));
    // The cast isn't checked at run time: it relies on LoadAsset returning an A for A's kTypeName.
    // A null result replaces the old asset too.
    out =
        std::static_pointer_cast<A>(ctx.LoadAsset(AssetTraits<A>::kTypeName, v.get<std::string>()));
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(std::vector<E>& out, const Json& v, ContentContext& ctx) {
    if (!v.is_array()) return ctx.Error("expected a list, found " + detail::JsonTypeName(v));
    // Clearing first makes resize build every element afresh, so a record that omits a field gets
    // the default and not a value from the previous list.
    out.clear();
    // The full size is set before any element is read because the reference codecs keep the
    // address of their element; growing the vector inside the loop could move the elements and
    // leave those addresses dangling.
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.Push("[" + std::to_string(i) + "]");
      FieldCodec<E>::Read(out[i], v[i], ctx);
      ctx.Pop();
    }
  }
};

// Reads every key of a JSON object into the named fields of a kind (unknown keys are reported
// with the nearest known field name).
void ReadKindFields(const KindInfo& kind, Component& c, const Json& fields, ContentContext& ctx);

}  // namespace engine
