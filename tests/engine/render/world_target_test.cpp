// The world drawn at the art's resolution and scaled onto the screen: the plan's arithmetic,
// then pixels of the software renderer with the effects' offset, turn and wave.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/world_target.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// The image-space point a screen point shows, undoing the offset and the turn.
Vec2 ImagePointOf(const WorldTarget& t, const ScreenEffectState& fx, Vec2 p, int w, int h) {
  const float a = -fx.angle * kDeg2Rad;
  const Vec2 c{w * 0.5f, h * 0.5f};
  const Vec2 d = p - c;
  const Vec2 q{c.x + d.x * std::cos(a) - d.y * std::sin(a) - fx.offset.x,
               c.y + d.x * std::sin(a) + d.y * std::cos(a) - fx.offset.y};
  // With the plan's origin removed, dividing by the scale turns screen pixels into art pixels, so
  // the result compares directly with the plan's width and height.
  return {(q.x - t.origin.x) / t.scale, (q.y - t.origin.y) / t.scale};
}

// Runs every pairing of five screen shapes with five effect states. The camera centre is
// deliberately off the art grid, so the room needed for snapping is tested together with the room
// for offset, turn and wave.
TEST(WorldTargetPlan, CoversEveryScreenShapeUnderEveryEffect) {
  const Vec2 screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {320, 180}, {600, 1000}};
  ScreenEffectState none, turned, shaken, waving, all;
  turned.angle = 12;
  shaken.offset = {-9, 14};
  waving.wave = {0.03f, 2, 1};
  all.angle = -35, all.offset = {20, 3}, all.wave = {0.05f, 1, 0};
  const ScreenEffectState* effects[] = {&none, &turned, &shaken, &waving, &all};
  for (Vec2 sz : screens)
    for (const ScreenEffectState* fx : effects) {
      const int w = static_cast<int>(sz.x), h = static_cast<int>(sz.y);
      const WorldTarget t = PlanWorldTarget({3.37f, -1.21f}, 5, w, h, *fx, 16);
      ASSERT_TRUE(t.On()) << w << "x" << h;
      // Half-height 5 means 10 units, or 160 art pixels at 16 per unit, from top to bottom. A 720
      // pixel high screen therefore gets 4.5 screen pixels per art pixel; the scale need not be
      // whole.
      EXPECT_FLOAT_EQ(t.scale, h / 160.0f);
      // The image keeps art pixels: its width follows the screen's shape.
      EXPECT_GE(t.width * t.scale, w);
      // The wave's amplitude is a fraction of the screen height, converted here to art pixels:
      // 0.03 * 720 / 4.5 = 4.8. Rows slide only sideways, so the margin is applied to x and not to
      // y.
      const float reach = std::fabs(fx->wave.amplitude) * h / t.scale;
      // Four corners are enough: the screen stays a rectangle when moved and turned, so if its
      // corners lie inside the image, everything between them does too.
      for (Vec2 corner : {Vec2{0, 0}, Vec2{sz.x, 0}, Vec2{0, sz.y}, sz}) {
        const Vec2 q = ImagePointOf(t, *fx, corner, w, h);
        EXPECT_GE(q.x - reach, 0) << w << "x" << h << " angle " << fx->angle;
        EXPECT_LE(q.x + reach, t.width) << w << "x" << h << " angle " << fx->angle;
        EXPECT_GE(q.y, 0) << w << "x" << h << " angle " << fx->angle;
        EXPECT_LE(q.y, t.height) << w << "x" << h << " angle " << fx->angle;
      }
    }
}

TEST(WorldTargetPlan, CameraSitsOnTheArtGridAndItsTrueCentreOnTheScreenCentre) {
  // The last centre sits next to the rounding boundary: 0.031 * 16 = 0.496 and 0.969 * 16 =
  // 15.504, just below and just above half an art pixel. The negative centre covers snapping left
  // of the origin.
  for (Vec2 c : {Vec2{0, 0}, Vec2{3.37f, -1.21f}, Vec2{-100.03f, 7.5f}, Vec2{0.031f, 0.969f}}) {
    const WorldTarget t = PlanWorldTarget(c, 5, 1280, 720, {}, 16);
    ASSERT_TRUE(t.On());
    EXPECT_FLOAT_EQ(t.snappedCenter.x * 16, std::round(t.snappedCenter.x * 16));
    EXPECT_FLOAT_EQ(t.gridCenter.x, std::floor(t.gridCenter.x));
    // The anchor keeps the fraction of an art pixel that snapping takes from the camera, at most
    // half a pixel each way. Mapping the anchor, not the grid centre, to the middle of the screen
    // lets the view glide while the art stays on its grid.
    EXPECT_LE(std::fabs(t.anchor.x - t.gridCenter.x), 0.5f);
    EXPECT_LE(std::fabs(t.anchor.y - t.gridCenter.y), 0.5f);
    const Vec2 centre = t.ToScreen(t.anchor);
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
  }
}

