/*
 * Hooks drawing into the engine's frame. The draw list is emptied at frame start, animators
 * advance after routines, and the render phase steps particle systems before visibility is
 * updated. A process-wide flag, separate from any engine, records whether the picture is wanted.
 */
#include "engine/render/render_module.h"

#include "engine/render/animator.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderers.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tilemap.h"

namespace engine {

namespace {
bool pictureDue = true;
}  // namespace

void SetPictureDue(bool due) {
  pictureDue = due;
}

bool PictureDue() {
  return pictureDue;
}

void RegisterRenderKinds() {
  Renderer::Describe();
  SpriteRenderer::Describe();
  Camera::Describe();
  Animator::Describe();
  LineRenderer::Describe();
  ParticleSystem::Describe();
  TextRenderer::Describe();
  TilemapRenderer::Describe();
}

void InstallRender(Engine& engine) {
  RegisterRenderKinds();
  engine.AddSystem(Phase::FrameStart, [] { DrawList::Current().Clear(); });
  engine.AddSystem(Phase::AfterRoutines, [&engine] {
    const float dt = engine.Time().deltaTime;
    // A copy: clip events may add or remove animators (kept, so that it allocates once).
    static std::vector<Ref<Animator>> list;
    list.assign(Animator::Enabled().begin(), Animator::Enabled().end());
    // Looked up and checked again at its turn, since an earlier animator's clip event may have
    // destroyed or disabled this one after the copy was made.
    for (Ref<Animator>& a : list)
      if (Animator* an = a.Get())
        if (an->IsActiveAndEnabled()) an->Advance(dt);
    list.clear();
  });
  engine.AddSystem(Phase::Render, [&engine] {
    const float dt = engine.Time().deltaTime, udt = engine.Time().unscaledDeltaTime;
    // Walks the live list, so Simulate must not enable, disable or destroy renderers.
    for (Renderer* r : Renderer::Enabled()) {
      if (r->RendererType() != Renderer::Type::Particles) continue;
      auto* ps = static_cast<ParticleSystem*>(r);
      if (ps->IsActiveAndEnabled()) ps->Simulate(ps->useUnscaledTime ? udt : dt);
    }
    // Runs last so that visibility sees this frame's particles.
    UpdateVisibility();
  });
}

}  // namespace engine
