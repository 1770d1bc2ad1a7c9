// Sprite sheets, animation controllers and sounds.
#include "engine/audio/audio.h"
#include "engine/content/sprite_sheet.h"
#include "engine/render/animation_controller.h"
#include "engine/render/animator.h"
#include "pack_fixture.h"

namespace engine::testing {
namespace {

// Four 16x32 frames side by side fill the 64x32 image exactly. Only the first frame gives a pivot,
// and durations are in milliseconds. The two tags split the frames into idle (0 and 1) and run (2
// and 3), which lets a test name the same frame by file name, by tag and position, or by index.
const char* kSheet = R"({"frames":[
  {"filename":"hero_idle_0","frame":{"x":0,"y":0,"w":16,"h":32},"duration":240,"pivot":{"x":0.5,"y":1.0}},
  {"filename":"hero_idle_1","frame":{"x":16,"y":0,"w":16,"h":32},"duration":120},
  {"filename":"hero_run_0","frame":{"x":32,"y":0,"w":16,"h":32},"duration":80},
  {"filename":"hero_run_1","frame":{"x":48,"y":0,"w":16,"h":32},"duration":80}],
 "meta":{"app":"test","image":"hero.png","size":{"w":64,"h":32},
  "frameTags":[{"name":"idle","from":0,"to":1,"direction":"forward"},
               {"name":"run","from":2,"to":3,"direction":"pingpong"}]}})";

// Adds the hero sheet and its image to the pack before each test body runs. Tests write their
// further files first and call Open() after that.
class AssetTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    WritePng("sprites/hero.png", 64, 32);
    Write("sprites/hero.json", kSheet);
  }
};

TEST_F(AssetTest, SheetFramesCarryRectanglesPivotsAndDurations) {
  ASSERT_TRUE(Open());
  auto sheet = pack->Load<SpriteSheet>("sprites/hero");
  ASSERT_NE(sheet, nullptr) << Problems();
  ASSERT_EQ(sheet->frames.size(), 4u);
  // Four bytes a pixel, so index 4 below is the first byte of the second pixel.
  EXPECT_EQ(sheet->texture->pixels.size(), 64u * 32 * 4);
  EXPECT_EQ(sheet->texture->pixels[4], 255);  // second pixel is red
  auto s = pack->Load<Sprite>("sprites/hero#hero_idle_0");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->h, 32);
  EXPECT_EQ(s->pivot.y, 0);  // feet: top-left based 1.0 is the bottom
  EXPECT_EQ(s->durationMs, 240);
  // 32 pixels come out as 2 units, which is 16 pixels to the unit.
  EXPECT_EQ(s->Size().y, 2);
  // Compares pointers, not contents: each way of naming a frame must hand out the sheet's own
  // sprite. "idle_1" is the second frame of the idle tag, "3" an index, and no name at all means
  // the first frame.
  EXPECT_EQ(pack->Load<Sprite>("sprites/hero#idle_1").get(), sheet->frames[1].get());
  EXPECT_EQ(pack->Load<Sprite>("sprites/hero#3").get(), sheet->frames[3].get());
  EXPECT_EQ(pack->Load<Sprite>("sprites/hero").get(), sheet->frames[0].get());
  EXPECT_EQ(pack->Load<Sprite>("sprites/hero#hero_idle_7"), nullptr);
  EXPECT_TRUE(HasProblem("no frame \"hero_idle_7\" in the sheet (did you mean \"hero_idle_0\"?)"))
      << Problems();
}

