#include <cmath>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

class UiLayoutTest : public UiFixture {};

void ExpectRect(const UiRect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.w, w, 0.01f) << what;
  EXPECT_NEAR(r.h, h, 0.01f) << what;
}

TEST_F(UiLayoutTest, ReferenceResolutionScalesToTheScreen) {
  // A corner button (bottom-right, 20 in from both edges), a title (top centre, 10 down) and a
  // stretched panel with 20-unit margins, on a 1280 × 720 reference.
  auto* corner = engine.CreateObject("Corner", canvasObj)->AddComponent<RectTransform>();
  corner->anchorMin = corner->anchorMax = {1, 0};
  corner->pivot = {1, 0};
  corner->anchoredPosition = {-20, 20};
  corner->sizeDelta = {100, 100};
  auto* title = engine.CreateObject("Title", canvasObj)->AddComponent<RectTransform>();
  title->anchorMin = title->anchorMax = {0.5f, 1};
  title->pivot = {0.5f, 1};
  title->anchoredPosition = {0, -10};
  title->sizeDelta = {200, 50};
  auto* panel = engine.CreateObject("Panel", canvasObj)->AddComponent<RectTransform>();
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->sizeDelta = {-40, -40};

  struct Case {
    int w, h;
    float match;
    float scale;
    UiRect title;  // expected on screen
  } cases[] = {
      {1280, 720, 0, 1, {540, 10, 200, 50}},
      {1280, 720, 1, 1, {540, 10, 200, 50}},
      {2400, 1080, 0, 1.875f, {1012.5f, 18.75f, 375, 93.75f}},
      {2400, 1080, 0.5f, 1.67705f, {1032.295f, 16.771f, 335.41f, 83.853f}},
      {2400, 1080, 1, 1.5f, {1050, 15, 300, 75}},
      {800, 600, 0, 0.625f, {337.5f, 6.25f, 125, 31.25f}},
      {800, 600, 0.5f, 0.72169f, {327.831f, 7.217f, 144.338f, 36.084f}},
      {800, 600, 1, 0.83333f, {316.667f, 8.333f, 166.667f, 41.667f}},
  };
  for (const Case& c : cases) {
    std::string what =
        std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
    Screen::SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.w, c.h), c.scale, 1e-4f) << what;
    ui::UpdateLayout();
    float s = c.scale;
    ExpectRect(corner->ScreenRect(), c.w - 120 * s, c.h - 120 * s, 100 * s, 100 * s,
               "corner " + what);
    ExpectRect(title->ScreenRect(), c.title.x, c.title.y, c.title.w, c.title.h, "title " + what);
    ExpectRect(panel->ScreenRect(), 20 * s, 20 * s, c.w - 40 * s, c.h - 40 * s, "panel " + what);
    EXPECT_NEAR(title->PixelScale().y, s, 1e-4f) << what;
  }
}

TEST_F(UiLayoutTest, NestedRectanglesFollowTheirParentAndItsScale) {
  // A 400 × 200 panel in the centre; a 50 × 50 badge in its top-right corner, 10 inside.
  SceneObject* panelObj = engine.CreateObject("Panel", canvasObj);
  auto* panel = panelObj->AddComponent<RectTransform>();
  panel->sizeDelta = {400, 200};
  SceneObject* badgeObj = engine.CreateObject("Badge", panelObj);
  auto* badge = badgeObj->AddComponent<RectTransform>();
  badge->anchorMin = badge->anchorMax = {1, 1};
  badge->pivot = {1, 1};
  badge->anchoredPosition = {-10, -10};
  badge->sizeDelta = {50, 50};
  // A plain child object without a rectangle fills its parent.
  SceneObject* fillObj = engine.CreateObject("Fill", panelObj);
  auto* fillImage = fillObj->AddComponent<Image>();

  ui::UpdateLayout();
  ExpectRect(panel->ScreenRect(), 440, 260, 400, 200, "panel");
  ExpectRect(badge->Rect(), 780, 400, 50, 50, "badge in canvas units");
  ExpectRect(badge->ScreenRect(), 780, 270, 50, 50, "badge");
  ExpectRect(fillImage->layoutRect_, 440, 260, 400, 200, "fill");

  // Scaling the panel by 2 about its centre pivot doubles the badge's distance and size.
  panelObj->SetLocalScale({2, 2, 1});
  ui::UpdateLayout();
  ExpectRect(panel->ScreenRect(), 240, 160, 800, 400, "scaled panel");
  ExpectRect(badge->ScreenRect(), 920, 180, 100, 100, "scaled badge");
  EXPECT_FLOAT_EQ(badge->PixelScale().x, 2);

  // A horizontally scaled bar (a health bar) shrinks towards its left-edge pivot.
  panel->pivot = {0, 0.5f};
  panelObj->SetLocalScale({0.25f, 1, 1});
  ui::UpdateLayout();
  ExpectRect(panel->ScreenRect(), 640, 260, 100, 200, "bar at a quarter");
}

