// Animation controller JSON: parameters, states with clips from sheets, transitions, events.
#include "engine/content/detail/loaders.h"

namespace engine::content {

namespace {

// Keys accepted in a state object. Any other key is reported with a suggestion, but the state is
// still read.
const std::vector<std::string> kStateKeys = {"name",          "sheet", "tag",   "frames",
                                             "frameDuration", "loop",  "speed", "events"};
// Keys accepted in a transition. Like the state keys they serve only to catch misspellings, so a
// new key has to be added here as well as read in LoadAnimationController.
const std::vector<std::string> kTransitionKeys = {"from",     "to",          "conditions",
                                                  "exitTime", "hasExitTime", "canTransitionToSelf"};

// Carries the pack and the file name through the helpers below, so that each error names its file
// and its place in the JSON. The helpers log and return instead of throwing; a false result tells
// the caller to drop that item. The pack is held by reference, so a Reader must not outlive the
// load.
struct Reader {
  ContentPack& pack;
  std::string file;
  void Error(const std::string& place, const std::string& msg) {
    pack.Log().Error(file, place, msg);
  }
  // Reports each key of `o` that is missing from `keys`, with the nearest accepted name as a hint.
  // It changes nothing else: an unknown key never drops the item.
  void UnknownKeys(const Json& o, const std::string& place, const std::vector<std::string>& keys) {
    for (auto it = o.begin(); it != o.end(); ++it)
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
        Error(JsonPath(place, it.key()),
              "unknown key \"" + it.key() + "\"" + DidYouMean(NearestName(it.key(), keys)));
  }
};

// Fills `out` from one parameter entry. A missing name or a bad type drops the parameter, and
// conditions that use it are then reported as unknown too. A bad default is only logged, and the
// parameter keeps its initial value.
bool ReadParam(Reader& r, const Json& p, const std::string& place, AnimParam& out) {
  if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
    r.Error(place, "expected {\"name\": ..., \"type\": \"bool\"|\"float\"|\"int\"|\"trigger\"}");
    return false;
  }
  out.name = p["name"].get<std::string>();
  // A missing type and one that is not a string both become an empty name, which falls through to
  // the unknown type error below.
  std::string type =
      p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
  static const std::vector<std::string> types = {"bool", "float", "int", "trigger"};
  if (type == "bool")
    out.type = ParamType::Bool;
  else if (type == "float")
    out.type = ParamType::Float;
  else if (type == "int")
    out.type = ParamType::Int;
  else if (type == "trigger")
    out.type = ParamType::Trigger;
  else {
    r.Error(place + "/type", "unknown parameter type \"" + type + "\"" +
                                 DidYouMean(NearestName(type, types)) +
                                 " (bool, float, int or trigger)");
    return false;
  }
  if (auto d = p.find("default"); d != p.end()) {
    // Defaults are stored as floats for every type, so true becomes 1 and false becomes 0.
    if (d->is_boolean())
      out.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
    else if (d->is_number())
      out.defaultValue = d->get<float>();
    else
      r.Error(place + "/default", "expected a number or a boolean");
  }
  return true;
}

// Appends one event to the clip, or logs why it cannot and leaves the clip's other events alone.
// `frames` is the number of frames in the finished clip, so an event's frame is a position in the
// clip and not an index into the sheet. A clip that plays sheet frames 4, 5, 6, 5 accepts 0 to 3.
void ReadEvent(Reader& r, const Json& e, const std::string& place, size_t frames, AnimClip& clip) {
  if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
    r.Error(place, "expected {\"frame\": n, \"method\": \"Name\", \"arg\": ...}");
    return;
  }
  AnimEvent ev;
  ev.method = e["method"].get<std::string>();
  if (auto f = e.find("frame"); f != e.end()) {
    // The sign is tested before the value is read as unsigned; -1 stops at the second test.
    if (!f->is_number_integer() || f->get<int>() < 0 || f->get<size_t>() >= frames) {
      r.Error(place + "/frame", "expected a frame index 0.." + std::to_string(frames - 1));
      return;
    }
    ev.frame = f->get<int>();
  }
  // Integers are tested before numbers in general, because is_number also holds for integers and
  // would turn them all into floats. A null arg counts as no argument.
  if (auto a = e.find("arg"); a != e.end()) {
    if (a->is_boolean())
      ev.arg = a->get<bool>();
    else if (a->is_number_integer())
      ev.arg = a->get<int>();
    else if (a->is_number())
      ev.arg = a->get<float>();
    else if (a->is_string())
      ev.arg = a->get<std::string>();
    else if (!a->is_null()) {
      r.Error(place + "/arg", "expected a boolean, number or string");
      return;
    }
  }
  clip.events.push_back(std::move(ev));
}

