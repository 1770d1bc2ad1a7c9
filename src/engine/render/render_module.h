// Installs the render module into an engine: registers the drawing and animation kinds for
// content and plugs the animator, particle and visibility passes into the frame.
#pragma once

#include "engine/core/engine.h"

namespace engine {

// Registers SpriteRenderer, Camera, Animator, LineRenderer, ParticleSystem and TextRenderer with
// their content fields (idempotent; call before loading content).
void RegisterRenderKinds();

// Registers the kinds and adds the frame systems (animators after routines, particles and
// visibility in the render phase, the interface list cleared at frame start). Call once per
// engine, before the first frame.
void InstallRender(Engine& engine);

// Whether the coming frames' picture will be drawn (true by default). A headless front end sets
// it false for frames no screenshot takes, and the interface then skips its layout and drawing.
void SetPictureDue(bool due);
bool PictureDue();

}  // namespace engine
