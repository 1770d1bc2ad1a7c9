// Tiny scenes drawn with the software renderer and checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tilemap.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using DrawOrderTest = RenderFixture;

// Blending may round by one step per channel.
void ExpectNear(uint32_t got, uint32_t expected) {
  for (int shift : {24, 16, 8}) {
    const int g = (got >> shift) & 255, e = (expected >> shift) & 255;
    EXPECT_NEAR(g, e, 1) << std::hex << got << " vs " << expected;
  }
}

// Two overlapping one-unit squares; the one drawn later shows at the shared centre.
struct OrderCase {
  const char* what;
  const char* redLayer;
  int redOrder;
  float redZ;
  const char* blueLayer;
  int blueOrder;
  float blueZ;
  uint32_t expected;
};

TEST_F(DrawOrderTest, SortingLayerThenOrderThenDepth) {
  const OrderCase cases[] = {
      {"later layer wins over a higher order", "Front", 0, 0, "Background", 50, 0, kRed},
      {"later layer wins, reversed", "Background", 9, 0, "Default", 0, 0, kBlue},
      {"same layer: higher order wins", "Default", 2, 0, "Default", 1, 0, kRed},
      {"same layer: negative orders", "Default", -10, 0, "Default", -5, 0, kBlue},
      {"same layer and order: nearer z wins", "Default", 0, -1, "Default", 0, 1, kRed},
      {"unknown layer draws as Default", "NoSuchLayer", 1, 0, "Default", 0, 0, kRed},
  };
  auto red = WholeSprite(StripeTexture(16, 16, {kRed}));
  auto blue = WholeSprite(StripeTexture(16, 16, {kBlue}));
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Creation order must not decide: create them both ways.
    for (int flip = 0; flip < 2; ++flip) {
      SpriteRenderer *r, *b;
      if (flip) {
        b = AddSprite("blue", blue, {0, 0, c.blueZ}, c.blueLayer, c.blueOrder);
        r = AddSprite("red", red, {0, 0, c.redZ}, c.redLayer, c.redOrder);
      } else {
        r = AddSprite("red", red, {0, 0, c.redZ}, c.redLayer, c.redOrder);
        b = AddSprite("blue", blue, {0, 0, c.blueZ}, c.blueLayer, c.blueOrder);
      }
      Draw();
      EXPECT_EQ(At(0, 0), c.expected) << "created " << (flip ? "blue first" : "red first");
      engine.Remove(r->Owner());
      engine.Remove(b->Owner());
    }
  }
}

