// The world drawn at the art's own resolution: an image of a few hundred pixels (art pixels per
// world unit, e.g. 16) that the backend scales onto the screen in one copy, turning, shaking and
// waving it there. The plan below is pure arithmetic, made once per frame from the main camera.
#pragma once

#include "engine/core/math.h"
#include "engine/render/screen_effects.h"

namespace engine {

struct WorldTarget {
  int width = 0, height = 0;  // image size in art pixels; 0 = the world is drawn straight on
  float scale = 1;            // screen pixels per art pixel
  Vec2 origin;                // screen position of the image's top-left corner (before effects)
  Vec2 snappedCenter;         // the main camera's centre moved onto the art-pixel grid
  Vec2 gridCenter;            // image position (whole pixels) where snappedCenter lands
  Vec2 anchor;                // image position where the camera's true centre lands
  float pixelsPerUnit = 0;    // art pixels per world unit of the main camera
  bool On() const { return width > 0; }
  // Image position → screen position, before the screen effects.
  Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale, origin.y + p.y * scale}; }
};

// Plans the world image for a camera at `center` (world units) with half height `orthoSize`
// on a `screenW` × `screenH` screen (any aspect: the image's width follows the screen's), big
// enough that the effects' turn, offset and wave never bare the screen's edges. Off (width 0)
// when `artPixelsPerUnit` is 0, when art pixels would be smaller than screen pixels, or for an
// absurd size.
WorldTarget PlanWorldTarget(Vec2 center, float orthoSize, int screenW, int screenH,
                            const ScreenEffectState& effects, float artPixelsPerUnit);

// Art pixels per world unit the world is drawn at before it is scaled onto the screen; 0 (the
// default) draws the world straight at the screen's resolution. Set by the front end from the
// pack's settings; may be called at any time between frames.
void SetWorldPixelsPerUnit(float ppu);
float WorldPixelsPerUnit();

// Sideways displacement in screen pixels of the screen row at `y` (pixels from the top of a
// `screenH` pixel screen) under `wave`.
float WaveShift(const ScreenWave& wave, float y, int screenH);

}  // namespace engine