// Reads one state and resolves its frames against the sprite sheet. It returns false, which drops
// the state, when the name, sheet, tag or a frame cannot be resolved. A bad speed, loop,
// frameDuration or event is logged and the state is kept without it.
bool ReadState(Reader& r, const Json& s, const std::string& place, AnimState& out) {
  if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
    r.Error(place, "a state needs \"name\"");
    return false;
  }
  r.UnknownKeys(s, place, kStateKeys);
  out.name = s["name"].get<std::string>();
  if (auto sp = s.find("speed"); sp != s.end()) {
    if (sp->is_number())
      out.speed = sp->get<float>();
    else
      r.Error(place + "/speed", "expected a number");
  }
  if (auto l = s.find("loop"); l != s.end()) {
    if (l->is_boolean())
      out.clip.loop = l->get<bool>();
    else
      r.Error(place + "/loop", "expected a boolean");
  }
  // A tag wins when both are given: `frames` is then not looked at. With neither, the function
  // returns early, so frameDuration and events are not read for an empty state.
  bool hasFrames = s.contains("frames"), hasTag = s.contains("tag");
  if (!hasFrames && !hasTag) return true;  // an empty state (no sprite change)
  if (!s.contains("sheet") || !s["sheet"].is_string()) {
    r.Error(place, "a state with \"tag\" or \"frames\" needs \"sheet\": the sprite sheet path");
    return false;
  }
  std::string sheetPath = s["sheet"].get<std::string>();
  // The error count before the load tells whether loading the sheet logged a reason of its own. If
  // it did not, the message below is the only trace of the failure.
  size_t before = r.pack.ErrorCount();
  auto sheet = r.pack.Load<SpriteSheet>(sheetPath);
  if (!sheet) {
    if (r.pack.ErrorCount() == before)
      r.Error(place + "/sheet", "cannot load sheet " + sheetPath);
    else
      r.Error(place + "/sheet", "sheet \"" + sheetPath + "\" did not load");
    return false;
  }
  std::vector<int> idx;
  if (hasTag) {
    const Json& t = s["tag"];
    // A tag that is not a string is treated like an unknown one; the message then quotes an
    // excerpt of the JSON value.
    const SpriteSheet::Tag* tag = t.is_string() ? sheet->FindTag(t.get<std::string>()) : nullptr;
    if (!tag) {
      std::vector<std::string> names;
      for (auto& tg : sheet->tags) names.push_back(tg.name);
      std::string n = t.is_string() ? t.get<std::string>() : Excerpt(t);
      r.Error(place + "/tag",
              "no tag \"" + n + "\" in " + sheet->path + DidYouMean(NearestName(n, names)));
      return false;
    }
    // Expands the tag's inclusive range into play order. For frames 2 to 5, reverse gives 5 4 3 2
    // and pingpong gives 2 3 4 5 4 3. Pingpong leaves out both end frames on the way back, so a
    // loop does not show them twice in a row. Any other direction plays forward.
    if (tag->direction == "reverse")
      for (int i = tag->to; i >= tag->from; --i) idx.push_back(i);
    else {
      for (int i = tag->from; i <= tag->to; ++i) idx.push_back(i);
      if (tag->direction == "pingpong")
        for (int i = tag->to - 1; i > tag->from; --i) idx.push_back(i);
    }
  } else {
    const Json& fr = s["frames"];
    if (!fr.is_array() || fr.empty()) {
      r.Error(place + "/frames", "expected a non-empty list of frame names or indices");
      return false;
    }
    for (size_t i = 0; i < fr.size(); ++i) {
      // Stays -1 for an entry that is neither an integer nor a string, so the range check below
      // reports it along with unknown names and indices.
      int k = -1;
      if (fr[i].is_number_integer())
        k = fr[i].get<int>();
      else if (fr[i].is_string())
        k = sheet->FrameIndex(fr[i].get<std::string>());
      if (k < 0 || k >= static_cast<int>(sheet->frames.size())) {
        std::vector<std::string> names;
        for (auto& f : sheet->frames) names.push_back(f->name);
        std::string n = fr[i].is_string() ? fr[i].get<std::string>() : Excerpt(fr[i]);
        // One bad frame drops the whole state, as leaving it out would shift the positions that
        // the events refer to.
        r.Error(JsonPath(place + "/frames", i),
                "no frame " + n + " in " + sheet->path + DidYouMean(NearestName(n, names)));
        return false;
      }
      idx.push_back(k);
    }
  }
  // -1 means no fixed duration: each frame then keeps its own time from the sheet. A value that is
  // not a positive number is logged and falls back to the same.
  float fixed = -1;
  if (auto fd = s.find("frameDuration"); fd != s.end()) {
    if (fd->is_number() && fd->get<double>() > 0)
      fixed = fd->get<float>();
    else
      r.Error(place + "/frameDuration", "expected a positive number of seconds");
  }
  // Frames and durations are appended in pairs, so both lists share their indices. The sheet
  // stores milliseconds and the clip seconds: 120 becomes 0.12.
  for (int k : idx) {
    out.clip.frames.push_back(sheet->frames[k]);
    out.clip.durations.push_back(fixed > 0 ? fixed : sheet->frames[k]->durationMs / 1000.0f);
  }
  // Events come last because their frame numbers are checked against the finished clip.
  if (auto ev = s.find("events"); ev != s.end()) {
    if (!ev->is_array())
      r.Error(place + "/events", "expected a list of events");
    else
      for (size_t i = 0; i < ev->size(); ++i)
        ReadEvent(r, (*ev)[i], JsonPath(place + "/events", i), out.clip.frames.size(), out.clip);
  }
  return true;
}