// The order of one frame is carried to the next only while it still holds: a change between
// two frames must show in the second.
TEST_F(DrawOrderTest, OrderChangedBetweenFramesShowsNextFrame) {
  struct Case {
    const char* what;
    void (*change)(SpriteRenderer& red, SpriteRenderer& blue);
    uint32_t expected;
  };
  const Case cases[] = {
      {"nothing changes", [](SpriteRenderer&, SpriteRenderer&) {}, kBlue},
      {"red's order raised", [](SpriteRenderer& r, SpriteRenderer&) { r.sortingOrder = 5; }, kRed},
      {"blue moved to an earlier layer",
       [](SpriteRenderer&, SpriteRenderer& b) { b.sortingLayer = "Background"; }, kRed},
      {"red moved nearer",
       [](SpriteRenderer& r, SpriteRenderer&) {
         r.Owner()->SetPosition({0, 0, -1});
       },
       kRed},
      {"blue turned off and on again (back at the end of the list)",
       [](SpriteRenderer&, SpriteRenderer& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       },
       kBlue},
  };
  auto red = WholeSprite(StripeTexture(16, 16, {kRed}));
  auto blue = WholeSprite(StripeTexture(16, 16, {kBlue}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* r = AddSprite("red", red, {0, 0, 0}, "Default", 0);
    SpriteRenderer* b = AddSprite("blue", blue, {0, 0, 0}, "Default", 0);
    Draw();
    EXPECT_EQ(At(0, 0), kBlue) << "first frame: the later one on top";
    c.change(*r, *b);
    Draw();
    EXPECT_EQ(At(0, 0), c.expected);
    // A third square arriving on top, then leaving again.
    auto green = WholeSprite(StripeTexture(16, 16, {kGreen}));
    SpriteRenderer* g = AddSprite("green", green, {0, 0, 0}, "Default", 9);
    Draw();
    EXPECT_EQ(At(0, 0), kGreen);
    engine.Remove(g->Owner());
    Draw();
    EXPECT_EQ(At(0, 0), c.expected);
    engine.Remove(r->Owner());
    engine.Remove(b->Owner());
  }
}

TEST_F(DrawOrderTest, SpritePlacementPivotAndBackground) {
  auto s = WholeSprite(StripeTexture(16, 16, {kGreen}));
  s->pivot = {0, 0};  // bottom-left corner at the object's position
  AddSprite("s", s, {1, 1, 0});
  Draw();
  // 18 px per unit: the square covers world x, y in [1, 2].
  EXPECT_EQ(At(1.05f, 1.05f), kGreen);
  EXPECT_EQ(At(1.95f, 1.95f), kGreen);
  EXPECT_EQ(At(0.95f, 1.5f), kBlack);
  EXPECT_EQ(At(1.5f, 2.05f), kBlack);
  EXPECT_EQ(At(-3, -3), kBlack);
}

// Left half red, right half green; each way of mirroring puts green on the left.
TEST_F(DrawOrderTest, FlipsAndMirroringTransforms) {
  auto s = WholeSprite(StripeTexture(16, 16, {kRed, kGreen}));
  struct Case {
    const char* what;
    bool flipX;
    Vec3 scale;
    Vec3 euler;
    uint32_t left, right;
  } cases[] = {
      {"plain", false, {1, 1, 1}, {}, kRed, kGreen},
      {"flipX", true, {1, 1, 1}, {}, kGreen, kRed},
      {"negative x scale", false, {-1, 1, 1}, {}, kGreen, kRed},
      {"half turn about y", false, {1, 1, 1}, {0, 180, 0}, kGreen, kRed},
      {"flipX and negative scale cancel", true, {-1, 1, 1}, {}, kRed, kGreen},
      {"half turn about z", false, {1, 1, 1}, {0, 0, 180}, kGreen, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* r = AddSprite("s", s, {0, 0, 0});
    r->flipX = c.flipX;
    r->Owner()->SetLocalScale(c.scale);
    r->Owner()->SetEulerAngles(c.euler);
    Draw();
    EXPECT_EQ(At(-0.3f, 0), c.left);
    EXPECT_EQ(At(0.3f, 0), c.right);
    engine.Remove(r->Owner());
  }
}

TEST_F(DrawOrderTest, FlipYAndScaleStretch) {
  // Top half red, bottom half blue: a texture of horizontal stripes.
  auto t = StripeTexture(16, 16, {kRed});
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      t->pixels[(y * 16 + x) * 4 + 0] = 0, t->pixels[(y * 16 + x) * 4 + 2] = 255;
  auto s = WholeSprite(t);
  SpriteRenderer* r = AddSprite("s", s, {0, 0, 0});
  Draw();
  EXPECT_EQ(At(0, 0.3f), kRed);
  EXPECT_EQ(At(0, -0.3f), kBlue);
  r->flipY = true;
  r->Owner()->SetLocalScale({3, 2, 1});
  Draw();
  EXPECT_EQ(At(0, 0.7f), kBlue);
  EXPECT_EQ(At(0, -0.7f), kRed);
  EXPECT_EQ(At(1.4f, 0.5f), kBlue);  // three units wide
  EXPECT_EQ(At(1.6f, 0.5f), kBlack);
}

TEST_F(DrawOrderTest, ColourTintTimesMaterialColourAndAlpha) {
  auto white = WholeSprite(StripeTexture(16, 16, {kWhite}));
  struct Case {
    Color colour, material;
    uint32_t expected;
  } cases[] = {
      {{1, 0, 0, 1}, {1, 1, 1, 1}, kRed},          {{1, 1, 1, 1}, {0, 0, 1, 1}, kBlue},
      {{1, 1, 0, 1}, {0, 1, 1, 1}, kGreen},         // the product, not either one
      {{1, 1, 1, 0}, {1, 1, 1, 1}, kBlack},         // fully transparent
      {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, 0x808080FF},  // half over black
  };
  for (const Case& c : cases) {
    SpriteRenderer* r = AddSprite("s", white, {0, 0, 0});
    r->color = c.colour;
    r->material.color = c.material;
    Draw();
    ExpectNear(At(0, 0), c.expected);
    engine.Remove(r->Owner());
  }
}

// Sprites and an interface image sharing one texture, each with its own tint, over two frames
// whose tints trade places: every copy shows its own tint, none the one drawn before it.
TEST_F(DrawOrderTest, TintsOnASharedTextureStayWithTheirSprite) {
  auto white = WholeSprite(StripeTexture(16, 16, {kWhite}));
  SpriteRenderer* a = AddSprite("a", white, {-3, 0, 0}, "Default", 0);
  SpriteRenderer* b = AddSprite("b", white, {0, 0, 0}, "Default", 1);
  SpriteRenderer* c = AddSprite("c", white, {3, 0, 0}, "Default", 2);
  struct Frame {
    Color a, b, c, hud;
    uint32_t atA, atB, atC, atHud;
  } frames[] = {
      {{1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 0.5f}, {0, 1, 0, 1}, kRed, kWhite, 0x808080FF, kGreen},
      {{1, 1, 1, 1},
       {1, 1, 1, 0.5f},
       {0, 0, 1, 1},
       {1, 1, 1, 1},
       kWhite,
       0x808080FF,
       kBlue,
       kWhite},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}, kWhite, kWhite, kWhite, kGreen},
  };
  for (const Frame& f : frames) {
    a->color = f.a;
    b->color = f.b;
    c->color = f.c;
    engine.Frame(1 / 60.0);
    DrawItem hud;
    hud.kind = DrawItem::Kind::Image;
    hud.x = 10, hud.y = 10, hud.w = 20, hud.h = 20;
    hud.sprite = white;
    hud.color = f.hud;
    DrawList::Current().Push(hud);
    canvas.Draw(DrawList::Current());
    ExpectNear(At(-3, 0), f.atA);
    ExpectNear(At(0, 0), f.atB);
    ExpectNear(At(3, 0), f.atC);
    ExpectNear(canvas.Pixel(20, 20), f.atHud);
  }
}

