// Audio sources on scene objects, heard through a test's mixer: play, pause and resume, stop,
// is-playing, field changes reaching a sounding clip, one-shots, clips at a point, and removal.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

struct AudioSourceTest : MixerFixture {
  World world;
  FixedStepDriver driver{world};
  ClipRef clip = Sine(440, kRate);

  AudioSource* MakeSource(const std::string& name = "Sound 0 Clock") {
    GameObject* object = world.CreateGameObject(name);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
};

TEST_F(AudioSourceTest, PlayPauseResumeStop) {
  AudioSource* source = MakeSource();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Render(4800);
  EXPECT_NEAR(source->Time(), 0.1, 1e-9);

  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_EQ(Peak(Render(4800)), 0.f);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  const std::vector<float> out = Render(10);
  EXPECT_FLOAT_EQ(out[0], clip->samples[2 * 4800]);  // where the pause held it

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Peak(Render(480)), 0.f);
  source->UnPause();  // nothing to resume
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
  AudioSource* source = MakeSource();
  source->Play();
  Render(9600);
  source->Play();
  const std::vector<float> out = Render(100);
  for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->samples[2 * i]);
  EXPECT_EQ(mixer.ActiveVoices(), 1);  // restarted, not doubled
}

TEST_F(AudioSourceTest, PlayAfterPauseStartsOverUnpaused) {
  AudioSource* source = MakeSource();
  source->Play();
  Render(4800);
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(Render(10)[2], clip->samples[2]);
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipGoesOn) {
  AudioSource* once = MakeSource("once");
  AudioSource* looping = MakeSource("looping");
  looping->loop = true;
  once->Play();
  looping->Play();
  Render(kRate + 512);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_EQ(once->Time(), 0);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_NEAR(looping->Time(), 512.0 / kRate, 1e-9);
}

// Fields the game writes reach the sounding clip on the source's next frame.
TEST_F(AudioSourceTest, VolumeAndPitchChangesReachAPlayingClip) {
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  const float fullRms = Rms(Render(4800));
  source->volume = 0.5f;
  source->pitch = 2;
  driver.Step();
  Render(Mixer::kRampFrames);
  const std::vector<float> out = Render(4800);
  EXPECT_NEAR(Rms(out), fullRms * 0.5f, 1e-3f);
  EXPECT_NEAR(ZeroCrossings(out, 0, 4800), 176, 2);  // 880 Hz: 176 crossings in 0.1 s

  source->loop = false;
  driver.Step();
  Render(kRate);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroToOne) {
  AudioSource* source = MakeSource();
  source->volume = 3;
  source->Play();
  EXPECT_NEAR(Peak(Render(4800)), 0.5f, 1e-3f);  // the clip's own level, not three times it
}

TEST_F(AudioSourceTest, OneShotsOverlapInsteadOfCuttingEachOther) {
  AudioSource* source = MakeSource();
  const ClipRef meow = Sine(440, 2000, 0.25f);
  source->PlayOneShot(meow);
  Render(1000);
  source->PlayOneShot(meow, 0.5f);
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  const std::vector<float> out = Render(1000);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_NEAR(out[2 * i], meow->samples[2 * (1000 + i)] + 0.5f * meow->samples[2 * i], 1e-6f) << i;
  }
  EXPECT_TRUE(source->IsPlaying());  // a one-shot sounds
  Render(1000);
  EXPECT_FALSE(source->IsPlaying());

  // Nor does the clip cut a one-shot, or a one-shot the clip.
  source->PlayOneShot(meow);
  source->Play();
  source->PlayOneShot(meow);
  EXPECT_EQ(mixer.ActiveVoices(), 3);
}

TEST_F(AudioSourceTest, StopAndPauseReachTheOneShotsToo) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(clip);
  source->Pause();
  EXPECT_EQ(Peak(Render(480)), 0.f);
  source->UnPause();
  EXPECT_GT(Peak(Render(480)), 0.4f);
  source->Stop();
  EXPECT_EQ(Peak(Render(480)), 0.f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenCreated) {
  {
    World::BuildScope scope(world);
    AudioSource* source = MakeSource();
    source->playOnAwake = true;
  }
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_GT(Peak(Render(480)), 0.4f);
}

// Removing the component, or its object, silences what it was playing.
TEST_F(AudioSourceTest, RemovedSourceStopsItsVoices) {
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject);
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    source->PlayOneShot(clip);
    Render(480);
    if (wholeObject) {
      world.Destroy(source->gameObject);
    } else {
      world.Destroy(source);
    }
    driver.Step();
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Peak(Render(480)), 0.f);
  }
}

TEST_F(AudioSourceTest, SourcesLeftWhenTheWorldEndsStopToo) {
  {
    World other;
    AudioSource* source = other.CreateGameObject("music")->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
  }
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ClipAtAPointPlaysOnItsOwnAndPansLightly) {
  AudioSource::PlayClipAtPoint(clip, {90, 50, 0});
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  std::vector<float> out = Render(4800);
  EXPECT_FLOAT_EQ(Rms(out, 0), Rms(out, 1));  // no listener set: centred
  mixer.StopAll();

  AudioSource::SetListener(90, 90);
  AudioSource::PlayClipAtPoint(clip, {180, 50, 0}, 0.5f);
  out = Render(4800);
  EXPECT_NEAR(Rms(out, 1), 0.5f * 0.3535f, 1e-3f);      // the near side at the given volume
  EXPECT_NEAR(Rms(out, 0), Rms(out, 1) * 0.5f, 1e-3f);  // the far side half as loud, not silent
  AudioSource::SetListener(0, 0);
  Render(kRate);
  EXPECT_EQ(mixer.ActiveVoices(), 0);  // ended on its own
}

TEST_F(AudioSourceTest, NothingToPlayIsOneLineNotACrash) {
  AudioSource* source = MakeSource("Sound 3 Trash");
  source->clip = nullptr;
  source->Play();
  source->PlayOneShot(nullptr);
  AudioSource::PlayClipAtPoint(nullptr, {});
  EXPECT_TRUE(Log::Contains("AudioSource on Sound 3 Trash: no clip to play"));
  EXPECT_TRUE(Log::Contains("AudioSource on Sound 3 Trash: no clip for the one-shot"));
  EXPECT_TRUE(Log::Contains("AudioSource: no clip to play at a point"));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, WithoutAMixerSourcesStayQuiet) {
  Mixer::SetCurrent(nullptr);
  AudioSource* source = MakeSource();
  source->Play();
  source->Play();
  source->PlayOneShot(clip);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0);
  // Said at most once for the whole run, so a headless test of the café is not flooded.
  EXPECT_LE(Log::Count("AudioSource: no audio output is open; sounds are not played"), 1);
  Mixer::SetCurrent(&mixer);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine::test