// Reads one condition of a transition. The parameters must have been read before, since a name
// missing from `params` is an error. A bad value is only logged and leaves the threshold as it
// was.
bool ReadCondition(Reader& r, const Json& c, const std::string& place,
                   const std::vector<AnimParam>& params, AnimCondition& out) {
  if (!c.is_object() || !c.contains("param") || !c["param"].is_string()) {
    r.Error(place, "expected {\"param\": \"name\", \"op\": \"If\", \"value\": 0}");
    return false;
  }
  out.param = c["param"].get<std::string>();
  std::vector<std::string> names;
  bool known = false;
  for (auto& p : params) {
    names.push_back(p.name);
    known |= p.name == out.param;
  }
  if (!known) {
    r.Error(place + "/param",
            "unknown parameter \"" + out.param + "\"" + DidYouMean(NearestName(out.param, names)));
    return false;
  }
  static const std::vector<std::string> ops = {"If",   "IfNot",  "Greater",
                                               "Less", "Equals", "NotEqual"};
  // "If" is assumed when the op is missing or not a string.
  std::string op = c.contains("op") && c["op"].is_string() ? c["op"].get<std::string>() : "If";
  auto it = std::find(ops.begin(), ops.end(), op);
  if (it == ops.end()) {
    r.Error(place + "/op", "unknown condition \"" + op + "\"" + DidYouMean(NearestName(op, ops)));
    return false;
  }
  // The position in `ops` is the enum value, for example 2 for "Greater", so the list has to keep
  // the order of CondOp.
  out.op = static_cast<CondOp>(it - ops.begin());
  if (auto v = c.find("value"); v != c.end()) {
    if (v->is_number())
      out.threshold = v->get<float>();
    else if (v->is_boolean())
      out.threshold = v->get<bool>() ? 1.0f : 0.0f;
    else
      r.Error(place + "/value", "expected a number");
  }
  return true;
}

}  // namespace