TEST_F(DrawOrderTest, TextureOffsetScrollsTiledBackground) {
  auto s = WholeSprite(StripeTexture(16, 16, {kRed, kGreen}));
  SpriteRenderer* r = AddSprite("bg", s, {0, 0, 0});
  r->tiled = true;
  r->size = {4, 1};  // four repeats: red green red green ... across x in [-2, 2]
  Draw();
  EXPECT_EQ(At(-1.75f, 0), kRed);
  EXPECT_EQ(At(-1.25f, 0), kGreen);
  EXPECT_EQ(At(1.75f, 0), kGreen);
  EXPECT_EQ(At(2.2f, 0), kBlack);         // the area ends at its size
  r->material.textureOffset = {0.5f, 0};  // half a tile: the pattern moves left by half
  Draw();
  EXPECT_EQ(At(-1.75f, 0), kGreen);
  EXPECT_EQ(At(-1.25f, 0), kRed);
  r->material.textureOffset = {-0.5f, 0};  // negative offsets wrap the same way
  Draw();
  EXPECT_EQ(At(-1.75f, 0), kGreen);
  EXPECT_EQ(At(1.75f, 0), kRed);
}

TEST_F(DrawOrderTest, TilemapDrawsCellsWithFlipsAndItsColour) {
  auto t = StripeTexture(32, 16, {kRed, kGreen, kBlue, kWhite});
  auto tileA = std::make_shared<Sprite>();  // left half red, right half green
  tileA->texture = t;
  tileA->w = 16, tileA->h = 16;
  auto tileB = std::make_shared<Sprite>();  // blue | white
  tileB->texture = t;
  tileB->x = 16, tileB->w = 16, tileB->h = 16;
  SceneObject* o = engine.CreateObject("map");
  auto* tm = o->AddComponent<TilemapRenderer>();
  tm->tileSprites = {tileA, tileB};
  tm->Resize(40, 3);
  tm->origin = {-20, -1.5f};
  tm->SetCell(20, 1, 0);              // world x in [0, 1], y in [-0.5, 0.5]
  tm->SetCell(21, 1, 1);              // [1, 2]
  tm->SetCell(19, 1, 0, kTileFlipX);  // [-1, 0], mirrored
  tm->SetCell(39, 2, 1);              // far right, outside the view
  Draw();
  EXPECT_EQ(At(0.25f, 0), kRed);
  EXPECT_EQ(At(0.75f, 0), kGreen);
  EXPECT_EQ(At(1.25f, 0), kBlue);
  EXPECT_EQ(At(1.75f, 0), kWhite);
  EXPECT_EQ(At(-0.75f, 0), kGreen);
  EXPECT_EQ(At(-0.25f, 0), kRed);
  EXPECT_EQ(At(2.5f, 0), kBlack);  // empty cell
  tm->color = {0, 0, 0, 1};
  Draw();
  EXPECT_EQ(At(0.25f, 0), kBlack);
}

