// The UI pass: pointer handling (mouse and every touch against the buttons) at the start of a
// frame and drawing of every canvas into the frame's DrawList, plus immediate overlay text.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/widgets.h"

namespace engine {

class Engine;
class Button;

// Registers the UI kinds and adds the pointer pass (frame start) and the drawing pass (render
// phase, before OnGui) to the engine. Call once per engine, after InstallInput.
void InstallUi(Engine& engine);

namespace ui {
// Presses, releases and clicks buttons from this frame's mouse and touches (input state must
// already be applied for the frame). InstallUi runs it at the frame start.
void ProcessPointers();
// Lays out every canvas and pushes its widgets to DrawList::Current() in screen pixels.
// InstallUi runs it in the render phase.
void Draw();
// Lays out every canvas without drawing (RectTransform::ScreenRect and friends are then current).
void UpdateLayout();
// The button a pointer at this screen point would press (interactable or not), or null.
Button* ButtonAt(Vec2 screenPoint);
// Forgets every pointer hold without events (scene switches, tests).
void ResetPointers();

// Immediate text for overlays: pushes one text item for this frame at a screen rectangle
// (pixels, top-left origin; w aligns and wraps when wrap is set). Call during the frame, e.g.
// from OnGui, which runs after the UI pass and so draws on top of it.
void DrawText(const std::string& text, UiRect screenRect, int fontSize = 24,
              Color color = Color::White(), TextAlign align = TextAlign::Left, bool wrap = false);
// Same at a top-left point, sized to the text.
void DrawText(const std::string& text, Vec2 topLeft, int fontSize = 24,
              Color color = Color::White());
}  // namespace ui

}  // namespace engine
