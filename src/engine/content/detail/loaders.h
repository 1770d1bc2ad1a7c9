// The per-format loaders behind ContentPack (internal to the content module). Each reports its
// problems to the pack's log against the file it reads.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/content/content_pack.h"
#include "engine/content/sprite_sheet.h"
#include "engine/render/animation_controller.h"
#include "engine/render/animator.h"

namespace engine::content {

// A PNG file of the pack as RGBA8 pixels.
std::shared_ptr<Texture> LoadTexture(ContentPack& pack, const std::string& relFile);
// An Aseprite / TexturePacker array sheet (relFile is the .json).
std::shared_ptr<SpriteSheet> LoadSpriteSheet(ContentPack& pack, const std::string& relFile);
std::shared_ptr<AnimationController> LoadAnimationController(ContentPack& pack,
                                                             const std::string& relFile);
std::shared_ptr<AudioClip> LoadAudioClip(ContentPack& pack, const std::string& relFile);
// Builds a Tiled map (.tmj) under `parent` (or as a new root); null when unusable.
SceneObject* BuildTiledMap(ContentPack& pack, const std::string& relFile, SceneObject* parent,
                           bool asTemplate);
// Checks a Tiled tileset or object template file on its own (content-check).
void CheckTiledFile(ContentPack& pack, const std::string& relFile);

}  // namespace engine::content