TEST_F(DrawOrderTest, TilemapDrawsOnlyVisibleChunks) {
  auto s = WholeSprite(StripeTexture(16, 16, {kGreen}));
  SceneObject* o = engine.CreateObject("map");
  auto* tm = o->AddComponent<TilemapRenderer>();
  tm->tileSprites = {s};
  tm->Resize(512, 512);
  tm->origin = {-256, -256};
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) tm->SetCell(x, y, 0);
  engine.Frame(1 / 60.0);
  RenderFrame f;
  BuildRenderFrame(f);
  // About 18 × 10 cells in view (plus the partial border), not 262,144.
  EXPECT_LT(f.commands.size(), 400u);
  EXPECT_GT(f.commands.size(), 150u);
}

TEST_F(DrawOrderTest, WorldTextDrawsItsColourOnlyNearItsAnchor) {
  SceneObject* o = engine.CreateObject("label");
  auto* t = o->AddComponent<TextRenderer>();
  t->text = "HELLO";
  t->fontSize = 48;
  t->color = {0, 1, 0, 1};
  Draw();
  int inside = 0, outside = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint32_t p = canvas.Pixel(x, y);
      if (((p >> 16) & 255) < 128) continue;  // green channel lit
      if (std::abs(x - 160) < 80 && std::abs(y - 90) < 30)
        ++inside;
      else
        ++outside;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(DrawOrderTest, LinesParticlesAndInterfaceItems) {
  SceneObject* lo = engine.CreateObject("line");
  auto* line = lo->AddComponent<LineRenderer>();
  line->points = {{-4, 2, 0}, {4, 2, 0}};
  line->SetWidth(0.5f);
  line->startColor = line->endColor = {1, 0, 0, 1};
  SceneObject* po = engine.CreateObject("sparks");
  po->SetPosition({3, -2, 0});
  auto* ps = po->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->startLifetime = 10;
  ps->startColor = ps->endColor = {0, 0, 1, 1};
  ps->Emit(1);
  DrawItem panel;
  panel.x = 0, panel.y = 170, panel.w = 320, panel.h = 10;
  panel.color = {0, 1, 0, 1};
  engine.Frame(1 / 60.0);
  DrawList::Current().Push(panel);
  canvas.Draw(DrawList::Current());
  EXPECT_EQ(At(0, 2), kRed);
  EXPECT_EQ(At(0, 2.4f), kBlack);
  EXPECT_EQ(At(3, -2), kBlue);
  EXPECT_EQ(canvas.Pixel(5, 175), kGreen);  // interface drawn over the world
  ps->Stop(true);
  line->SetPositionCount(1);  // a single point draws nothing
  Draw();
  EXPECT_EQ(At(0, 2), kBlack);
  EXPECT_EQ(At(3, -2), kBlack);
}

TEST_F(DrawOrderTest, TexturedLineRepeatsWhenTiled) {
  // A 16 × 16 texture, red then green: tiled on a line half a unit wide it repeats every half
  // unit (its aspect × the width).
  auto tex = WholeSprite(StripeTexture(16, 16, {kRed, kGreen}));
  SceneObject* lo = engine.CreateObject("rope");
  auto* line = lo->AddComponent<LineRenderer>();
  line->points = {{-2, 0, 0}, {2, 0, 0}};
  line->SetWidth(0.5f);
  line->texture = tex;
  line->tiled = true;
  Draw();
  EXPECT_EQ(At(-1.875f, 0), kRed);
  EXPECT_EQ(At(-1.625f, 0), kGreen);
  EXPECT_EQ(At(0.125f, 0), kRed);
  EXPECT_EQ(At(0.375f, 0), kGreen);
  line->tiled = false;  // stretched once over the segment
  Draw();
  EXPECT_EQ(At(-1, 0), kRed);
  EXPECT_EQ(At(1, 0), kGreen);
}

// Interface images with fill methods: which quarter of a 40 × 40 image at (100, 60) shows.
TEST_F(DrawOrderTest, InterfaceImageFills) {
  auto white = WholeSprite(StripeTexture(16, 16, {kWhite}));
  struct Case {
    const char* what;
    FillMethod fill;
    float amount;
    bool fromEnd;
    bool topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"whole", FillMethod::None, 0.3f, false, true, true, true, true},
      {"horizontal half", FillMethod::Horizontal, 0.5f, false, true, false, true, false},
      {"horizontal from the right", FillMethod::Horizontal, 0.5f, true, false, true, false, true},
      {"vertical grows from the bottom", FillMethod::Vertical, 0.5f, false, false, false, true,
       true},
      {"radial quarter, clockwise from the top", FillMethod::Radial360, 0.25f, false, false, true,
       false, false},
      {"radial quarter, counter-clockwise", FillMethod::Radial360, 0.25f, true, true, false, false,
       false},
      {"empty", FillMethod::Horizontal, 0, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.Frame(1 / 60.0);
    DrawItem img;
    img.kind = DrawItem::Kind::Image;
    img.x = 100, img.y = 60, img.w = 40, img.h = 40;
    img.sprite = white;
    img.fill = c.fill;
    img.fillAmount = c.amount;
    img.fillFromEnd = c.fromEnd;
    DrawList::Current().Push(img);
    canvas.Draw(DrawList::Current());
    EXPECT_EQ(canvas.Pixel(108, 68) == kWhite, c.topLeft);
    EXPECT_EQ(canvas.Pixel(132, 68) == kWhite, c.topRight);
    EXPECT_EQ(canvas.Pixel(108, 92) == kWhite, c.bottomLeft);
    EXPECT_EQ(canvas.Pixel(132, 92) == kWhite, c.bottomRight);
  }
}

TEST_F(DrawOrderTest, ScreenEffectShakesTheWorldAndTintsIt) {
  auto s = WholeSprite(StripeTexture(16, 16, {kWhite}));
  s->pivot = {0, 0};
  AddSprite("s", s, {0, 0, 0});
  DrawItem hud;
  hud.x = 0, hud.y = 0, hud.w = 10, hud.h = 10;
  hud.color = {0, 1, 0, 1};
  const int id = screen_effects::Add([](ScreenEffectState& e) {
    e.offset = {18, 0};  // one unit to the right
    e.AddTint({1, 0, 0, 0.5f});
  });
  engine.Frame(1 / 60.0);
  DrawList::Current().Push(hud);
  canvas.Draw(DrawList::Current());
  ExpectNear(At(0.5f, 0.5f), 0x800000FF);  // black under a half red tint
  ExpectNear(At(1.5f, 0.5f), 0xFF8080FF);  // the shaken white square, tinted
  EXPECT_EQ(canvas.Pixel(5, 5), kGreen);   // the interface is neither shaken nor tinted
  screen_effects::Remove(id);
  Draw();
  EXPECT_EQ(At(0.5f, 0.5f), kWhite);
}

TEST_F(DrawOrderTest, ExtraCameraDrawsByDepthWithItsOwnMask) {
  // A background camera (depth -1) draws only layer 3 objects; the main camera draws over it
  // without clearing and skips layer 3.
  SceneObject* bgCamObj = engine.CreateObject("BgCamera");
  bgCamObj->SetPosition({5, 0, -10});
  auto* bgCam = bgCamObj->AddComponent<Camera>();
  bgCam->depth = -1;
  bgCam->cullingMask = LayerMask::Bit(3);
  bgCam->backgroundColor = {0, 0, 1, 1};
  cam->clearBackground = false;
  cam->cullingMask = ~LayerMask::Bit(3);
  auto red = WholeSprite(StripeTexture(16, 16, {kRed}));
  SpriteRenderer* far = AddSprite("far", red, {5, 0, 0});
  far->Owner()->SetLayer(3);
  auto green = WholeSprite(StripeTexture(16, 16, {kGreen}));
  AddSprite("near", green, {2, 0, 0});
  Draw();
  EXPECT_EQ(At(0, 0), kRed);    // the background camera sees x = 5 at the centre
  EXPECT_EQ(At(2, 0), kGreen);  // the main camera
  EXPECT_EQ(At(-3, 3), kBlue);  // the background camera's clear colour stays
  EXPECT_EQ(Camera::Main(), cam);
  bgCam->depth = 1;  // now it draws last and clears over everything
  Draw();
  EXPECT_EQ(At(2, 0), kBlue);
}

TEST_F(DrawOrderTest, WorldScreenConversionFollowsTheCamera) {
  camObj->SetPosition({10, 4, -10});
  cam->orthographicSize = 2.5f;  // 36 px per unit on 180 px
  const Vec2 p = cam->WorldToScreen({11, 5, 0});
  EXPECT_FLOAT_EQ(p.x, 160 + 36);
  EXPECT_FLOAT_EQ(p.y, 90 - 36);
  const Vec3 w = cam->ScreenToWorld({0, 180});
  EXPECT_FLOAT_EQ(w.x, 10 - 160.0f / 36);
  EXPECT_FLOAT_EQ(w.y, 4 - 2.5f);
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 2.5f * 320 / 180);
}

