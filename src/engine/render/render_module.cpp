#include "engine/render/render_module.h"

#include "engine/core/fields.h"
#include "engine/render/animator.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderers.h"
#include "engine/render/text_renderer.h"
#if __has_include("engine/render/tilemap.h")
#include "engine/render/tilemap.h"
#define BP_HAVE_TILEMAP 1
#endif

namespace engine {

void RegisterRenderKinds() {
  RegisterRecord<Material>("Material")
      .Field("name", &Material::name)
      .Field("color", &Material::color)
      .Field("textureOffset", &Material::textureOffset)
      .Field("textureScale", &Material::textureScale);
  RegisterEnum<TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  Register<Renderer>("Renderer")
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("material", &Renderer::material);
  Register<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("tiled", &SpriteRenderer::tiled)
      .Field("size", &SpriteRenderer::size);
  Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("isMain", &Camera::isMain)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearBackground", &Camera::clearBackground)
      .Field("cullingMask", &Camera::cullingMask);
  Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Method("Play", &Animator::Play)
      .Method("SetTrigger", &Animator::SetTrigger);
  Register<LineRenderer>("LineRenderer")
      .Base<Renderer>()
      .Field("points", &LineRenderer::points)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("texture", &LineRenderer::texture)
      .Field("tiled", &LineRenderer::tiled);
  Register<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .Field("sprite", &ParticleSystem::sprite)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("direction", &ParticleSystem::direction)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("seed", &ParticleSystem::seed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Clear", &ParticleSystem::Clear);
  Register<TextRenderer>("TextRenderer")
      .Base<Renderer>()
      .Field("text", &TextRenderer::text)
      .Field("fontSize", &TextRenderer::fontSize)
      .Field("color", &TextRenderer::color)
      .Field("align", &TextRenderer::align)
      .Field("anchor", &TextRenderer::anchor);
#ifdef BP_HAVE_TILEMAP
  RegisterTilemapKind();
#endif
}

void InstallRender(Engine& engine) {
  RegisterRenderKinds();
  engine.AddSystem(Phase::FrameStart, [] { DrawList::Current().Clear(); });
  engine.AddSystem(Phase::AfterRoutines, [&engine] {
    const float dt = engine.Time().deltaTime;
    // A copy: clip events may add or remove animators.
    std::vector<Ref<Animator>> list(Animator::Enabled().begin(), Animator::Enabled().end());
    for (Ref<Animator>& a : list)
      if (Animator* an = a.Get())
        if (an->IsActiveAndEnabled()) an->Advance(dt);
  });
  engine.AddSystem(Phase::Render, [&engine] {
    const float dt = engine.Time().deltaTime, udt = engine.Time().unscaledDeltaTime;
    for (Renderer* r : Renderer::Enabled()) {
      if (&r->Kind() == &KindOf<SpriteRenderer>()) continue;
      if (auto* ps = dynamic_cast<ParticleSystem*>(r))
        if (ps->IsActiveAndEnabled()) ps->Simulate(ps->useUnscaledTime ? udt : dt);
    }
    UpdateVisibility();
  });
}

}  // namespace engine
