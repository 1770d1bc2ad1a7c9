/*
 * Checks the sound manager and the engine's audio sources against a backend that records what is
 * played. The fixture installs the recorder, MakeManager adds a manager with made-up clips and
 * runs a frame so that its music starts, and the tests read clips, volumes and pitches back from
 * the recorder or the sources. The sound and music switches are globals shared by the tests, so
 * the fixture turns them on again at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "game/audio/play_sound_when_player_in_range.h"
#include "game/audio/sound_manager.h"
#include "platform/headless/recording_audio.h"
#include "world.h"

namespace game::testing {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

Clip MakeClip(const std::string& name, float length) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->length = length;
  return c;
}

class SoundManagerTest : public World {
 protected:
  SoundManagerTest() {
    engine::audio::InstallAudio(engine);
    auto rec = std::make_unique<platform::RecordingAudioBackend>();
    // The raw pointer is taken before the unique_ptr is moved away, which leaves `rec` null. It
    // serves until the destructor replaces the backend.
    recorder = rec.get();
    engine::audio::SetBackend(std::move(rec));
    GlobalValue::isMusic = true;
  }
  ~SoundManagerTest() override {
    engine::audio::SetBackend(nullptr);
    GlobalValue::isSound = GlobalValue::isMusic = true;
  }
  SoundManager* MakeManager() {
    auto* sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    // The clips have to be set before the frame runs, because that frame starts the level music.
    // This is why "level" heads the played list in the tests below.
    sm->musicsGame = MakeClip("level", 8);
    sm->soundClick = MakeClip("click", 0.1f);
    engine.StepFrames(1);
    return sm;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& p : recorder->Played()) out.push_back(p.clip);
    return out;
  }
  platform::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(SoundManagerTest, MusicStartsOnTheFirstFrameLoopingAtItsVolume) {
  SoundManager* sm = MakeManager();
  ASSERT_EQ(recorder->Played().size(), 1u);
  EXPECT_EQ(recorder->Played()[0].clip, "level");
  EXPECT_TRUE(recorder->Played()[0].loop);
  EXPECT_FLOAT_EQ(recorder->Played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  // The same clip again restarts it from the beginning.
  engine.StepFrames(30);
  SoundManager::PlayMusic(sm->musicsGame);
  EXPECT_EQ(recorder->Played().size(), 2u);
  // Under one frame (about 0.017 s) has passed on the source, although the music had already run
  // for 30 frames.
  EXPECT_LT(sm->musicAudio->Time(), 0.01f);
}

TEST_F(SoundManagerTest, EffectsOverlapAtTheSquaredEffectsVolumeAndOnlyTheShortFormLogs) {
  MakeManager();
  Clip coin = MakeClip("coin", 0.2f), hurt = MakeClip("hurt", 0.3f);
  engine::LogCapture log;
  SoundManager::SoundVolume(0.5f);
  SoundManager::PlaySfx(coin);
  SoundManager::PlaySfx(hurt, 0.8f);
  SoundManager::PlaySfx(nullptr);
  SoundManager::PlaySfx(nullptr, 1);
  // The two null clips leave no entry. With the effects volume at 0.5, "coin" plays at 0.5 × 0.5 =
  // 0.25 and "hurt" at 0.25 × 0.8 = 0.2.
  ASSERT_EQ(Names(), (std::vector<std::string>{"level", "coin", "hurt"}));
  EXPECT_FLOAT_EQ(recorder->Played()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(recorder->Played()[2].volume, 0.2f);
  EXPECT_TRUE(log.Has("coin"));
  EXPECT_FALSE(log.Has("hurt"));
}

TEST_F(SoundManagerTest, WithoutAManagerNothingPlays) {
  SoundManager::PlaySfx(MakeClip("coin", 0.2f));
  SoundManager::PlaySfx(MakeClip("coin", 0.2f), 1);
  SoundManager::PlayMusic(MakeClip("level", 1));
  SoundManager::Click();
  SoundManager::ResetMusic();
  EXPECT_TRUE(recorder->Played().empty());
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
}

TEST_F(SoundManagerTest, MutedMusicKeepsRunningAndResumesWhereItHasGot) {
  SoundManager* sm = MakeManager();
  sm->PauseMusic(true);
  engine.StepFrames(60);
  sm->PauseMusic(false);
  engine.StepFrames(1);
  EXPECT_EQ(recorder->Played().size(), 1u);  // not restarted
  // 61 frames at 60 a second make about 1.02 s. Music held at its place while muted would still be
  // near 0 here, and the 8 s clip is too long to have wrapped round.
  EXPECT_GT(sm->musicAudio->Time(), 0.95f);
}

TEST_F(SoundManagerTest, SwitchesSilenceEffectsFootstepsAndLoopingObjectSounds) {
  // Both switches go off before the manager exists, so its first frame already has to start
  // silent.
  GlobalValue::isSound = false;
  GlobalValue::isMusic = false;
  SoundManager* sm = MakeManager();
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
  SoundManager::Click();
  // The click is still played and recorded, but at volume 0.
  EXPECT_FLOAT_EQ(recorder->Played().back().volume, 0);

  // A looping object sound next to the player, and the player walking with footsteps.
  MakePlayScene();
  auto* loop = engine.CreateObject("Saw")->AddComponent<PlaySoundWhenPlayerInRange>();
  loop->movingSound = MakeClip("saw", 1);
  loop->Owner()->SetPosition(P()->Owner()->Position());
  engine.StepFrames(1);
  ASSERT_TRUE(loop->Source());
  P()->walkSound = MakeClip("step", 0.3f);
  engine::AudioSource* steps = nullptr;
  // The footsteps source is told apart from the player's other sources by its loop flag; if
  // several loop, the last one found is taken.
  for (engine::AudioSource* s : P()->Owner()->GetComponents<engine::AudioSource>())
    if (s->loop) steps = s;
  ASSERT_NE(steps, nullptr);
  for (int i = 0; i < 30; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  EXPECT_FLOAT_EQ(steps->volume, 0);
  EXPECT_FLOAT_EQ(loop->Source()->volume, 0);

  GlobalValue::isSound = true;
  SoundManager::ApplySwitches(true, true);
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(steps->volume, P()->walkSoundVolume);
  EXPECT_FLOAT_EQ(loop->Source()->volume, 0.6f);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), sm->musicsGameVolume);
  // Out of range, the loop falls silent again.
  loop->Owner()->SetPosition(P()->Owner()->Position() + engine::Vec3{6.5f, 0, 0});
  engine.StepFrames(7);
  EXPECT_FLOAT_EQ(loop->Source()->volume, 0);
}

TEST_F(SoundManagerTest, PitchChangesHowLongAClipPlays) {
  struct Case {
    float pitch, length, playingAt, silentAt;  // seconds
  };
  // A clip lasts length / pitch seconds, and each case brackets that moment: 1 / 2 = 0.5 lies
  // between 0.45 and 0.55, and 0.3 / 1.5 = 0.2 between 0.18 and 0.22.
  for (const Case c : {Case{1, 1, 0.95f, 1.05f}, Case{2, 1, 0.45f, 0.55f},
                       Case{0.5f, 1, 1.95f, 2.05f}, Case{1.5f, 0.3f, 0.18f, 0.22f}}) {
    auto* s = engine.CreateObject("Source")->AddComponent<engine::AudioSource>();
    s->clip = MakeClip("tone", c.length);
    s->pitch = c.pitch;
    s->Play();
    // Stepping stops on the first frame at or past the mark. For 0.18 s that is frame 11, at about
    // 0.183 s, still short of the clip's end at 0.2 s.
    const double start = engine.Time().realTime;
    while (engine.Time().realTime - start < c.playingAt) engine.StepFrames(1);
    EXPECT_TRUE(s->IsPlaying()) << "pitch " << c.pitch;
    while (engine.Time().realTime - start < c.silentAt) engine.StepFrames(1);
    EXPECT_FALSE(s->IsPlaying()) << "pitch " << c.pitch;
    EXPECT_FLOAT_EQ(recorder->Played().back().pitch, c.pitch);
  }
}

}  // namespace
}  // namespace game::testing