// Broken data draws nothing (or something) but never crashes or hangs.
TEST_F(DrawOrderTest, BrokenRenderDataIsHarmless) {
  auto good = WholeSprite(StripeTexture(16, 16, {kRed}));
  auto noPixels = WholeSprite(std::make_shared<Texture>());
  noPixels->w = noPixels->h = 16;
  auto outside = WholeSprite(StripeTexture(16, 16, {kRed}));
  outside->x = 1000;
  auto zeroSize = WholeSprite(StripeTexture(16, 16, {kRed}));
  zeroSize->w = 0;
  auto noPpu = WholeSprite(StripeTexture(16, 16, {kRed}));
  noPpu->pixelsPerUnit = 0;
  AddSprite("no pixels", noPixels, {0, 0, 0});
  AddSprite("outside", outside, {0, 0, 0});
  AddSprite("zero", zeroSize, {0, 0, 0});
  AddSprite("no ppu", noPpu, {0, 0, 0});
  AddSprite("nan", good, {std::nanf(""), 0, 0});
  AddSprite("inf", good, {0, INFINITY, 0});
  SpriteRenderer* fine = AddSprite("fine scale", good, {0, 0, 0});
  fine->tiled = true;
  fine->size = {1e6f, 1e6f};
  fine->material.textureScale = {1e5f, 1e5f};
  SpriteRenderer* nullSprite = AddSprite("null", nullptr, {0, 0, 0});
  (void)nullSprite;
  SceneObject* lo = engine.CreateObject("line");
  auto* line = lo->AddComponent<LineRenderer>();
  line->points = {{0, 0, 0}, {0, 0, 0}, {1e30f, 0, 0}};
  auto* ps = engine.CreateObject("p")->AddComponent<ParticleSystem>();
  ps->maxParticles = 1 << 30;
  ps->rateOverTime = 1e12f;
  Draw();
  EXPECT_LE(ps->Particles().size(), 100000u);
  ps->Stop(true);
  for (float size : {0.0f, -1.0f, 1e-30f}) {
    cam->orthographicSize = size;
    Draw();
    (void)cam->WorldToScreen({1, 1, 0});
    (void)cam->ScreenToWorld({1, 1});
  }
}

