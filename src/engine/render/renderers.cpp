/*
 * Keeps track of which renderers and cameras are enabled, maps between world and screen
 * coordinates, and stores the screen and application settings. Components enter their list in
 * OnEnable and leave it in OnDisable or the destructor; drawing passes then read the lists. The
 * lists are shared by the whole process, while the settings belong to the current engine. Camera
 * conversions read the screen size on each call, so a resize takes effect at once.
 */
#include "engine/render/renderers.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Renderer*>& RendererList() {
  static std::vector<Renderer*> list;
  return list;
}
std::vector<Camera*>& CameraList() {
  static std::vector<Camera*> list;
  return list;
}

// Unordered membership lists with O(1) removal: each member keeps its own slot.
template <class T>
void ListAdd(std::vector<T*>& list, T* item, int& slot) {
  // A slot of -1 means not listed, so enabling twice adds no duplicate.
  if (slot >= 0) return;
  slot = static_cast<int>(list.size());
  list.push_back(item);
}
// Fills the gap with the last item, so order is not kept: removing B from [A, B, C] moves C to
// slot 1 and leaves [A, C]. The slot is reset last because the item removed may itself be the last
// one, and slotOf(last) then writes to the same slot.
template <class T, class SlotOf>
void ListRemove(std::vector<T*>& list, int& slot, SlotOf slotOf) {
  if (slot < 0) return;
  T* last = list.back();
  list[slot] = last;
  slotOf(last) = slot;
  list.pop_back();
  slot = -1;
}

// The screen and application state of one engine.
struct ScreenState {
  int width = 1280;
  int height = 720;
  float windowAspect = 0;  // 0: the width stays as set
  bool fullScreen = false;
  bool neverSleep = false;
};
struct AppState {
  bool quitRequested = false;
  bool imageEffects = true;
};
ScreenState& Scr() {
  return Engine::CurrentService<ScreenState>();
}
AppState& App() {
  return Engine::CurrentService<AppState>();
}
}  // namespace

// --- Renderer ---

Renderer::~Renderer() {
  // The list holds raw pointers, so a renderer must leave it before it dies. After OnDisable the
  // slot is already -1 and this does nothing.
  ListRemove(RendererList(), listIndex_, [](Renderer* r) -> int& { return r->listIndex_; });
}
void Renderer::OnEnable() {
  ListAdd(RendererList(), this, listIndex_);
}
void Renderer::OnDisable() {
  ListRemove(RendererList(), listIndex_, [](Renderer* r) -> int& { return r->listIndex_; });
  // A renderer seen again after re-enabling reports a fresh transition.
  visible_ = false;
}
// This is the live list, not a snapshot: enabling or disabling a renderer changes it under a
// caller that is looping over it.
const std::vector<Renderer*>& Renderer::Enabled() {
  return RendererList();
}

// --- Camera ---

Camera::Camera(const Camera& o)
    : Component(o),
      orthographicSize(o.orthographicSize),
      depth(o.depth),
      isMain(o.isMain),
      backgroundColor(o.backgroundColor),
      clearBackground(o.clearBackground),
      cullingMask(o.cullingMask) {}
Camera::~Camera() {
  ListRemove(CameraList(), listIndex_, [](Camera* c) -> int& { return c->listIndex_; });
}
void Camera::OnEnable() {
  // A copied camera starts unlisted, because the copy constructor leaves listIndex_ at -1, and
  // gets its own slot here.
  ListAdd(CameraList(), this, listIndex_);
}
void Camera::OnDisable() {
  ListRemove(CameraList(), listIndex_, [](Camera* c) -> int& { return c->listIndex_; });
}