// Builds a controller in a fixed order: parameters, then states, then transitions, because
// conditions are checked against the parameters and both ends of a transition against the states.
// Bad entries are logged and skipped, so the result can be partial. It is null only when the file
// cannot be read as a controller or no state survives.
std::shared_ptr<AnimationController> LoadAnimationController(ContentPack& pack,
                                                             const std::string& relFile) {
  // The JSON belongs to the pack's cache. Loading sheets further down may parse more files, which
  // does not move this one.
  const Json* j = pack.ParsedJson(relFile);
  if (!j) return nullptr;
  Reader r{pack, relFile};
  if (!j->is_object() || !j->contains("states") || !(*j)["states"].is_array()) {
    r.Error("", "a controller has \"parameters\", \"states\" and \"transitions\"");
    return nullptr;
  }
  r.UnknownKeys(*j, "", {"parameters", "states", "transitions", "type"});
  auto ctl = std::make_shared<AnimationController>();
  ctl->path = relFile;
  if (auto ps = j->find("parameters"); ps != j->end()) {
    if (!ps->is_array())
      r.Error("/parameters", "expected a list");
    else
      for (size_t i = 0; i < ps->size(); ++i) {
        AnimParam p;
        if (ReadParam(r, (*ps)[i], JsonPath("/parameters", i), p)) ctl->parameters.push_back(p);
      }
  }
  const Json& states = (*j)["states"];
  if (states.empty()) r.Error("/states", "a controller needs at least one state (the entry state)");
  for (size_t i = 0; i < states.size(); ++i) {
    AnimState s;
    std::string place = JsonPath("/states", i);
    if (!ReadState(r, states[i], place, s)) continue;
    // A repeated name is reported, but the state is still added.
    for (auto& other : ctl->states)
      if (other.name == s.name) r.Error(place + "/name", "state \"" + s.name + "\" defined twice");
    ctl->states.push_back(std::move(s));
  }
  // Only states that loaded count as known, so a transition to a dropped state is reported as
  // well.
  std::vector<std::string> stateNames;
  for (auto& s : ctl->states) stateNames.push_back(s.name);
  auto knownState = [&](const std::string& n) {
    return std::find(stateNames.begin(), stateNames.end(), n) != stateNames.end();
  };
  if (auto ts = j->find("transitions"); ts != j->end()) {
    if (!ts->is_array())
      r.Error("/transitions", "expected a list");
    else
      for (size_t i = 0; i < ts->size(); ++i) {
        const Json& t = (*ts)[i];
        std::string place = JsonPath("/transitions", i);
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
          r.Error(place, "a transition needs \"to\": a state name");
          continue;
        }
        r.UnknownKeys(t, place, kTransitionKeys);
        AnimTransition tr;
        tr.to = t["to"].get<std::string>();
        if (t.contains("from") && t["from"].is_string()) tr.from = t["from"].get<std::string>();
        // An empty `from` stands for any state. "Any" and a missing or non-string `from` all end
        // up there, and the name check below skips it.
        if (tr.from == "Any") tr.from.clear();
        bool ok = true;
        // Both ends are checked even when the first is wrong, so one run shows both errors.
        // Comparing the pointers picks the place to report.
        for (const std::string* n : {&tr.from, &tr.to})
          if (!n->empty() && !knownState(*n)) {
            r.Error(place + (n == &tr.to ? "/to" : "/from"),
                    "unknown state \"" + *n + "\"" + DidYouMean(NearestName(*n, stateNames)));
            ok = false;
          }
        if (auto c = t.find("conditions"); c != t.end()) {
          if (!c->is_array()) {
            r.Error(place + "/conditions", "expected a list");
            ok = false;
          } else
            for (size_t k = 0; k < c->size(); ++k) {
              // One bad condition drops the whole transition; without it the transition could fire
              // too easily. The loop still goes on, to report the remaining ones.
              AnimCondition cond;
              if (ReadCondition(r, (*c)[k], JsonPath(place + "/conditions", k), ctl->parameters,
                                cond))
                tr.conditions.push_back(cond);
              else
                ok = false;
            }
        }
        // Giving an exit time also switches it on. The explicit hasExitTime is read afterwards and
        // has the last word: exitTime 0.9 with hasExitTime false keeps the number but leaves it
        // switched off.
        if (auto e = t.find("exitTime"); e != t.end()) {
          if (e->is_number() && e->get<double>() >= 0) {
            tr.exitTime = e->get<float>();
            tr.hasExitTime = true;
          } else {
            r.Error(place + "/exitTime", "expected a normalised time >= 0");
          }
        }
        if (auto h = t.find("hasExitTime"); h != t.end() && h->is_boolean())
          tr.hasExitTime = h->get<bool>();
        if (auto s = t.find("canTransitionToSelf"); s != t.end() && s->is_boolean())
          tr.canTransitionToSelf = s->get<bool>();
        // Asked only while `ok` holds, so that a transition whose conditions failed to read does
        // not get a second, misleading message.
        if (tr.conditions.empty() && !tr.hasExitTime && ok)
          r.Error(place, "a transition without conditions needs \"exitTime\"");
        if (ok) ctl->transitions.push_back(std::move(tr));
      }
  }
  if (ctl->states.empty()) return nullptr;
  return ctl;
}