TEST_F(DrawOrderTest, ExtremeZoomStillShowsTheTexelUnderTheCamera) {
  auto s = WholeSprite(StripeTexture(16, 16, {kRed, kGreen}));
  AddSprite("s", s, {0, 0, 0});
  camObj->SetPosition({0.25f, 0, -10});  // over the green half
  cam->orthographicSize = 1e-4f;         // one texel is far bigger than the screen
  Draw();
  EXPECT_EQ(canvas.Pixel(160, 90), kGreen);
  camObj->SetPosition({-0.25f, 0, -10});
  cam->orthographicSize = 0.01f;
  Draw();
  EXPECT_EQ(canvas.Pixel(160, 90), kRed);
}

// --- visibility ---

struct InvisibleCounter : Component {
  int count = 0;
  void OnBecameInvisible() override { ++count; }
};

TEST_F(DrawOrderTest, BecameInvisibleOnlyOnTheVisibleToInvisibleTransition) {
  auto s = WholeSprite(StripeTexture(16, 16, {kRed}));
  SpriteRenderer* r = AddSprite("bullet", s, {20, 0, 0});  // outside the view
  auto* counter = r->Owner()->AddComponent<InvisibleCounter>();
  engine.StepFrames(3);
  EXPECT_EQ(counter->count, 0);  // never seen: nothing to report
  EXPECT_FALSE(r->IsVisible());
  r->Owner()->SetPosition({0, 0, 0});
  engine.StepFrames(2);
  EXPECT_TRUE(r->IsVisible());
  r->Owner()->SetPosition({20, 0, 0});
  engine.StepFrames(3);
  EXPECT_EQ(counter->count, 1);
  // Another camera that sees it keeps it visible.
  SceneObject* c2 = engine.CreateObject("cam2");
  c2->SetPosition({20, 0, -10});
  c2->AddComponent<Camera>();
  engine.StepFrames(2);
  EXPECT_TRUE(r->IsVisible());
  c2->SetActive(false);
  engine.StepFrames(1);
  EXPECT_EQ(counter->count, 2);
}