TEST_F(UiLayoutTest, WorldCanvasFollowsItsObjectOnScreen) {
  auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
  cam->isMain = true;
  cam->Owner()->SetPosition({0, 0, -10});
  SceneObject* boxObj = engine.CreateObject("DialogueBox");
  auto* wc = boxObj->AddComponent<Canvas>();
  wc->renderMode = CanvasRenderMode::WorldSpace;
  auto* rt = boxObj->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 100};
  rt->pivot = {0.5f, 0};
  // 100 canvas units per world unit; the box stands on the point (2, 1).
  boxObj->SetLocalScale({0.01f, 0.01f, 1});
  boxObj->SetPosition({2, 1, 0});
  // 72 pixels per world unit on a 720-pixel screen with an orthographic size of 5.
  ui::UpdateLayout();
  ExpectRect(rt->ScreenRect(), 640 + 72, 360 - 72 - 72, 144, 72, "world box");
  // Turned to face left (a half turn about y), the box is not mirrored.
  boxObj->SetEulerAngles({0, 180, 0});
  ui::UpdateLayout();
  ExpectRect(rt->ScreenRect(), 640 + 72, 360 - 72 - 72, 144, 72, "turned world box");
}

// Each glyph is half the font size wide, a line is the font size tall; greedy word wrap.
TextMetrics HalfWidthGlyphs(const std::string& text, int fontSize, float wrapWidth) {
  float glyph = fontSize * 0.5f;
  TextMetrics m{0, 0, 1};
  float line = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    float word = glyph * static_cast<float>(j - i);
    float needed = line > 0 ? line + glyph + word : word;
    if (wrapWidth > 0 && line > 0 && needed > wrapWidth) {
      m.width = std::max(m.width, line);
      ++m.lines;
      line = word;
    } else {
      line = needed;
    }
    i = j + 1;
  }
  m.width = std::max(m.width, line);
  m.height = static_cast<float>(fontSize * m.lines);
  return m;
}

