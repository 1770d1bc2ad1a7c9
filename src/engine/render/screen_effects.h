// Full-screen effects over the drawn world: a shake (offset and turn of the whole image), an
// earthquake wave that slides the image's rows sideways, and a colour tint laid over it. Effects
// register a function that adds to the frame's effect state; the backend applies the sum when it
// draws the world (the interface is drawn unshaken).
#pragma once

#include <functional>

#include "engine/core/math.h"

namespace engine {

// Rows of the world image slide sideways by amplitude*sin(2*pi*frequency*y + phase), with y the
// row's height from the top as a fraction of the view height.
struct ScreenWave {
  float amplitude = 0;  // fraction of the view height; 0 = off
  float frequency = 1;  // waves per view height
  float phase = 0;      // radians
};

struct ScreenEffectState {
  Vec2 offset;             // screen pixels, added to every world draw
  float angle = 0;         // degrees, the world image turned about the screen centre
                           // (positive: counter-clockwise on the screen)
  Color tint{0, 0, 0, 0};  // laid over the world, blended by its alpha
  ScreenWave wave;         // horizontal rows displaced by amplitude*sin(2*pi*frequency*y + phase)
  // Mixes a tint over the current one (alpha-over).
  void AddTint(Color c);
};

namespace screen_effects {
// Adds an effect evaluated every drawn frame; returns an id for Remove.
int Add(std::function<void(ScreenEffectState&)> fn);
void Remove(int id);
// The sum of every effect for this frame (called by the backend).
ScreenEffectState Evaluate();
// Removes every effect (tests).
void Clear();
}  // namespace screen_effects

}  // namespace engine