TEST_F(DrawOrderTest, InvisibleHookMayRemoveItsObject) {
  auto s = WholeSprite(StripeTexture(16, 16, {kRed}));
  struct Remover : Component {
    void OnBecameInvisible() override { Engine::Get().Remove(Owner()); }
  };
  std::vector<SceneObject*> objs;
  for (int i = 0; i < 5; ++i) {
    SpriteRenderer* r = AddSprite("b", s, {static_cast<float>(i) * 0.1f, 0, 0});
    r->Owner()->AddComponent<Remover>();
    objs.push_back(r->Owner());
  }
  engine.Frame(1 / 60.0);
  for (auto* o : objs) o->SetPosition({50, 0, 0});
  engine.StepFrames(2);
  for (auto* o : objs) (void)o;
  EXPECT_TRUE(Renderer::Enabled().empty());
}

// A sprite just right of the view comes into view through any of the things its box is made
// of, also while nothing else about it changes between frames.
TEST_F(DrawOrderTest, VisibilityFollowsEveryChangeOfASpritesBox) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& parent, SpriteRenderer& r)> change;
  };
  const Case cases[] = {
      {"parent moved",
       [](SceneObject& p, SpriteRenderer&) {
         p.SetPosition({-1, 0, 0});
       }},
      {"own scale",
       [](SceneObject&, SpriteRenderer& r) {
         r.Owner()->SetLocalScale({3, 3, 1});
       }},
      {"another sprite",
       [](SceneObject&, SpriteRenderer& r) {
         r.sprite = WholeSprite(StripeTexture(64, 64, {kRed}));
       }},
      {"sprite width", [](SceneObject&, SpriteRenderer& r) { r.sprite->w = 64; }},
      {"sprite pivot",
       [](SceneObject&, SpriteRenderer& r) {
         r.sprite->pivot = {0, 0};
       }},
      {"pixels per unit", [](SceneObject&, SpriteRenderer& r) { r.sprite->pixelsPerUnit = 4; }},
      {"tiled size",
       [](SceneObject&, SpriteRenderer& r) {
         r.tiled = true;
         r.size = {6, 6};
       }},
  };
  for (const Case& c : cases) {
    SceneObject* parent = engine.CreateObject("parent");
    SpriteRenderer* r = AddSprite("edge", WholeSprite(StripeTexture(16, 16, {kRed})), {10, 0, 0});
    r->Owner()->SetParent(parent);
    engine.StepFrames(2);
    EXPECT_FALSE(r->IsVisible()) << c.what;
    c.change(*parent, *r);
    engine.StepFrames(1);
    EXPECT_TRUE(r->IsVisible()) << c.what;
    engine.Remove(parent);
  }
}

}  // namespace
}  // namespace engine::testing