TEST_F(UiLayoutTest, TextWrapsAtItsRectangleWidth) {
  SetTextMeasure(&HalfWidthGlyphs);
  Screen::SetSize(2560, 1440);  // scale 2: font 20 is drawn at 40 pixels
  SceneObject* o = engine.CreateObject("Label", canvasObj);
  Place(o, 100, 100, 100, 60);
  auto* text = o->AddComponent<Text>();
  text->text = "aaaa bbbb cccc";
  text->fontSize = 20;

  struct Case {
    bool wrap;
    VerticalAlign valign;
    Vec2 size;    // layout units
    float drawY;  // screen top of the text
  } cases[] = {
      // wrapped at 200 px: "aaaa bbbb" (180 px) and "cccc": 90 × 40 units, 80 px tall
      {true, VerticalAlign::Middle, {90, 40}, 1440 - 320 + 20},
      {true, VerticalAlign::Top, {90, 40}, 1440 - 320},
      {true, VerticalAlign::Bottom, {90, 40}, 1440 - 200 - 80},
      // one line of 14 glyphs of 20 px
      {false, VerticalAlign::Middle, {140, 20}, 1440 - 320 + 40},
  };
  for (const Case& c : cases) {
    text->wrap = c.wrap;
    text->verticalAlignment = c.valign;
    DrawList::Current().Clear();
    ui::Draw();
    Vec2 size = text->MeasuredSize();
    EXPECT_FLOAT_EQ(size.x, c.size.x) << c.wrap;
    EXPECT_FLOAT_EQ(size.y, c.size.y) << c.wrap;
    ASSERT_EQ(DrawList::Current().Items().size(), 1u);
    const DrawItem& item = DrawList::Current().Items()[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    EXPECT_EQ(item.fontSize, 40);
    EXPECT_EQ(item.wrap, c.wrap);
    EXPECT_FLOAT_EQ(item.x, 200);
    EXPECT_FLOAT_EQ(item.w, 200);
    EXPECT_FLOAT_EQ(item.y, c.drawY) << static_cast<int>(c.valign);
  }
  SetTextMeasure(nullptr);
}

TEST_F(UiLayoutTest, DrawingHonoursGroupsFillsAndBars) {
  SceneObject* groupObj = engine.CreateObject("Group", canvasObj);
  auto* group = groupObj->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  SceneObject* imgObj = engine.CreateObject("Radial", groupObj);
  Place(imgObj, 0, 0, 100, 100);
  auto* img = imgObj->AddComponent<Image>();
  img->color = {1, 0, 0, 0.8f};
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.25f;
  SceneObject* barObj = engine.CreateObject("Bar", canvasObj);
  Place(barObj, 0, 200, 200, 20);
  auto* bar = barObj->AddComponent<ProgressBar>();
  bar->value = 1.5f;  // clamped
  SceneObject* hBarObj = engine.CreateObject("HBar", canvasObj);
  Place(hBarObj, 0, 300, 200, 20);
  auto* hbar = hBarObj->AddComponent<Image>();
  hbar->fillMethod = FillMethod::Horizontal;
  hbar->fillAmount = 0.3f;

  ui::Draw();
  const auto& items = DrawList::Current().Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);  // 0.8 × the group's 0.5
  EXPECT_FLOAT_EQ(items[1].w, 200);         // bar background
  EXPECT_FLOAT_EQ(items[2].w, 200);         // full bar
  EXPECT_FLOAT_EQ(items[3].w, 60);          // a plain colour cropped to 30 %
  EXPECT_EQ(items[3].fill, FillMethod::None);

  // A fill image follows the bar's value; alpha 0 draws nothing below the group.
  SceneObject* fillObj = engine.CreateObject("Fill", barObj);
  auto* fill = fillObj->AddComponent<Image>();
  bar->fillImage = fill;
  bar->value = 0.75f;
  group->alpha = 0;
  DrawList::Current().Clear();
  ui::Draw();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
  EXPECT_EQ(fill->fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(DrawList::Current().Items().size(), 2u);  // the fill image and the cropped image
}

TEST_F(UiLayoutTest, SlicedImagesKeepTheirCornersAtAnySize) {
  auto sheet = std::make_shared<Sprite>();
  sheet->x = 0;
  sheet->y = 192;
  sheet->w = sheet->h = 64;
  SceneObject* o = engine.CreateObject("Panel", canvasObj);
  RectTransform* rt = Place(o, 0, 0, 400, 200);
  auto* img = o->AddComponent<Image>();
  img->sprite = sheet;
  img->sliceBorder = 8;
  img->slicePixelSize = 2;  // 16 layout units of frame
  ui::Draw();
  auto items = DrawList::Current().Items();
  ASSERT_EQ(items.size(), 9u);
  // Row by row from the top of the screen: the top-left corner, then the stretched centre.
  EXPECT_FLOAT_EQ(items[0].x, 0);
  EXPECT_FLOAT_EQ(items[0].y, 520);
  EXPECT_FLOAT_EQ(items[0].w, 16);
  EXPECT_FLOAT_EQ(items[0].h, 16);
  EXPECT_EQ(items[0].sprite->x, 0);
  EXPECT_EQ(items[0].sprite->y, 192);
  EXPECT_EQ(items[0].sprite->w, 8);
  EXPECT_FLOAT_EQ(items[4].w, 368);
  EXPECT_FLOAT_EQ(items[4].h, 168);
  EXPECT_EQ(items[4].sprite->x, 8);
  EXPECT_EQ(items[4].sprite->y, 200);
  EXPECT_EQ(items[4].sprite->w, 48);
  EXPECT_FLOAT_EQ(items[8].x + items[8].w, 400);
  EXPECT_EQ(items[8].sprite->x + items[8].sprite->w, 64);

  // Too small for two borders: the corners share the rectangle and nothing stretches.
  rt->sizeDelta = {20, 12};
  DrawList::Current().Clear();
  ui::Draw();
  items = DrawList::Current().Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FLOAT_EQ(items[0].w, 10);
  EXPECT_FLOAT_EQ(items[0].h, 6);

  // A border that leaves no centre in the sprite draws it whole.
  img->sliceBorder = 32;
  DrawList::Current().Clear();
  ui::Draw();
  EXPECT_EQ(DrawList::Current().Items().size(), 1u);
}

TEST_F(UiLayoutTest, InactiveCanvasesAndObjectsAreNotDrawn) {
  SceneObject* o = engine.CreateObject("Img", canvasObj);
  Place(o, 0, 0, 10, 10);
  o->AddComponent<Image>();
  ui::Draw();
  EXPECT_EQ(DrawList::Current().Items().size(), 1u);
  DrawList::Current().Clear();
  o->SetActive(false);
  ui::Draw();
  EXPECT_TRUE(DrawList::Current().Items().empty());
  o->SetActive(true);
  canvas->SetEnabled(false);
  ui::Draw();
  EXPECT_TRUE(DrawList::Current().Items().empty());
  canvas->SetEnabled(true);
  engine.Remove(canvasObj);
  ui::Draw();
  EXPECT_TRUE(DrawList::Current().Items().empty());
}

TEST_F(UiLayoutTest, OverlayTextIsPushedAtOnce) {
  ui::DrawText("16.7 ms (60 fps)", Vec2{8, 8}, 20, Color::White());
  ASSERT_EQ(DrawList::Current().Items().size(), 1u);
  const DrawItem& item = DrawList::Current().Items()[0];
  EXPECT_EQ(item.text, "16.7 ms (60 fps)");
  EXPECT_EQ(item.fontSize, 20);
  EXPECT_GT(item.w, 0);
  ui::DrawText("", Vec2{0, 0});
  EXPECT_EQ(DrawList::Current().Items().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