TEST(WorldTargetPlan, OffWhereAnImageWouldNotHelp) {
  struct Case {
    const char* what;
    Vec2 center;
    float size, ppu;
  } cases[] = {
      {"no art resolution set", {0, 0}, 5, 0},
      {"art pixels smaller than screen pixels", {0, 0}, 40, 16},
      {"a degenerate camera", {0, 0}, 0, 16},
      {"a broken placement", {NAN, 0}, 5, 16},
      {"a broken size", {0, 0}, INFINITY, 16},
  };
  // The second row shows the limit: half-height 40 gives 80 * 16 = 1280 art rows for 720 screen
  // rows, only 0.56 screen pixels per art pixel. The plan must then report itself off.
  for (const Case& c : cases)
    EXPECT_FALSE(PlanWorldTarget(c.center, c.size, 1280, 720, {}, c.ppu).On()) << c.what;
  ScreenEffectState wild;
  wild.offset = {1e30f, 0};
  wild.wave.amplitude = NAN;
  // Two outcomes pass: the plan is off, or it is on with a width of at most 4096. A huge offset or
  // a NaN amplitude must not turn into a huge image.
  EXPECT_FALSE(PlanWorldTarget({0, 0}, 5, 1280, 720, wild, 16).On() &&
               PlanWorldTarget({0, 0}, 5, 1280, 720, wild, 16).width > 4096);
}

TEST(WorldTargetPlan, WaveShiftFollowsTheRowHeight) {
  const ScreenWave w{0.1f, 2, 0.5f};
  // The shift is amplitude times height, 0.1 * 720 = 72 pixels, times a sine with two cycles down
  // the screen. At y = 90 the angle is pi / 2 + 0.5, giving about 63.2 pixels.
  for (float y : {0.0f, 90.0f, 333.0f, 720.0f})
    EXPECT_NEAR(WaveShift(w, y, 720), 72 * std::sin(2 * kPi * 2 * y / 720 + 0.5f), 1e-3) << y;
  EXPECT_EQ(WaveShift({}, 100, 720), 0);
  EXPECT_EQ(WaveShift({NAN, 1, 0}, 100, 720), 0);
}

// The fixture's 320 × 180 screen with the world drawn at 9 art pixels per unit: each art
// pixel is exactly 2 × 2 screen pixels with the default camera.
class WorldImageTest : public RenderFixture {
 protected:
  // The setting outlives a single draw, so the destructor puts it back to 0, which means drawing
  // straight to the screen.
  WorldImageTest() { SetWorldPixelsPerUnit(9); }
  ~WorldImageTest() override { SetWorldPixelsPerUnit(0); }
  // Copies the canvas row by row, so that a picture can be compared with a later one after Draw
  // has replaced it. The size is fixed at 320 × 180, so it suits only tests at that screen size.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> px;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) px.push_back(canvas.Pixel(x, y));
    return px;
  }
};

TEST_F(WorldImageTest, ArtPixelsAreEvenAndMatchTheStraightDrawingAtWholeScales) {
  // Nine art pixels a side, one colour per column, placed on the art grid.
  auto s = WholeSprite(
      StripeTexture(9, 9, {kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite, kRed}));
  s->pixelsPerUnit = 9;
  s->pivot = {0, 0};
  AddSprite("s", s, {1, 1, 0});
  AddSprite("t", s, {-3.0f + 2.0f / 9, -2, 0});
  Draw();
  const std::vector<uint32_t> image = Pixels();
  // Every art column is two screen columns wide, in its pure colour.
  const Vec2 p = cam->WorldToScreen({1, 2, 0});
  // World (1, 2) is the sprite's top left corner, at pixel (178, 54). One row is added to sample
  // inside the sprite instead of on its edge.
  const int x0 = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y)) + 1;
  for (int col = 0; col < 9; ++col) {
    EXPECT_EQ(canvas.Pixel(x0 + 2 * col, y), canvas.Pixel(x0 + 2 * col + 1, y)) << col;
    EXPECT_NE(canvas.Pixel(x0 + 2 * col + 1, y), canvas.Pixel(x0 + 2 * col + 2, y)) << col;
  }
  // The first picture was saved before this switch. At exactly two screen pixels per art pixel,
  // both ways of drawing must agree in every pixel.
  SetWorldPixelsPerUnit(0);
  Draw();
  EXPECT_TRUE(image == Pixels());
}

TEST_F(WorldImageTest, CameraBetweenArtPixelsStillShowsTheSameArt) {
  auto s = WholeSprite(StripeTexture(9, 9, {kRed}));
  s->pixelsPerUnit = 9;
  AddSprite("s", s, {0, 0, 0});
  for (float dx : {0.0f, 0.03f, -0.05f, 0.4f}) {
    camObj->SetPosition({dx, 0, -10});
    Draw();
    EXPECT_EQ(At(0, 0), kRed) << dx;
    EXPECT_EQ(At(1.5f, 0), kBlack) << dx;
    // The sprite's edge follows the camera to a fraction of an art pixel.
    const Vec2 edge = cam->WorldToScreen({0.5f, 0, 0});
    // The probes stand two screen pixels, one art pixel, either side of the edge. For dx = 0.03
    // the edge is at 160 + 0.47 * 18 = 168.46, so pixel 166 is red and 170 black.
    EXPECT_EQ(canvas.Pixel(static_cast<int>(edge.x) - 2, 90), kRed) << dx;
    EXPECT_EQ(canvas.Pixel(static_cast<int>(edge.x) + 2, 90), kBlack) << dx;
  }
}

