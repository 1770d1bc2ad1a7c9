// Audio sources over the headless recorder: what played, at what volume and when.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "platform/headless/recording_audio.h"

namespace engine::testing {
namespace {

// Plays sounds through AudioSource components and checks what reaches a recording backend, so no
// sound device is needed. The fixture installs audio on an engine, hands the backend to the audio
// module and gives each test one source on the object "speaker". Time moves only through
// StepFrames, at 60 frames a second, which lets the tests state exact start times and positions.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : engine(EngineSettings{"", false}) {
    audio::InstallAudio(engine);
    auto rec = std::make_unique<platform::RecordingAudioBackend>();
    // The plain pointer is taken before ownership moves to the audio module; it is valid only
    // until the backend is replaced.
    recorder = rec.get();
    audio::SetBackend(std::move(rec));
    jump = std::make_shared<AudioClip>();
    jump->name = "jump";
    jump->length = 0.25f;
    music = std::make_shared<AudioClip>();
    music->name = "level";
    // Longer than any run in these tests, which step 90 frames (1.5 seconds) at most, so this clip
    // stops only when told to.
    music->length = 4;
    obj = engine.CreateObject("speaker");
    source = obj->AddComponent<AudioSource>();
  }
  // The destructor body runs before the members are destroyed, so the backend goes while the
  // engine and its sources still exist.
  ~AudioTest() override { audio::SetBackend(nullptr); }

  Engine engine;
  platform::RecordingAudioBackend* recorder;
  std::shared_ptr<AudioClip> jump, music;
  SceneObject* obj;
  AudioSource* source;
};

// The recorded volume is the source's volume times that of the shot: 0.8 × 0.5 = 0.4, and 0.8 when
// no shot volume is given.
TEST_F(AudioTest, OneShotsOverlapAndRecordClipVolumeAndTime) {
  source->volume = 0.8f;
  engine.StepFrames(30);  // half a second in
  source->PlayOneShot(jump, 0.5f);
  engine.StepFrames(6);
  source->PlayOneShot(jump);  // overlaps the first one
  ASSERT_EQ(recorder->Played().size(), 2u);
  const platform::PlayedSound& a = recorder->Played()[0];
  EXPECT_EQ(a.clip, "jump");
  EXPECT_FLOAT_EQ(a.volume, 0.4f);
  EXPECT_NEAR(a.time, 0.5, 1e-9);
  EXPECT_EQ(a.frame, 30u);
  EXPECT_FLOAT_EQ(recorder->Played()[1].volume, 0.8f);
  EXPECT_FALSE(recorder->Played()[1].loop);
  source->PlayOneShot(nullptr);  // nothing to play: nothing recorded, no crash
  EXPECT_EQ(recorder->Played().size(), 2u);
}

TEST_F(AudioTest, ClipPlaysForItsLengthUnlessLooping) {
  source->clip = jump;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  engine.StepFrames(14);  // 0.233 s
  EXPECT_TRUE(source->IsPlaying());
  engine.StepFrames(2);  // 0.267 s
  EXPECT_FALSE(source->IsPlaying());
  source->loop = true;
  source->Play();
  engine.StepFrames(60);
  EXPECT_TRUE(source->IsPlaying());
  // Time is the place within the clip, not the total played: one second is four full rounds of
  // 0.25, which leaves 0.
  EXPECT_NEAR(source->Time(), std::fmod(1.0, 0.25), 1e-3);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MuteKeepsMusicRunningAndPlayRestartsIt) {
  source->clip = music;
  source->loop = true;
  source->Play();
  engine.StepFrames(60);
  source->mute = true;
  engine.StepFrames(30);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 1.5f, 1e-3);  // muted, still moving on
  source->mute = false;
  source->Play();  // the same clip again starts from the top
  EXPECT_NEAR(source->Time(), 0, 1e-6);
  // One entry for each Play; muting and unmuting added none.
  ASSERT_EQ(recorder->Played().size(), 2u);
  EXPECT_TRUE(recorder->Played()[0].loop);
}

// A muted shot is still recorded, at volume 0. The clamp applies to the product, here 3 × 2 = 6,
// which becomes 1.
TEST_F(AudioTest, MutedSourceStartsSilentAndVolumeIsClamped) {
  source->mute = true;
  source->PlayOneShot(jump);
  source->mute = false;
  source->volume = 3;
  source->PlayOneShot(jump, 2);
  ASSERT_EQ(recorder->Played().size(), 2u);
  EXPECT_EQ(recorder->Played()[0].volume, 0);
  EXPECT_EQ(recorder->Played()[1].volume, 1);
}

TEST_F(AudioTest, BusLoudnessScalesItsOwnSourcesOnly) {
  SceneObject* radio = engine.CreateObject("radio");
  auto* tune = radio->AddComponent<AudioSource>();
  tune->musicBus = true;
  tune->clip = music;
  tune->volume = 0.5f;
  EXPECT_EQ(audio::BusVolume(true), 1);
  EXPECT_EQ(audio::BusVolume(false), 1);
  audio::SetBusVolume(true, 0.4f);
  audio::SetBusVolume(false, 7);  // clamped to 0..1
  EXPECT_EQ(audio::BusVolume(false), 1);
  audio::SetBusVolume(false, 0.25f);
  tune->Play();
  source->PlayOneShot(jump, 0.8f);
  ASSERT_EQ(recorder->Played().size(), 2u);
  EXPECT_FLOAT_EQ(recorder->Played()[0].volume, 0.2f);  // 0.5 × 0.4
  EXPECT_FLOAT_EQ(recorder->Played()[1].volume, 0.2f);  // 1 × 0.8 × 0.25
  // A running voice follows a later change at the next sync; muting still silences it.
  audio::SetBusVolume(true, 1);
  engine.StepFrames(1);
  // With the music bus back at 1, the volume sent rises from 0.2 to the source's own 0.5.
  EXPECT_FLOAT_EQ(tune->sentVolume_, 0.5f);
  tune->mute = true;
  engine.StepFrames(1);
  EXPECT_EQ(tune->sentVolume_, 0);
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingStops) {
  SceneObject* o = engine.CreateObject("fire");
  // Inactive before the component is added, so that the clip and flags are already set when
  // activation starts the sound.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = music;
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_TRUE(recorder->Played().empty());
  o->SetActive(true);
  // Activation itself starts the clip; no frame has been stepped yet.
  ASSERT_EQ(recorder->Played().size(), 1u);
  EXPECT_TRUE(s->IsPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  engine.Remove(o);
  engine.StepFrames(1);
}

// If the clock ran on during the pause, the time would read 1.5 after the 90 frames instead of
// 0.5.
TEST_F(AudioTest, PauseHoldsTheTime) {
  source->clip = music;
  source->Play();
  engine.StepFrames(30);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  engine.StepFrames(60);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
}

}  // namespace
}  // namespace engine::testing
