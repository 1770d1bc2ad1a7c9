// Draws a RenderFrame and the interface list with an SDL_Renderer (GPU or software): textures
// uploaded on first use with nearest-neighbour filtering, SDL_ttf text with a texture cache.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_frame.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlWorldImage;

class SdlDrawer {
 public:
  // Draws through `renderer` (not owned). `fontPath` is the TrueType font for text ("" = the
  // first of the usual system fonts found).
  SdlDrawer(SDL_Renderer* renderer, std::string fontPath = "");
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Builds the world frame from the scene, draws it, the effects and `ui` (not presented).
  void DrawScene(const engine::DrawList& ui);
  // Draws a built frame and `ui` at the renderer's current output (not presented).
  void Draw(const engine::RenderFrame& frame, const engine::DrawList& ui);
  // Saves what was drawn (before presenting) as a PNG; false with `error` set on failure.
  bool SavePng(const std::string& path, std::string* error);
  // RGBA pixels of what was drawn (before presenting), top row first.
  bool ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba);
  // Text size with the loaded font (the fixed estimate when no font opened).
  engine::TextMetrics Measure(const std::string& text, int fontSize, float wrapWidth);
  bool HasFont() const { return !fontPath_.empty(); }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The renderer's driver name ("software", "opengl", ...).
  std::string DriverName() const;

 private:
  struct TextKey {
    std::string text;
    int size;
    int wrap;
    int align;
    bool operator==(const TextKey& o) const {
      return size == o.size && wrap == o.wrap && align == o.align && text == o.text;
    }
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
  };
  struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  // One uploaded texture; its index + 1 is the texture's backendSlot. A pruned entry keeps its
  // place (tex null) and goes on freeSlots_, so the slots of the others stay valid.
  struct Upload {
    std::weak_ptr<engine::Texture> texture;
    const engine::Texture* owner = nullptr;  // tells a slot of another drawer from ours
    SDL_Texture* tex = nullptr;
    engine::Rgba8 mod{255, 255, 255, 255};  // the colour and alpha modulation `tex` holds
  };

  SDL_Texture* TextureOf(engine::Texture* t) {
    Upload* u = UploadOf(t);
    return u ? u->tex : nullptr;
  }
  // Our upload of `t` (null when it has none); inline: drawn sprites ask once each.
  Upload* UploadOf(const engine::Texture* t) {
    if (!t || t->backendSlot == 0 || t->backendSlot > uploads_.size()) return nullptr;
    Upload& u = uploads_[t->backendSlot - 1];
    return u.owner == t && u.tex ? &u : nullptr;
  }
  // Sets the texture's colour and alpha modulation, calling SDL only for what changed.
  static void Modulate(Upload& u, engine::Rgba8 c);
  void UploadPending(const engine::RenderFrame& frame);
  void DrawQuad(const engine::DrawCommand& c);
  void DrawQuadRun(const engine::RenderFrame& f, size_t begin, size_t end);
  void DrawPasses(const engine::RenderFrame& f, bool firstCleared, bool textAfter);
  void DrawGeometry(const engine::RenderFrame& f, const engine::DrawCommand& c);
  void DrawText(const std::string& text, const engine::DrawCommand& c);
  void DrawItem(const engine::DrawItem& item);
  void DrawImage(const engine::DrawItem& item);
  TTF_Font* Font(int size);
  const TextTex* Text(const std::string& text, int size, int wrapWidth, int align);
  void DrawText(const std::string& text, int size, float x, float y, float w,
                engine::TextAlign align, bool wrap, engine::Rgba8 color, bool inBox);
  void PruneCaches();

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::unordered_map<int, TTF_Font*> fonts_;
  std::unordered_map<TextKey, TextTex, TextKeyHash> texts_;
  std::vector<Upload> uploads_;
  std::vector<uint32_t> freeSlots_;
  engine::RenderFrame frame_;
  uint64_t drawCount_ = 0;
  int width_ = 1, height_ = 1;  // screen size of the frame being drawn
  bool batchQuads_ = false;
  std::vector<SDL_Vertex> runVerts_;
  std::vector<SDL_Vertex> geometry_;
  std::vector<uint8_t> converted_;
  std::unique_ptr<SdlWorldImage> world_;
  std::vector<int> runIndices_;
  bool ttfOwned_ = false;
};

// The first usable TrueType font among the pack's fonts/ folder and the system DejaVu fonts.
std::string FindFont(const std::string& contentDir);

// Sets a hint that makes SDL pick the nearest-neighbour filter, batching and (optionally) a
// render driver; call before creating a renderer.
void SetRenderHints(const char* driver);

}  // namespace platform