TEST_F(WorldImageTest, EffectsMoveTheImageAndNeverBareTheScreen) {
  cam->backgroundColor = {0, 0, 1, 1};
  auto s = WholeSprite(StripeTexture(9, 9, {kRed}));
  s->pixelsPerUnit = 9;
  AddSprite("right", s, {3, 0, 0});
  // The square's centre lies 3 units, or 54 pixels, right of the middle and the square is 18
  // pixels wide. Offset by 18 it spans about x 223 to 241, so x = 206, inside its old place, must
  // be blue again.
  struct Case {
    const char* what;
    Vec2 offset;
    float angle;
    Vec2 redAt;  // a screen point that shows the red square
    Vec2 notAt;  // one that no longer does
  } cases[] = {
      {"offset", {18, 0}, 0, {160 + 54 + 18, 90}, {160 + 54 - 8, 90}},
      // Counter-clockwise: the square right of the centre turns to above it.
      {"a quarter turn", {}, 90, {160, 90 - 54}, {160 + 54, 90}},
      {"a slight turn", {}, 7, {160 + 54, 90 - 6}, {160 - 54, 90}},
      {"turned and shaken", {0, 10}, -90, {160, 90 + 54 + 10}, {160, 90 - 54}},
  };
  for (const Case& c : cases) {
    // The effect holds a reference to this row of the table, so it must be removed before the
    // iteration ends.
    const int id = screen_effects::Add([&](ScreenEffectState& e) {
      e.offset = c.offset;
      e.angle = c.angle;
    });
    // Wide, square and very wide screens: under a quarter turn the long side of the screen runs
    // along the image's height, which an image sized only for the upright screen would not cover.
    for (Vec2 size : {Vec2{320, 180}, Vec2{180, 180}, Vec2{400, 120}}) {
      Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
      Draw();
      for (int x : {0, static_cast<int>(size.x) - 1})
        for (int y : {0, static_cast<int>(size.y) - 1})
          EXPECT_EQ(canvas.Pixel(x, y), kBlue) << c.what << " corner " << x << "," << y;
    }
    // The points in the table are pixels of the 320 × 180 screen, so the size is restored before
    // they are read.
    Screen::SetSize(320, 180);
    Draw();
    EXPECT_EQ(canvas.Pixel(static_cast<int>(c.redAt.x), static_cast<int>(c.redAt.y)), kRed)
        << c.what;
    EXPECT_EQ(canvas.Pixel(static_cast<int>(c.notAt.x), static_cast<int>(c.notAt.y)), kBlue)
        << c.what;
    screen_effects::Remove(id);
  }
}

TEST_F(WorldImageTest, WaveSlidesRowsAndTheImageComesBackWhole) {
  auto s = WholeSprite(StripeTexture(9, 9, {kRed, kGreen, kBlue}));
  s->pixelsPerUnit = 9;
  s->w = 9, s->h = 9;
  auto* r = AddSprite("tall", s, {0, 0, 0});
  r->Owner()->SetLocalScale({1, 8, 1});
  struct Case {
    const char* what;
    bool withImage;
  } cases[] = {{"art-resolution image", true}, {"straight drawing", false}};
  for (const Case& c : cases) {
    SetWorldPixelsPerUnit(c.withImage ? 9 : 0);
    Draw();
    const std::vector<uint32_t> calm = Pixels();
    float amplitude = 0.02f;
    // The amplitude is captured by reference, so changing the variable later alters the effect
    // that is already registered.
    const int id = screen_effects::Add([&](ScreenEffectState& e) {
      e.wave = {amplitude, 1.5f, 0.3f};
    });
    Draw();
    const std::vector<uint32_t> quake = Pixels();
    EXPECT_FALSE(calm == quake) << c.what;
    // Rows at different heights slide by different amounts: the left edge is not straight.
    auto leftEdge = [&](int y) {
      for (int x = 0; x < 320; ++x)
        if (canvas.Pixel(x, y) == kRed) return x;
      return -1;
    };
    // With an amplitude of 0.02 * 180 = 3.6 pixels, row 20 shifts by about 3.5 and row 70 by about
    // -2.6, roughly six pixels apart. Both rows cross the sprite, which spans about y 18 to 162.
    EXPECT_NE(leftEdge(20), leftEdge(70)) << c.what;
    // A registered effect with zero amplitude must give exactly the calm picture, and so must
    // removing it afterwards.
    amplitude = 0;
    Draw();
    EXPECT_TRUE(calm == Pixels()) << c.what;
    screen_effects::Remove(id);
    Draw();
    EXPECT_TRUE(calm == Pixels()) << c.what;
  }
}

}  // namespace
}  // namespace engine::testing
