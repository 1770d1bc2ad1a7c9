/*
 * Opens a window with an SDL renderer and runs its per-frame steps, and offers an offscreen canvas
 * that draws the same scene into a memory image. Open must succeed before Draw or Present is
 * called. A frame then goes through PumpEvents, Draw and Present, with screen captures taken
 * between the last two. Screen size, full screen and sleep settings pass through the shared
 * engine::Screen state, which is compared with the window before each draw. Both classes hand the
 * actual drawing to an SdlDrawer that borrows their renderer.
 */
#include "platform/sdl/sdl_window.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"

namespace platform {

SdlWindow::~SdlWindow() {
  engine::Screen::FollowWindowShape(0, 0);
  // The drawer holds a renderer it doesn't own, so it goes first, then the renderer, then the
  // window that renderer draws to.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoOwned_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// On failure, whatever was already created stays in the members and is released by the destructor.
bool SdlWindow::Open(const WindowOptions& o, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
      if (error) *error = std::string("cannot start video: ") + SDL_GetError();
      return false;
    }
    // Records that video was started here; if the host had already started it, the destructor
    // leaves it running.
    videoOwned_ = true;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  fullScreen_ = o.fullScreen;
  engine::Screen::SetFullScreen(fullScreen_);
  SetRenderHints(nullptr);
  Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!o.software) renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    if (!o.software)
      engine::log::Info(std::string("render: no accelerated renderer (") + SDL_GetError() +
                        "); using the software renderer");
    // The software renderer's picture goes straight to the window: left to itself, SDL would
    // present it through an OpenGL texture, which costs more than drawing the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  // Asks the renderer what it really got, since a vsync request may not be honoured.
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawer_ = std::make_unique<SdlDrawer>(renderer_, o.fontPath);
  engine::log::Info("render: " + drawer_->DriverName() + (vsync_ ? " with vsync" : ""));
  OpenControllers();
  ApplyScreen();
  return true;
}

// If the switch fails, fullScreen_ keeps its old value and is written back to Screen; otherwise
// ApplyScreen would see a mismatch and try again on every frame.
void SdlWindow::SetFullScreen(bool on) {
  if (!window_ || on == fullScreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullScreen_ = on;
  } else {
    engine::log::Warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
  }
  engine::Screen::SetFullScreen(fullScreen_);
}

void SdlWindow::ApplyScreen() {
  if (engine::Screen::FullScreen() != fullScreen_) SetFullScreen(engine::Screen::FullScreen());
  // The picture fills the window: the screen keeps its height and takes the window's shape
  // (SDL scales it in, keeping the aspect, so only rounding can leave a bar under a pixel).
  int outW = 0, outH = 0;
  // On high-DPI displays the output size in pixels can exceed the window size, which serves only
  // as a fallback.
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
    SDL_GetWindowSize(window_, &outW, &outH);
  engine::Screen::FollowWindowShape(outW, outH);
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (w != logicalW_ || h != logicalH_) {
    SDL_RenderSetLogicalSize(renderer_, w, h);
    logicalW_ = w;
    logicalH_ = h;
  }
  const bool awake = engine::Screen::NeverSleep();
  // True when the two disagree: awake wanted while the screen saver is enabled, or the reverse.
  // SDL is called only then.
  if (awake == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
    if (awake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

// Returns false once closing is requested, but still drains the queue. F11 and F12 presses are
// consumed here and don't reach the engine.
bool SdlWindow::PumpEvents(const InputTap& tap) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.sym == SDLK_F11) {
        SetFullScreen(!fullScreen_);
        continue;
      }
      if (e.key.keysym.sym == SDLK_F12) {
        screenshot_ = true;
        continue;
      }
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Key releases may go to another window after focus is lost, so held input is dropped,
          // once per pause even if both events arrive.
          if (!paused_) engine::input::ReleaseAll();
          paused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          paused_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        default:
          break;
      }
      continue;
    }
    FeedSdlEvent(e, window_, renderer_, tap);
  }
  return open;
}

void SdlWindow::Draw(const engine::DrawList& ui) {
  ApplyScreen();
  drawer_->DrawScene(ui);
}

void SdlWindow::Present() {
  SDL_RenderPresent(renderer_);
}

// Reading the request clears it, so one F12 press yields one capture.
bool SdlWindow::TakeScreenshotRequest() {
  const bool r = screenshot_;
  screenshot_ = false;
  return r;
}

// --- SoftwareCanvas ---

SoftwareCanvas::SoftwareCanvas(int width, int height, std::string fontPath)
    : fontPath_(std::move(fontPath)) {
  Resize(width, height);
}

SoftwareCanvas::~SoftwareCanvas() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Resize(int w, int h) {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  // Cleared so that an early return below leaves no pointer to the destroyed renderer.
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    engine::log::Error(std::string("render: cannot create an offscreen image: ") + SDL_GetError());
    return;
  }
  SetRenderHints(nullptr);
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    engine::log::Error(std::string("render: cannot create the software renderer: ") +
                       SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_, fontPath_);
}

void SoftwareCanvas::Draw(const engine::DrawList& ui) {
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  // The image follows the screen size; a change rebuilds the surface, renderer and drawer, losing
  // the drawer's caches.
  if (!surface_ || surface_->w != w || surface_->h != h) Resize(w, h);
  if (drawer_) drawer_->DrawScene(ui);
}

// Returns 0xRRGGBBAA, or 0 outside the image. A stored 0xFF112233 becomes 0x11223300 | 0xFF =
// 0x112233FF. Rows are stepped by pitch because they may be padded beyond four bytes per pixel.
uint32_t SoftwareCanvas::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  uint32_t argb;
  SDL_memcpy(&argb, row + x * 4, 4);
  return (argb << 8) | (argb >> 24);
}

}  // namespace platform
