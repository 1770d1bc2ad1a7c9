/*
 * Leaves a trail of fading copies of a sprite behind an object. After each wait set by spacing,
 * OnLateUpdate places a ghost at the object's current pose, drops the oldest to keep within
 * trailSize and has Retint spread the alpha over the trail. ghostList runs from oldest to newest;
 * ghosts taken out by RemoveOldest are switched off and kept in spare_, from which AddGhost draws
 * before it creates new objects. OnRemove destroys the ghosts of both lists, since they are
 * separate objects.
 */
#include "game/util/ghost_sprites.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"

namespace game {

void GhostSprites::Describe() {
  engine::Register<GhostSprites>("GhostSprites")
      .Base<engine::Component>()
      .Field("spriteRenderer", &GhostSprites::spriteRenderer)
      .Field("trailSize", &GhostSprites::trailSize)
      .Field("spacing", &GhostSprites::spacing)
      .Field("color", &GhostSprites::color)
      .Field("ghostSpriteSortingOrder", &GhostSprites::ghostSpriteSortingOrder)
      .Field("renderOnMotion", &GhostSprites::renderOnMotion)
      .Field("colorAlphaOverride", &GhostSprites::colorAlphaOverride)
      .Field("alphaFluctuationOverride", &GhostSprites::alphaFluctuationOverride)
      .Field("alphaFluctuationDivisor", &GhostSprites::alphaFluctuationDivisor)
      .Field("allowGhost", &GhostSprites::allowGhost)
      .Method("ClearTrail", &GhostSprites::ClearTrail)
      .Method("KillSwitchEngage", &GhostSprites::KillSwitchEngage);
}

// A copy follows its own object and starts without ghosts of its own.
GhostSprites::GhostSprites(const GhostSprites& o)
    : Component(o),
      spriteRenderer(o.spriteRenderer),
      trailSize(o.trailSize),
      spacing(o.spacing),
      color(o.color),
      ghostMaterial(o.ghostMaterial),
      ghostSpriteSortingOrder(o.ghostSpriteSortingOrder),
      renderOnMotion(o.renderOnMotion),
      colorAlphaOverride(o.colorAlphaOverride),
      alphaFluctuationOverride(o.alphaFluctuationOverride),
      alphaFluctuationDivisor(o.alphaFluctuationDivisor),
      allowGhost(o.allowGhost),
      killSwitch(o.killSwitch) {}

void GhostSprites::OnStart() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  ghostList.reserve(static_cast<size_t>(std::max(trailSize, 0)));
}

// The sprite may belong to another object than this component, and the trail then follows the
// sprite's.
engine::SceneObject* GhostSprites::Followed() const {
  const engine::SpriteRenderer* r = spriteRenderer.Get();
  return r ? r->Owner() : Owner();
}

void GhostSprites::RemoveOldest() {
  if (ghostList.empty()) return;
  if (engine::SceneObject* g = ghostList.front().Get()) {
    g->SetActive(false);
    spare_.push_back(ghostList.front());
  }
  ghostList.erase(ghostList.begin());
}

void GhostSprites::ClearTrail() {
  while (!ghostList.empty()) RemoveOldest();
}

void GhostSprites::KillSwitchEngage() {
  ClearTrail();
  killSwitch = true;
}

void GhostSprites::AddGhost(const engine::SpriteRenderer& from, engine::SceneObject& followed) {
  engine::SceneObject* g = nullptr;
  // Spare handles whose object has since been removed give null and are thrown away until a live
  // one turns up.
  while (!g && !spare_.empty()) {
    g = spare_.back().Get();
    spare_.pop_back();
  }
  engine::SpriteRenderer* sr = nullptr;
  if (g) {
    sr = g->GetComponent<engine::SpriteRenderer>();
    g->SetActive(true);
  } else {
    g = engine::Engine::Get().CreateObject(followed.Name());
    sr = g->AddComponent<engine::SpriteRenderer>();
  }
  g->SetPositionAndRotation(followed.Position(), followed.Rotation());
  // World scale goes into the local scale, so scaling that the followed object gets from its
  // parents shows on the ghost too.
  g->SetLocalScale(followed.LossyScale());
  sr->sprite = from.sprite;
  sr->flipX = from.flipX;
  sr->sortingLayer = from.sortingLayer;
  sr->sortingOrder = ghostSpriteSortingOrder;
  // Materials are used in turn: three of them give 0, 1, 2, 0 and so on. The list must not be
  // empty, or the remainder divides by zero; OnLateUpdate checks this before it calls.
  sr->material = ghostMaterial[materialTurn_++ % ghostMaterial.size()];
  ghostList.emplace_back(g);
}

void GhostSprites::Retint() {
  const int n = static_cast<int>(ghostList.size());
  if (n == 0) return;
  const float top = color.a / 255.0f;
  // Without the override the alpha falls evenly: a colour alpha of 255 and 4 ghosts give 1, 0.75,
  // 0.5 and 0.25 from newest to oldest. With it the step is fixed, so an override of 51 and a
  // divisor of 1 take off 0.2 per ghost, and the clamp holds old ghosts at 0.
  const float step = colorAlphaOverride && alphaFluctuationDivisor != 0
                         ? alphaFluctuationOverride / alphaFluctuationDivisor / 255.0f
                         : top / n;
  float a = top;
  for (int i = n - 1; i >= 0; --i) {
    if (engine::SceneObject* g = ghostList[i].Get())
      if (auto* sr = g->GetComponent<engine::SpriteRenderer>())
        sr->color = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                     std::clamp(a, 0.0f, 1.0f)};
    a -= step;
  }
}

void GhostSprites::OnLateUpdate() {
  if (!allowGhost) {
    ClearTrail();
    return;
  }
  if (killSwitch) return;
  const engine::SpriteRenderer* from = spriteRenderer.Get();
  if (ghostMaterial.empty() && from) ghostMaterial.push_back(from->material);
  // Ghosts removed from outside drop out of the list.
  std::erase_if(ghostList, [](const engine::ObjectRef& r) { return !r.Get(); });
  while (static_cast<int>(ghostList.size()) > std::max(trailSize, 0)) RemoveOldest();
  engine::SceneObject* followed = Followed();
  const engine::Camera* cam = engine::Camera::Main();
  if (followed && cam) zAnchor = followed->Position().z > cam->Owner()->Position().z ? -1 : 1;
  // A spacing of 2 skips two late updates and takes its turn on the third.
  if (spacingCounter < spacing) {
    ++spacingCounter;
    return;
  }
  spacingCounter = 0;
  if (trailSize <= 0 || !followed) return;
  if (static_cast<int>(ghostList.size()) >= trailSize) RemoveOldest();
  const engine::Rigidbody* body = followed->GetComponent<engine::Rigidbody>();
  // Below a speed of about 0.00001 the object counts as still: no ghost is added, and the trail
  // shortens turn by turn until it is gone.
  if (renderOnMotion && body && body->Velocity().SqrLength() < 1e-10f) {
    RemoveOldest();
  } else if (from && !ghostMaterial.empty()) {
    AddGhost(*from, *followed);
  }
  Retint();
}

void GhostSprites::OnRemove() {
  for (auto* list : {&ghostList, &spare_})
    for (engine::ObjectRef& r : *list)
      if (engine::SceneObject* g = r.Get()) engine::Remove(g);
  ghostList.clear();
  spare_.clear();
  ghostMaterial.clear();
}

}  // namespace game
