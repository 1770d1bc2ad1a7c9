// The world image of a frame on an SDL_Renderer: the passes draw into a small texture at the
// art's resolution, which is then scaled onto the screen in two steps — a whole-number nearest
// scale (every art pixel the same size; the earthquake wave slides its rows here) and one
// smooth copy to the exact size, turned and shaken by the frame's effects.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/render_frame.h"

namespace platform {

class SdlWorldImage {
 public:
  explicit SdlWorldImage(SDL_Renderer* renderer);
  ~SdlWorldImage();
  SdlWorldImage(const SdlWorldImage&) = delete;
  SdlWorldImage& operator=(const SdlWorldImage&) = delete;

  // Makes the art-resolution texture the render target, cleared to black; false (nothing
  // changed) when it cannot be made. Call with the frame's target on.
  bool Begin(const engine::WorldTarget& target);
  // Puts the drawn image on the renderer's own output (logical size `screenW` × `screenH`) with
  // the effects' offset, angle and wave. Call after Begin and the passes.
  void Finish(const engine::RenderFrame& frame);

 private:
  // A texture of at least w × h pixels in the output's format (kept while big enough).
  SDL_Texture* Ensure(SDL_Texture*& tex, int& capW, int& capH, int w, int h, bool smooth);
  void ScaleUp(const engine::RenderFrame& f, int n);
  // The scaled image onto the screen, turned by `turn` degrees and shaken.
  void CopyOut(const engine::RenderFrame& f, SDL_Texture* src, int n, float turn);
  void WaveOut(const engine::RenderFrame& f);
  // One row of the wave: copied at once by the software renderer, gathered into `out` for one
  // geometry call by the others (DrawRows).
  void AddRow(std::vector<SDL_Vertex>& out, SDL_Texture* tex, const SDL_Rect& s,
              const SDL_FRect& d);
  void DrawRows(SDL_Texture* tex);

  SDL_Renderer* renderer_;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* art_ = nullptr;
  int artW_ = 0, artH_ = 0;
  SDL_Texture* turned_ = nullptr;  // the art image turned (software renderer)
  int turnedW_ = 0, turnedH_ = 0;
  SDL_Texture* source_ = nullptr;  // the art image the scaled steps read this frame
  SDL_Texture* up_ = nullptr;
  int upW_ = 0, upH_ = 0;
  bool warned_ = false;
  std::vector<SDL_Vertex> rows_;
  bool software_ = false;
  bool oneStep_ = false;  // the art image goes to the screen in one nearest copy
};

// The pixel format textures are best made in for `renderer`: its window's format for the
// software renderer (copies then need no conversion), 32-bit ARGB otherwise.
Uint32 OutputFormat(SDL_Renderer* renderer);

}  // namespace platform