// Checks the sound's header and, for WAV, works out its length in seconds. Ogg clips keep length 0
// here. Nothing is decoded: the clip carries only the absolute path, the name and the length.
std::shared_ptr<AudioClip> LoadAudioClip(ContentPack& pack, const std::string& relFile) {
  std::string bytes;
  if (!ReadFile(pack.AbsPath(relFile), bytes)) {
    pack.Log().Error(relFile, "", "cannot read the sound");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  // "sounds/step.wav" gives the stem "step.wav" and the name "step".
  std::string stem =
      relFile.substr(relFile.rfind('/') == std::string::npos ? 0 : relFile.rfind('/') + 1);
  clip->name = stem.substr(0, stem.rfind('.'));
  clip->path = pack.AbsPath(relFile);
  // Reads four bytes, lowest first: 44 AC 00 00 (hex) is 44100. The casts to uint8_t stop bytes
  // from 0x80 up from being sign-extended where char is signed. The caller makes sure that four
  // bytes are there.
  auto u32 = [&](size_t at) -> uint32_t {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  };
  // The comparison is case-sensitive, and every other extension must hold a WAV file.
  if (relFile.size() > 4 && relFile.compare(relFile.size() - 4, 4, ".ogg") == 0) {
    if (bytes.compare(0, 4, "OggS") != 0) {
      pack.Log().Error(relFile, "", "not an Ogg file");
      return nullptr;
    }
    return clip;  // the backend measures Ogg clips itself
  }
  // The size test comes first because compare throws when its start lies beyond the end of the
  // string.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    pack.Log().Error(relFile, "", "not a WAV file (no RIFF/WAVE header)");
    return nullptr;
  }
  uint32_t byteRate = 0;
  // Set by any fmt chunk that is long enough; the format code in it is not examined.
  bool pcmSeen = false;
  // Walks the chunks after the 12-byte RIFF header. Each has a 4-byte id and a 4-byte size, and
  // the loop needs those 8 bytes present, so `body` never passes the end of the file.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = u32(at + 4);
    size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      byteRate = u32(body + 8);
      pcmSeen = true;
    } else if (id == "data") {
      // Without a byte rate there is no length to compute, and zero would be a division by zero;
      // both end in the error below.
      if (!pcmSeen || byteRate == 0) break;
      // The declared size may exceed what the file holds, so the bytes present set the limit.
      // 88200 bytes at 44100 per second make 2 seconds.
      uint64_t avail = std::min<uint64_t>(size, bytes.size() - body);
      clip->length = static_cast<float>(static_cast<double>(avail) / byteRate);
      return clip;
    }
    // Chunks are padded to an even size, and the size field leaves out the padding: after 5 bytes
    // the next chunk starts 6 further on.
    at = body + size + (size & 1);
  }
  pack.Log().Error(relFile, "", "damaged WAV file: no fmt chunk before the data chunk");
  return nullptr;
}

}  // namespace engine::content
