/*
 * Builds a JSON snapshot of the running engine and writes it to a file. BuildStateDump gathers the
 * engine's values first, lets the game's hook fill in its part, then adds sounds, preferences and,
 * on request, the scene objects; WriteStateDump turns the result into text and saves it. Keys set
 * after the hook replace what it stored under the same names.
 */
#include "app/state_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/render/renderers.h"
#include "platform/headless/output_file.h"
#include "platform/headless/recording_audio.h"

namespace app {

namespace {
nlohmann::json Vec(engine::Vec3 v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}
}  // namespace

nlohmann::json BuildStateDump(engine::Engine& engine, const GameModule& game, bool withObjects) {
  using nlohmann::json;
  json d = json::object();
  d["frame"] = engine.Time().frameCount;
  d["time"] = engine.Time().time;
  d["scene"] = engine.Scenes().ActiveName();
  // Set to null first so that these keys exist even when the game gives no hook.
  d["gameState"] = nullptr;
  d["player"] = nullptr;
  d["coins"] = nullptr;
  if (const engine::Camera* cam = engine::Camera::Main())
    d["camera"] = {{"position", Vec(cam->Owner()->Position())},
                   {"orthographicSize", cam->orthographicSize}};
  else
    d["camera"] = nullptr;
  // The game's keys come after the camera so that it can add to that block.
  if (game.fillStateDump) game.fillStateDump(d);
  // Every clip started in the run, in order, when the headless recorder plays them.
  if (const platform::RecordingAudioBackend* rec = platform::CurrentRecorder()) {
    json sounds = json::array();
    for (const platform::PlayedSound& p : rec->Played())
      sounds.push_back({{"clip", p.clip},
                        {"frame", p.frame},
                        {"volume", p.volume},
                        {"pitch", p.pitch},
                        {"loop", p.loop}});
    d["sounds"] = std::move(sounds);
  } else {
    // Null means that there was no recorder, while an empty array means that there was one and it
    // played no clip.
    d["sounds"] = nullptr;
  }
  json prefs = json::object();
  for (const auto& [k, v] : engine.Preferences().All()) prefs[k] = v;
  d["prefs"] = prefs;
  if (withObjects) {
    json objs = json::array();
    for (const engine::SceneObject* o : engine.AllObjects()) {
      if (o->IsTemplate() || o->IsRemoved()) continue;
      json j;
      j["name"] = o->Name();
      // The first component not marked removed gives the object its kind; an object without one
      // gets null.
      const engine::Component* first = nullptr;
      for (const auto& c : o->Components())
        if (!c->IsRemoved()) {
          first = c.get();
          break;
        }
      j["kind"] = first ? json(first->Kind().name) : json(nullptr);
      j["position"] = Vec(o->Position());
      j["active"] = o->ActiveInHierarchy();
      objs.push_back(std::move(j));
    }
    d["objects"] = std::move(objs);
  }
  return d;
}

bool WriteStateDump(engine::Engine& engine, const GameModule& game, bool withObjects,
                    const std::string& path, std::string* error) {
  // Names and preferences may hold bytes that are not valid UTF-8. The replace handler writes
  // U+FFFD for them, where the default one would throw and no dump would be written.
  const std::string text = BuildStateDump(engine, game, withObjects)
                               .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  std::string why;
  if (!platform::WriteFileAtomically(path, text, &why)) {
    if (error) *error = "cannot write the state dump: " + why;
    return false;
  }
  return true;
}

}  // namespace app
