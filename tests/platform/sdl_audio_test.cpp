// The mixer backend on SDL's dummy audio device: long music streams through SDL_mixer's music
// stream while effects, a second long clip and other pitches play on decoded channels, and every
// voice answers play, volume, pause, pitch and stop the same way.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_audio.h"

namespace platform {
namespace {

engine::AudioClip Clip(const char* name, const char* rel, float length) {
  return {name, std::string(BP_CONTENT_DIR) + "/" + rel, length};
}

class MixerAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = OpenMixerAudio(BP_CONTENT_DIR);
    if (dynamic_cast<engine::SilentAudioBackend*>(backend.get()))
      GTEST_SKIP() << "no mixer on the dummy audio device";
  }
  void TearDown() override { backend.reset(); }
  std::unique_ptr<engine::AudioBackend> backend;
  const engine::AudioClip music = Clip("menu", "music/menu.ogg", 0);
  const engine::AudioClip level = Clip("level", "music/level.ogg", 0);
  const engine::AudioClip effect = Clip("click", "sounds/click.wav", 0.1f);
};

TEST_F(MixerAudio, MusicStreamsAndAnswersVolumePauseAndStop) {
  const int v = backend->Play(music, 0.5f, 1, true);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(backend->IsPlaying(v));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  backend->SetVolume(v, 0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  backend->SetPaused(v, true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_TRUE(backend->IsPlaying(v));
  backend->SetPaused(v, false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  backend->SetPitch(v, 1);  // its own pitch: the stream carries on
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  backend->Stop(v);
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudio, EffectsAndASecondMusicPlayOnChannelsBesideTheStream) {
  const int m = backend->Play(music, 1, 1, true);
  const int fx = backend->Play(effect, 1, 1, true);
  const int other = backend->Play(level, 1, 1, true);
  ASSERT_GE(m, 0);
  ASSERT_GE(fx, 0);
  ASSERT_GE(other, 0);
  EXPECT_NE(fx, m);
  EXPECT_NE(other, m);
  EXPECT_EQ(Mix_Playing(-1), 2);  // the effect and the second music are chunks
  backend->Stop(fx);
  EXPECT_FALSE(backend->IsPlaying(fx));
  EXPECT_TRUE(backend->IsPlaying(m));
  EXPECT_TRUE(backend->IsPlaying(other));
  // Stopping a channel voice leaves the stream alone, and the stream's stop frees it again.
  backend->Stop(other);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  backend->Stop(m);
  const int again = backend->Play(level, 1, 1, true);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(backend->IsPlaying(again));
}

TEST_F(MixerAudio, AnotherPitchMovesMusicToAChannelUnderTheSameVoice) {
  const int v = backend->Play(music, 0.5f, 1, true);
  ASSERT_GE(v, 0);
  backend->SetPitch(v, 1.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(backend->IsPlaying(v));
  int ch = 0;
  while (ch < 32 && !Mix_Playing(ch)) ++ch;
  ASSERT_LT(ch, 32);
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);  // the stream's volume came along
  backend->SetVolume(v, 1);
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
  backend->Stop(v);
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_EQ(Mix_Playing(-1), 0);

  const int pitched = backend->Play(music, 1, 0.8f, true);  // never streamed at another pitch
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(backend->IsPlaying(pitched));
}

// Ogg clips carry no length from the content: streamed or decoded, the backend measures them
// (menu.ogg is a loop of several seconds), so a non-looping one can end.
TEST_F(MixerAudio, OggClipsGetTheirLengthFromTheBackend) {
  const int streamed = backend->Play(music, 1, 1, false);
  const int decoded = backend->Play(level, 1, 1, false);  // the stream is busy: a chunk
  ASSERT_EQ(Mix_Playing(-1), 1);
  SDL_Delay(30);
  EXPECT_GT(backend->Time(streamed), 0.0f);
  EXPECT_GT(backend->Time(decoded), 0.0f);
}

}  // namespace
}  // namespace platform
