// The desktop window: SDL video, an accelerated renderer where the machine has one (software
// otherwise), batching, vsync, a picture that fills the window at any shape, F11 full screen, F12
// screenshots, pause on focus loss, and events fed into the engine's input.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_input.h"

namespace platform {

struct WindowOptions {
  std::string title = "Brightpath";
  int width = 1280;  // window size in pixels (the screen's width follows its shape)
  int height = 720;
  bool fullScreen = false;
  bool vsync = true;
  bool software = false;  // force the software renderer
  std::string fontPath;   // "" = first system font found
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its renderer; false with `error` set when no window can open.
  bool Open(const WindowOptions& options, std::string* error);
  // Polls every pending event: input goes to the engine (and `tap`), window events are handled
  // here. Returns false once the window was asked to close.
  bool PumpEvents(const InputTap& tap = {});
  // Applies Screen's size and full-screen request, then draws the scene and the interface.
  void Draw(const engine::DrawList& ui);
  void Present();
  // True while the window has lost the focus (or is minimised): the game does not advance.
  bool Paused() const { return paused_; }
  // True once after F12 was pressed.
  bool TakeScreenshotRequest();
  void SetFullScreen(bool on);
  bool IsFullScreen() const { return fullScreen_; }
  bool VsyncOn() const { return vsync_; }
  SdlDrawer& Drawer() { return *drawer_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  void ApplyScreen();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  bool paused_ = false;
  bool fullScreen_ = false;
  bool vsync_ = false;
  bool screenshot_ = false;
  bool videoOwned_ = false;
  int logicalW_ = 0, logicalH_ = 0;
};

// An offscreen software canvas of the screen size: no window, no video device. Used by the
// headless backend for screenshots and by tests.
class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height, std::string fontPath = "");
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
  bool Ok() const { return renderer_ != nullptr; }
  // Draws the scene and the interface list at the current screen size.
  void Draw(const engine::DrawList& ui);
  SdlDrawer& Drawer() { return *drawer_; }
  // The pixel at (x, y) of the last drawing as 0xRRGGBBAA (top-left origin; 0 outside).
  uint32_t Pixel(int x, int y) const;
  bool SavePng(const std::string& path, std::string* error) {
    return drawer_->SavePng(path, error);
  }

 private:
  void Resize(int w, int h);
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::string fontPath_;
};

}  // namespace platform
