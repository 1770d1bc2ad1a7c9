// A play world with a character holder over character templates built in code.
#pragma once

#include <string>
#include <vector>

#include "game/ui/characters/character_holder.h"
#include "world.h"

namespace game::testing {

class CharactersWorld : public World {
 protected:
  CharactersWorld() { ICharacterHolder::Instance = nullptr; }

  // A character template: a player of the world's size with this ID and ground speed.
  engine::SceneObject* Character(const std::string& name, int id, float speed = 3,
                                 bool partner = false) {
    engine::SceneObject* t = engine.CreateTemplate(name);
    t->SetTag("Player");
    t->SetLayer(kPlayerLayer);
    t->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
    // Pivot at the feet, as the pack's characters have it.
    auto* box = t->AddComponent<engine::BoxCollider>();
    box->size = {0.8f, 1.4f};
    box->offset = {0, 0.7f};
    t->AddComponent<Controller2D>()->collisionMask = GroundMask();
    auto* p = t->AddComponent<game::Player>();
    p->ID = id;
    p->GroundParameter.moveSpeed = speed;
    p->playerWithPartner = partner;
    // Identities as a pack gives them: fixed per template.
    t->SetInstanceId(1000 + id);
    return t;
  }

  // The run's holder over `characters` (in ID order), made the way a scene file makes it.
  CharacterHolder* Holder(const std::vector<engine::SceneObject*>& characters) {
    engine::SceneObject* t = engine.CreateTemplate("CharacterHolder");
    auto* h = t->AddComponent<CharacterHolder>();
    for (engine::SceneObject* c : characters) h->Characters.emplace_back(c);
    engine::SceneObject* made = engine.Instantiate(*t);
    return made ? made->GetComponent<CharacterHolder>() : nullptr;
  }

  void Store(const std::string& key, int value) { engine.Preferences().SetInt(key, value); }
  int Stored(const std::string& key, int fallback = -1) {
    return engine.Preferences().GetInt(key, fallback);
  }
  void Pick(const engine::SceneObject* character) {
    Store(GlobalValue::ChoosenCharacterInstanceID, character->InstanceId());
  }
};

}  // namespace game::testing
