/*
 * Flattens the active canvases into one list of nodes in draw order, with their screen rects and
 * inherited group state. BuildLayout picks and sorts the root canvases and makes a map to screen
 * pixels for each; the walker then visits the object tree, parents before children. Results are
 * also stored in the rect transforms and graphics, and tints go back to white, so tinting has to
 * follow the layout. HitButton reads the finished list backwards to find what lies on top.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"

namespace engine::ui::detail {

UiClass ClassOf(const Component& c) {
  // One C++ type per kind record, so the answer of one dynamic_cast holds for the whole kind.
  static std::unordered_map<const KindInfo*, UiClass> cache;
  const KindInfo* k = &c.Kind();
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  UiClass cls = UiClass::None;
  // Image and Text are tested before Graphic, their base, which would otherwise claim them.
  if (dynamic_cast<const RectTransform*>(&c))
    cls = UiClass::Rect;
  else if (dynamic_cast<const CanvasGroup*>(&c))
    cls = UiClass::Group;
  else if (dynamic_cast<const Image*>(&c))
    cls = UiClass::Image;
  else if (dynamic_cast<const Text*>(&c))
    cls = UiClass::Text;
  else if (dynamic_cast<const Graphic*>(&c))
    cls = UiClass::Graphic;
  else if (dynamic_cast<const Button*>(&c))
    cls = UiClass::Button;
  else if (dynamic_cast<const ProgressBar*>(&c))
    cls = UiClass::Bar;
  else if (dynamic_cast<const Canvas*>(&c))
    cls = UiClass::Canvas;
  cache.emplace(k, cls);
  return cls;
}

namespace {
// Layout units of a canvas to screen pixels: screen = origin + ex * x + ey * y.
struct CanvasMap {
  // ex and ey are the screen steps of one layout unit. With scale 2 on a 600 pixel high screen,
  // origin is (0, 600) and ey is (0, -2), so layout point (10, 20) lands at (20, 560).
  Vec2 origin, ex, ey;
  Vec2 operator()(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
};

// Layout units of one object to its canvas: canvas = offset + scale ⊙ p.
struct Frame {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  Vec2 operator()(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct Walker {
  std::vector<UiNode>& out;
  CanvasMap map;

  // Frame, alpha and the two flags are passed by value: what an object changes reaches its
  // descendants but not its siblings.
  void Visit(SceneObject& obj, const UiRect& parentRect, Frame frame, bool isRoot,
             const UiRect& rootRect, int buttonNode, float alpha, bool interactable, bool blocks) {
    RectTransform* rt = nullptr;
    UiNode node;
    node.object = &obj;
    for (const auto& c : obj.Components()) {
      Component* comp = c.get();
      if (comp->IsRemoved()) continue;
      UiClass cls = ClassOf(*comp);
      if (cls == UiClass::Rect) {
        // The rect transform is taken even when disabled; the other components must be enabled.
        // The first of a sort wins.
        if (!rt) rt = static_cast<RectTransform*>(comp);
        continue;
      }
      if (cls == UiClass::None || !comp->Enabled()) continue;
      if (cls == UiClass::Group) {
        auto* g = static_cast<CanvasGroup*>(comp);
        // A group normally narrows what it inherits: 0.5 inside 0.5 gives 0.25. One that ignores
        // its parents starts afresh with its own values.
        if (g->ignoreParentGroups) {
          alpha = g->alpha;
          interactable = g->interactable;
          blocks = g->blocksRaycasts;
        } else {
          alpha *= g->alpha;
          interactable = interactable && g->interactable;
          blocks = blocks && g->blocksRaycasts;
        }
      } else if (cls == UiClass::Image || cls == UiClass::Text || cls == UiClass::Graphic) {
        if (!node.graphic) {
          node.graphic = static_cast<Graphic*>(comp);
          node.graphicClass = cls;
        }
      } else if (cls == UiClass::Button) {
        if (!node.button) node.button = static_cast<Button*>(comp);
      } else if (cls == UiClass::Bar) {
        if (!node.bar) node.bar = static_cast<ProgressBar*>(comp);
      }
    }
    // An object without a rect transform fills its parent's rect. A root canvas takes the rect
    // that BuildLayout made for it.
    UiRect r = isRoot ? rootRect : rt ? rt->Layout(parentRect) : parentRect;
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // The root's own scale is left out here because the canvas map already sets the size of its
    // units.
    if (!isRoot) {
      Vec3 s3 = obj.LocalScale();
      Vec2 s{s3.x, s3.y};
      Vec2 p{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
      // Scales about the pivot, which must stay in place. With pivot point 50 and scale 2 the
      // offset becomes -50, so 50 still maps to 50 and 60 maps to 70. The offset needs the
      // parent's scale, so it is computed before frame.scale changes.
      frame.offset = frame(Vec2{p.x * (1 - s.x), p.y * (1 - s.y)});
      frame.scale = {frame.scale.x * s.x, frame.scale.y * s.y};
    }
    // The flipped y axis or a negative scale can swap the corners, hence the minimum and the
    // absolute sizes.
    Vec2 a = map(frame({r.x, r.y})), b = map(frame({r.x + r.w, r.y + r.h}));
    node.screen = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                   std::fabs(b.y - a.y)};
    node.pixelScale = {std::fabs(frame.scale.x) * map.ex.Length(),
                       std::fabs(frame.scale.y) * map.ey.Length()};
    node.alpha = alpha;
    node.interactable = interactable;
    node.blocks = blocks;
    int index = static_cast<int>(out.size());
    // Children inherit the nearest button above them, so a hit on a button's label counts for the
    // button.
    node.buttonNode = node.button ? index : buttonNode;
    if (rt) {
      rt->rect_ = r;
      rt->screenRect_ = node.screen;
      rt->pixelScale_ = node.pixelScale;
    }
    if (node.graphic) {
      node.graphic->tint_ = Color::White();
      node.graphic->layoutRect_ = r;
      node.graphic->pixelScale_ = node.pixelScale;
    }
    // Pushed before the children, so they draw over their parent and index stays this node's place
    // in the list.
    out.push_back(node);
    for (SceneObject* child : obj.Children())
      if (child->ActiveInHierarchy())
        Visit(*child, r, frame, false, {}, node.buttonNode, alpha, interactable, blocks);
  }
};

// A canvas under another enabled canvas is laid out as part of the outer one; making it a root too
// would list its nodes twice.
bool HasCanvasAncestor(const SceneObject& obj) {
  for (const SceneObject* p = obj.Parent(); p; p = p->Parent())
    for (const auto& c : p->Components())
      if (!c->IsRemoved() && c->Enabled() && ClassOf(*c) == UiClass::Canvas) return true;
  return false;
}
}  // namespace

void BuildLayout(std::vector<UiNode>& out) {
  out.clear();
  auto& list = CanvasList();
  // Drops references to canvases that are gone, so that Get() below can be used without a null
  // test.
  std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*> roots;
  for (auto& ref : list) {
    Canvas* c = ref.Get();
    if (c->IsActiveAndEnabled() && !HasCanvasAncestor(*c->Owner())) roots.push_back(c);
  }
  // World canvases come first and are therefore drawn beneath the screen ones. Within each group a
  // higher sortingOrder lands on top, and ties go by creation order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    bool aw = a->renderMode == CanvasRenderMode::WorldSpace;
    bool bw = b->renderMode == CanvasRenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->Owner()->CreationSeq() < b->Owner()->CreationSeq();
  });

  const float screenW = static_cast<float>(Screen::Width());
  const float screenH = static_cast<float>(Screen::Height());
  for (Canvas* canvas : roots) {
    SceneObject& obj = *canvas->Owner();
    UiRect rootRect;
    CanvasMap map;
    if (canvas->renderMode == CanvasRenderMode::ScreenSpace) {
      float s = canvas->ScaleFactor(Screen::Width(), Screen::Height());
      // The root rect is in layout units: a 1920 pixel wide screen at scale 1.5 is 1280 units
      // wide.
      rootRect = {0, 0, screenW / s, screenH / s};
      map = {{0, screenH}, {s, 0}, {0, -s}};
    } else {
      Camera* cam = Camera::Main();
      // Without a main camera a world canvas yields no nodes, so it is neither drawn nor hit.
      if (!cam) continue;
      const RectTransform* rt = obj.GetComponent<RectTransform>();
      Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
      Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
      // Puts the pivot at the object's position: a width of 100 with pivot 0.5 runs from -50 to
      // 50.
      rootRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
      // Ignore the object's turn so that text never reads mirrored on a character facing left.
      Vec3 pos = obj.Position();
      Vec3 ls = obj.LossyScale();
      Vec2 o = cam->WorldToScreen(pos);
      // Each axis is the projected difference between the position and a point one scaled unit
      // away, which gives the pixels per layout unit.
      map = {o, cam->WorldToScreen(pos + Vec3{std::fabs(ls.x), 0, 0}) - o,
             cam->WorldToScreen(pos + Vec3{0, std::fabs(ls.y), 0}) - o};
    }
    Walker w{out, map};
    w.Visit(obj, rootRect, Frame{}, true, rootRect, -1, 1, true, true);
  }
}

// Returns the index of the button node under the point, or -1. The last node drawn is tested
// first, and the first blocking target ends the search: a panel that belongs to no button gives -1
// and shields the buttons behind it.
int HitButton(const std::vector<UiNode>& nodes, Vec2 p) {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes[i];
    if (!n.blocks) continue;
    // When the node has a graphic, its raycastTarget decides; a button without one is hit on its
    // bare rect.
    bool target = n.graphic ? n.graphic->raycastTarget : n.button != nullptr;
    if (target && n.screen.Contains(p)) return n.buttonNode;
  }
  return -1;
}

}  // namespace engine::ui::detail