void Camera::AllByDepth(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : CameraList())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  const auto before = [](const Camera* a, const Camera* b) {
    // Equal depths fall back to creation order, since swap removal can shuffle the list.
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->Owner()->CreationSeq() < b->Owner()->CreationSeq();
  };
  // A scene has a handful of cameras: an insertion sort keeps equals in list order, like a
  // stable sort, without the buffer a stable sort asks for.
  for (size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    size_t j = i;
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

std::vector<Camera*> Camera::AllByDepth() {
  std::vector<Camera*> cams;
  AllByDepth(cams);
  return cams;
}

Camera* Camera::Main() {
  // Flagged (isMain, or tagged "MainCamera") cameras win over the others; the oldest of a kind.
  Camera* best = nullptr;
  bool bestFlagged = false;
  for (Camera* c : CameraList()) {
    if (!c->IsActiveAndEnabled()) continue;
    const bool flagged = c->isMain || c->Owner()->CompareTag("MainCamera");
    // A flagged camera beats an unflagged one, and age decides between equals. With an unflagged
    // camera created 3rd, then flagged ones created 7th and 5th, best goes 3, 7, 5. Without
    // enabled cameras it stays null.
    if (!best || (flagged && !bestFlagged) ||
        (flagged == bestFlagged && c->Owner()->CreationSeq() < best->Owner()->CreationSeq())) {
      best = c;
      bestFlagged = flagged;
    }
  }
  return best;
}

float Camera::Aspect() const {
  // Height cannot be 0 here, because SetSize refuses anything below 1.
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 c = Owner()->Position();
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Pixels per world unit; the floor on the size avoids dividing by zero. At 1280 x 720 with size
  // 5 this is 72, so with the camera at the origin, world (1, 1) lands on (712, 288). Y is
  // subtracted because screen y grows downwards.
  const float ppu = h / (2 * std::max(orthographicSize, 1e-4f));
  return {w * 0.5f + (world.x - c.x) * ppu, h * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec3 c = Owner()->Position();
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // The inverse of the scale in WorldToScreen, with the same floor, so both must change together.
  const float upp = (2 * std::max(orthographicSize, 1e-4f)) / h;
  return {c.x + (screen.x - w * 0.5f) * upp, c.y - (screen.y - h * 0.5f) * upp, 0};
}

Bounds2 Camera::ViewBounds() const {
  const Vec3 c = Owner()->Position();
  const Vec2 half{HalfWidth(), orthographicSize};
  return {Vec2{c.x, c.y} - half, Vec2{c.x, c.y} + half};
}

// --- Screen and Application ---

int Screen::Width() {
  if (Scr().windowAspect <= 0) return Scr().width;
  // A 1000 x 500 window at height 720 gives a width of 1440. The set width is left alone, and the
  // minimum of 1 covers very narrow windows.
  return std::max(1, static_cast<int>(std::lround(Scr().height * Scr().windowAspect)));
}
int Screen::ReferenceWidth() {
  return Scr().width;
}
void Screen::FollowWindowShape(int windowW, int windowH) {
  // The cast comes before the division, which would otherwise drop the fraction.
  Scr().windowAspect = windowW > 0 && windowH > 0 ? static_cast<float>(windowW) / windowH : 0.0f;
}
int Screen::Height() {
  return Scr().height;
}
void Screen::SetSize(int w, int h) {
  // Rejects the pair as a whole: (0, 900) changes neither value.
  if (w < 1 || h < 1) return;
  Scr().width = w;
  Scr().height = h;
}
void Screen::SetResolution(int w, int h, bool full) {
  SetSize(w, h);
  // Applied even when SetSize has ignored the size.
  Scr().fullScreen = full;
}
bool Screen::FullScreen() {
  return Scr().fullScreen;
}
void Screen::SetFullScreen(bool on) {
  Scr().fullScreen = on;
}
void Screen::SetNeverSleep(bool on) {
  Scr().neverSleep = on;
}
bool Screen::NeverSleep() {
  return Scr().neverSleep;
}

void Application::Quit() {
  // Only raises a flag, which stays up until ResetQuit.
  App().quitRequested = true;
}
bool Application::QuitRequested() {
  return App().quitRequested;
}
void Application::ResetQuit() {
  App().quitRequested = false;
}
bool Application::ImageEffectsSupported() {
  return App().imageEffects;
}
void Application::SetImageEffectsSupported(bool on) {
  App().imageEffects = on;
}

void Renderer::Describe() {
  // Material has no Describe of its own, so it is registered beside the renderer field that uses
  // it.
  RegisterRecord<Material>("Material")
      .Field("name", &Material::name)
      .Field("color", &Material::color)
      .Field("textureOffset", &Material::textureOffset)
      .Field("textureScale", &Material::textureScale);
  Register<Renderer>("Renderer")
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("material", &Renderer::material);
}

void SpriteRenderer::Describe() {
  Register<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("tiled", &SpriteRenderer::tiled)
      .Field("size", &SpriteRenderer::size);
}

void Camera::Describe() {
  // A new camera setting must be added here to load from content, and to the copy constructor to
  // survive copying.
  Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("isMain", &Camera::isMain)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearBackground", &Camera::clearBackground)
      .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
