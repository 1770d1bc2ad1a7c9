/*
 * Turns content JSON into field values and words the errors for values that don't fit.
 * ReadRecordFields and ReadKindFields walk the keys of an object, find the FieldInfo of that name
 * and hand the value to its read function, while NearestName supplies a suggestion for a key that
 * has none. Errors go to the ContentContext and the walk carries on, so one pass can report
 * several bad keys. ReadFloats and ParseHexColor return false instead and leave the message to the
 * caller.
 */
#include "engine/core/fields.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace detail {

std::string JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// Object members are formatted by calling this function again on the key and on a primitive value,
// so strings come out quoted and escaped: {"template": "A/B"} is shown unchanged.
std::string JsonExcerpt(const Json& v) {
  constexpr size_t kMax = 60;
  if (v.is_array()) return "a list of " + std::to_string(v.size());
  if (v.is_object()) {
    // Keys alone name a reference well enough ({"template": ...}); values may be anything.
    std::string s = "{";
    // The length is tested before a member is added, so the text can pass kMax by one member;
    // members after that are dropped without a mark.
    for (auto it = v.begin(); it != v.end() && s.size() < kMax; ++it) {
      if (s.size() > 1) s += ", ";
      s += JsonExcerpt(Json(it.key())) + ": ";
      // A nested list or object becomes "...", which keeps the recursion one level deep.
      s += it->is_primitive() ? JsonExcerpt(*it) : "...";
    }
    return s + "}";
  }
  // With the replace handler, bytes that aren't valid UTF-8 become replacement characters; the
  // default handler would throw while an error message is being built.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > kMax) {
    // 57 bytes plus three dots make 60. If byte 57 continues a character, the cut moves back to
    // that character's first byte, which drops it whole.
    size_t cut = kMax - 3;
    // Keep whole UTF-8 sequences and escapes out of the cut.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s = s.substr(0, cut) + "...";
  }
  return s;
}

// Writes straight into out, so a failure halfway can leave the first numbers changed; the vector
// and colour codecs pass a scratch array and copy it on success. Entries the JSON doesn't supply
// keep what the caller put there.
bool ReadFloats(const Json& v, float* out, int minCount, int maxCount, const char* const* keys) {
  if (v.is_array()) {
    int n = static_cast<int>(v.size());
    if (n < minCount || n > maxCount) return false;
    for (int i = 0; i < n; ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }
  if (v.is_object()) {
    for (int i = 0; i < maxCount; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end()) {
        // Only the first minCount keys are required. With 3 and 4 for a colour, a missing "a" is
        // skipped and a missing "b" fails.
        if (i < minCount) return false;
        continue;
      }
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

// "#FF8000" gives 255, 128, 0 and the preset alpha 255, so about (1, 0.502, 0, 1). The result is
// stored only after every pair has parsed.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned vals[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    char buf[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
    char* end = nullptr;
    long v = std::strtol(buf, &end, 16);
    // strtol stops at a character it can't use: "0G" ends after one character instead of two and
    // is refused.
    if (end != buf + 2) return false;
    vals[i] = static_cast<unsigned>(v);
  }
  out = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
  return true;
}

// Compares by edit distance, keeping two rows of the table: prev[j] is the cost of turning the
// key's first i - 1 characters into the name's first j. On a tie the earlier name wins.
static std::string NearestName(std::string_view key, const std::vector<std::string>& names) {
  std::string best;
  size_t bestD = SIZE_MAX;
  for (auto& n : names) {
    size_t la = key.size(), lb = n.size();
    std::vector<size_t> prev(lb + 1), cur(lb + 1);
    for (size_t j = 0; j <= lb; ++j) prev[j] = j;
    for (size_t i = 1; i <= la; ++i) {
      cur[0] = i;
      for (size_t j = 1; j <= lb; ++j)
        cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (key[i - 1] != n[j - 1])});
      std::swap(prev, cur);
    }
    if (prev[lb] < bestD) {
      bestD = prev[lb];
      best = n;
    }
  }
  // Up to three edits are accepted, or a third of the key's length if that is more: a 12-letter
  // key allows 4. With no names bestD stays SIZE_MAX and the result is empty.
  return bestD <= std::max<size_t>(3, key.size() / 3) ? best : std::string();
}

// Fields the JSON leaves out aren't touched, so they keep the values obj already has.
void ReadRecordFields(const RecordInfo& info, void* obj, const Json& v, ContentContext& ctx) {
  if (!v.is_object()) return ctx.Error("expected an object, found " + JsonTypeName(v));
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (auto& fi : info.fields)
      if (fi.name == it.key()) f = &fi;
    ctx.Push(it.key());
    if (!f) {
      std::vector<std::string> names;
      for (auto& fi : info.fields) names.push_back(fi.name);
      std::string near = NearestName(it.key(), names);
      ctx.Error("unknown field \"" + it.key() + "\" of " +
                (info.name.empty() ? std::string("record") : info.name) +
                (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    } else {
      f->read(obj, it.value(), ctx);
    }
    ctx.Pop();
  }
}

}  // namespace detail

void FieldCodec<LayerMask>::Read(LayerMask& out, const Json& v, ContentContext& ctx) {
  auto one = [&](const std::string& name, uint32_t& bits) {
    int l = Layers::NameToLayer(name);
    if (l < 0)
      ctx.Error("unknown layer \"" + name + "\"");
    else
      bits |= 1u << l;
  };
  // A bare number is the mask itself: 5 means layers 0 and 2, and -1 sets all 32 bits.
  if (v.is_number_integer() || v.is_number_unsigned()) {
    out.value = static_cast<uint32_t>(v.get<long long>());
  } else if (v.is_string()) {
    uint32_t bits = 0;
    one(v.get<std::string>(), bits);
    out.value = bits;
  } else if (v.is_array()) {
    // Inside a list a number is a layer index instead: [0, 2] gives 1 + 4 = 5. Bad entries are
    // reported and the valid ones still form the mask.
    uint32_t bits = 0;
    for (auto& e : v) {
      if (e.is_string())
        one(e.get<std::string>(), bits);
      else if (e.is_number_integer() && e.get<int>() >= 0 && e.get<int>() < kLayerCount)
        bits |= 1u << e.get<int>();
      else
        ctx.Error("expected a layer name or index in the layer list");
    }
    out.value = bits;
  } else {
    ctx.Error("expected a layer mask (number, layer name or list of layer names)");
  }
}

void ReadKindFields(const KindInfo& kind, Component& c, const Json& fields, ContentContext& ctx) {
  if (!fields.is_object()) return ctx.Error("expected an object of field values");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    ctx.Push(it.key());
    const FieldInfo* f = kind.FindField(it.key());
    if (!f) {
      std::vector<std::string> names;
      // FindField also searches the base kinds, so the candidates are gathered along the same
      // chain and an inherited field can be suggested.
      for (const KindInfo* k = &kind; k; k = k->base)
        for (auto& fi : k->fields) names.push_back(fi.name);
      std::string near = detail::NearestName(it.key(), names);
      ctx.Error("unknown field \"" + it.key() + "\" of " + kind.name +
                (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    } else {
      // The void pointer is made from a Component pointer, even for a derived kind, so a reader
      // has to cast back to Component first.
      f->read(&c, it.value(), ctx);
    }
    ctx.Pop();
  }
}

}  // namespace engine
