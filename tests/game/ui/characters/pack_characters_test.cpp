// The shipped characters in the shipped play scene: the picked one starts level 1, and the
// partner pick-up brings Kit for its time and then the picked character back.
#include <string>

#include "characters_world.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/ui_system.h"
#include "game/input/controller_input.h"
#include "game/items/switch_player_item.h"

namespace game::testing {
namespace {

// Plays the real content pack with input, rendering, interface and audio installed, instead of
// templates built in code. PlayLevel1With stores a pick, loads the play scene and steps until a
// new game manager has a player that may move. The tests then check who is playing, in the
// partner's case before, during and after its limited time.
class PackCharactersTest : public CharactersWorld {
 protected:
  // Input state is shared between tests, so it is reset here and again in TearDown. The modules
  // are installed before the pack is opened.
  void SetUp() override {
    engine::input::Reset();
    engine::InstallInput(engine);
    engine::InstallRender(engine);
    engine::InstallUi(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
  }
  void TearDown() override { engine::input::Reset(); }

  // Level 1 with the character of this template picked, run until play has started.
  void PlayLevel1With(const std::string& character) {
    engine::SceneObject* tpl = pack.LoadTemplate(character);
    ASSERT_NE(tpl, nullptr);
    Pick(tpl);
    engine.StepFrames(1);  // the run's holder reads the stored choice each frame
    GlobalValue::levelPlaying = 1;
    // The static instance can still point to the previous scene's manager after the load, and its
    // player is already playing. Comparing with this pointer keeps the loop from stopping too
    // early.
    const GameManager* before = GameManager::Instance.Get();  // of a scene played before
    ASSERT_TRUE(pack.LoadScene("Playing"));
    // At 60 frames a second this allows up to 10 s.
    for (int i = 0; i < 600; ++i) {
      engine.StepFrames(1);
      gm = GameManager::Instance.Get();
      if (gm && gm != before && P() && P()->isPlaying) break;
    }
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(P(), nullptr);
    ASSERT_TRUE(P()->isPlaying) << "play never started";
  }

  engine::ContentPack pack;
};

TEST_F(PackCharactersTest, EachCharacterStartsLevel1AsPicked) {
  struct Case {
    const char* tpl;
    const char* name;
    int id;
  };
  // Hero comes last, so the first character has to replace a stored choice of Bram and cannot pass
  // merely as the fallback.
  for (const Case c : {Case{"Player/Fern", "Fern", 2}, Case{"Player/Bram", "Bram", 3},
                       Case{"Player/Hero", "Hero", 1}}) {
    PlayLevel1With(c.tpl);
    EXPECT_EQ(P()->Owner()->Name(), c.name);
    EXPECT_EQ(P()->ID, c.id);
    EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u) << c.name;
    EXPECT_EQ(pack.ErrorCount(), 0u);
  }
}

TEST_F(PackCharactersTest, ThePartnerPickUpLendsKitForItsTimeThenThePickedCharacterReturns) {
  PlayLevel1With("Player/Bram");
  engine::SceneObject* itemTpl = pack.LoadTemplate("Items/PartnerSwitch");
  ASSERT_NE(itemTpl, nullptr);
  const engine::Vec3 at = P()->Owner()->Position();
  engine::SceneObject* item =
      engine.Instantiate(*itemTpl, at + engine::Vec3{1.5f, 0, 0}, engine::Quat::Identity());
  // The item is created after play has started, so the test registers it with the manager itself.
  gm->AddListener(item->GetComponent<SwitchPlayerItem>());
  // The loop ends once the ID is no longer Bram's 3. P() is asked again each time because the
  // switch replaces the player object.
  for (int i = 0; i < 120 && P()->ID == 3; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  ASSERT_EQ(P()->Owner()->Name(), "Kit");
  EXPECT_TRUE(P()->playerWithPartner);
  P()->StopMove();
  engine.StepFrames(30);
  const engine::SceneObject* leave = ControllerInput::Instance->partnerButton.Get();
  ASSERT_NE(leave, nullptr);
  EXPECT_TRUE(leave->ActiveSelf()) << "the leave-partner button shows for a partner";

  // With the 30 frames above this makes 870 frames, or 14.5 s, still within the partner's time;
  // the next 90 bring it to 16 s.
  engine.StepFrames(60 * 14);
  EXPECT_EQ(P()->Owner()->Name(), "Kit") << "15 s with the partner";
  engine.StepFrames(90);
  EXPECT_EQ(P()->Owner()->Name(), "Bram") << "the picked character, not the first, returns";
  engine.StepFrames(30);
  EXPECT_FALSE(leave->ActiveSelf());
  EXPECT_EQ(pack.ErrorCount(), 0u);
}

}  // namespace
}  // namespace game::testing