TEST_F(AssetTest, ControllerReadsParametersStatesTransitionsAndEvents) {
  // The three states cover the ways to fill a clip: a tag, a tag with a speed, and a frame list
  // that mixes a tag name with an index. The transitions cover a compared value, a trigger with no
  // operator or value, and an exit time alone.
  Write("animations/hero.json", R"({
    "parameters":[{"name":"speed","type":"float"},{"name":"hurt","type":"trigger"},
                  {"name":"isGrounded","type":"bool","default":true}],
    "states":[{"name":"Idle","sheet":"sprites/hero","tag":"idle"},
              {"name":"Run","sheet":"sprites/hero","tag":"run","speed":1.5},
              {"name":"Hit","sheet":"sprites/hero","frames":["idle_1",3],"frameDuration":0.05,
               "loop":false,"events":[{"frame":1,"method":"Damage","arg":2},{"frame":0,"method":"Flash"}]}],
    "transitions":[{"from":"Idle","to":"Run","conditions":[{"param":"speed","op":"Greater","value":0.1}]},
                   {"from":"Any","to":"Hit","conditions":[{"param":"hurt"}]},
                   {"from":"Hit","to":"Idle","exitTime":1}]})");
  ASSERT_TRUE(Open());
  auto c = pack->Load<AnimationController>("animations/hero");
  ASSERT_NE(c, nullptr) << Problems();
  EXPECT_EQ(pack->ErrorCount(), 0u) << Problems();
  ASSERT_EQ(c->parameters.size(), 3u);
  EXPECT_EQ(c->parameters[1].type, ParamType::Trigger);
  // Parameter defaults are stored as numbers, so a bool's true reads as 1.
  EXPECT_EQ(c->parameters[2].defaultValue, 1);
  ASSERT_EQ(c->states.size(), 3u);
  EXPECT_EQ(c->states[0].clip.frames.size(), 2u);
  // The sheet's 240 ms become seconds in the clip.
  EXPECT_FLOAT_EQ(c->states[0].clip.durations[0], 0.24f);
  EXPECT_EQ(c->states[1].clip.frames.size(), 2u);  // ping-pong of two frames adds none
  EXPECT_EQ(c->states[1].speed, 1.5f);
  const AnimClip& hit = c->states[2].clip;
  ASSERT_EQ(hit.frames.size(), 2u);
  EXPECT_EQ(hit.frames[1]->name, "hero_run_1");
  // The state's frameDuration, already in seconds, wins over the 80 ms that the sheet gives this
  // frame.
  EXPECT_FLOAT_EQ(hit.durations[1], 0.05f);
  EXPECT_FALSE(hit.loop);
  ASSERT_EQ(hit.events.size(), 2u);
  // Events keep the order of the file and aren't sorted by frame: Damage on frame 1 comes before
  // Flash on frame 0.
  EXPECT_EQ(hit.events[0].method, "Damage");
  EXPECT_EQ(std::get<int>(hit.events[0].arg), 2);
  // An event without "arg" holds monostate, which tells it apart from one that passes 0.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(hit.events[1].arg));
  ASSERT_EQ(c->transitions.size(), 3u);
  EXPECT_EQ(c->transitions[0].conditions[0].op, CondOp::Greater);
  // "Any" in the file is stored as an empty `from`.
  EXPECT_EQ(c->transitions[1].from, "");
  EXPECT_TRUE(c->transitions[2].hasExitTime);
  EXPECT_TRUE(c->transitions[2].conditions.empty());
}

TEST_F(AssetTest, WavClipsKnowTheirLength) {
  // 8000 Hz, mono, 16 bit, 4000 samples = 0.5 s.
  std::string wav = "RIFF";
  // WAV numbers are little-endian, so the lowest byte goes first whatever the byte order of the
  // machine.
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) wav += static_cast<char>(v >> (8 * k));
  };
  auto u16 = [&](uint16_t v) {
    wav += static_cast<char>(v & 0xFF);
    wav += static_cast<char>(v >> 8);
  };
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data
  // header make 36, then 8000 bytes of samples.
  u32(36 + 8000);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  // Bytes per second: 8000 samples of 2 bytes. The data's 8000 bytes divided by this give the 0.5
  // s expected below.
  u32(16000);
  u16(2);
  u16(16);
  wav += "data";
  u32(8000);
  wav += std::string(8000, '\0');
  Write("sounds/jump.wav", wav);
  ASSERT_TRUE(Open());
  auto clip = pack->Load<AudioClip>("sounds/jump");
  ASSERT_NE(clip, nullptr) << Problems();
  EXPECT_EQ(clip->name, "jump");
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  EXPECT_EQ(clip->path, pack->Dir() + "/sounds/jump.wav");
}

}  // namespace
}  // namespace engine::testing
