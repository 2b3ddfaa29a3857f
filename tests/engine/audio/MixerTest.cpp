// The mixer rendered into buffers, no device: volume, pitch, looping, pause and resume, stop,
// is-playing, the limiter, running out of voices, silent advancing, and the game and render
// threads meeting.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

using MixerTest = MixerFixture;

double IdealSine(double hz, double frame, float amplitude = 0.5f) {
  return amplitude * std::sin(2 * std::numbers::pi * hz * frame / kRate);
}

TEST_F(MixerTest, VolumeScalesTheLevel) {
  const ClipRef clip = Sine(440, kRate);
  Mixer::PlayParams full{clip};
  const VoiceId reference = mixer.Play(full);
  const float fullRms = Rms(Render(4800));
  const float fullPeak = Peak(Render(4800));
  mixer.Stop(reference);
  ASSERT_GT(fullRms, 0.3f);
  EXPECT_NEAR(fullPeak, 0.5f, 1e-3f);

  for (float volume : {0.5f, 0.25f, 0.f}) {
    SCOPED_TRACE(volume);
    const VoiceId voice = mixer.Play({clip, volume});
    EXPECT_NEAR(Rms(Render(4800)), fullRms * volume, 1e-4f);
    EXPECT_NEAR(Peak(Render(4800)), fullPeak * volume, 1e-3f);
    mixer.Stop(voice);
  }
}

TEST_F(MixerTest, VolumeChangeReachesAPlayingVoiceWithoutAJump) {
  const VoiceId voice = mixer.Play({Sine(440, kRate), 1});
  Render(480);
  mixer.SetVolume(voice, 0.25f);
  const std::vector<float> glide = Render(Mixer::kRampFrames);
  // No sample steps by more than the sine itself moves plus the ramp's share: a glide, not a click.
  float biggestStep = 0;
  for (int i = 1; i < Mixer::kRampFrames; ++i)
    biggestStep = std::max(biggestStep, std::fabs(glide[2 * i] - glide[2 * (i - 1)]));
  EXPECT_LT(biggestStep, 0.04f);
  EXPECT_NEAR(Peak(Render(4800)), 0.125f, 1e-3f);
}

// At pitch p a one-second clip lasts 1/p seconds and its sine sounds p times higher.
TEST_F(MixerTest, PitchChangesLengthAndFrequency) {
  const ClipRef clip = Sine(440, kRate);
  const int window = kRate / 4;  // within every pitch's length
  const VoiceId base = mixer.Play({clip});
  const int baseCrossings = ZeroCrossings(Render(window), 0, window);
  mixer.Stop(base);
  ASSERT_NEAR(baseCrossings, 220, 2);

  for (float pitch : {0.5f, 1.5f, 2.f}) {
    SCOPED_TRACE(pitch);
    const VoiceId voice = mixer.Play({clip, 1, pitch});
    const std::vector<float> out = Render(window);
    EXPECT_NEAR(ZeroCrossings(out, 0, window), baseCrossings * pitch, 2);
    const int length = static_cast<int>(kRate / pitch);
    Render(length - window - 8);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "ended early";
    Render(16);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "ended late";
  }
}

// Linear interpolation from a fractional read position: close to the ideal faster sine, far
// closer than taking the nearest sample (which would be off by up to ~0.02 here).
TEST_F(MixerTest, PitchIsResampledBetweenSamples) {
  mixer.Play({Sine(440, kRate), 1, 1.5f});
  const std::vector<float> out = Render(4800);
  double worst = 0;
  for (int i = 0; i < 4800; ++i) worst = std::max(worst, std::fabs(out[2 * i] - IdealSine(660, i)));
  EXPECT_LT(worst, 2e-3);
}

// A clip of whole periods looped at pitch 1 and at a fractional pitch: the output past each end
// is the same unbroken sine, with no gap or repeated sample at the seam.
TEST_F(MixerTest, LoopWrapsWithoutAGap) {
  const int length = 4800;  // 48 whole periods of 480 Hz
  const ClipRef clip = Sine(480, length);
  for (float pitch : {1.f, 1.25f}) {
    SCOPED_TRACE(pitch);
    const VoiceId voice = mixer.Play({clip, 1, pitch, 0, true});
    const int frames = 3 * length + 500;
    const std::vector<float> out = Render(frames);
    double worst = 0;
    for (int i = 0; i < frames; ++i)
      worst = std::max(worst, std::fabs(out[2 * i] - IdealSine(480 * pitch, i)));
    EXPECT_LT(worst, pitch == 1.f ? 1e-5 : 2e-3);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    const double expected = std::fmod(frames * pitch, length) / kRate;
    EXPECT_NEAR(mixer.Position(voice), expected, 1e-6);
    mixer.Stop(voice);
  }
}

TEST_F(MixerTest, WithoutLoopTheClipEndsInSilence) {
  const VoiceId voice = mixer.Play({Sine(480, 1000)});
  const std::vector<float> out = Render(1500);
  EXPECT_GT(Peak({out.begin(), out.begin() + 2 * 1000}), 0.4f);
  EXPECT_EQ(Peak({out.begin() + 2 * 1001, out.end()}), 0.f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.Position(voice), 0);
}

TEST_F(MixerTest, LoopTurnedOffWhilePlayingEndsAtTheClipsEnd) {
  const VoiceId voice = mixer.Play({Sine(480, 1000), 1, 1, 0, true});
  Render(1500);
  mixer.SetLoop(voice, false);
  Render(400);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  Render(200);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
  const ClipRef clip = Sine(440, kRate);
  const VoiceId voice = mixer.Play({clip});
  Render(1000);
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  EXPECT_EQ(Peak(Render(2000)), 0.f);
  EXPECT_NEAR(mixer.Position(voice), 1000.0 / kRate, 1e-9);

  mixer.Resume(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  const std::vector<float> out = Render(100);
  for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->samples[2 * (1000 + i)]) << i;
  EXPECT_NEAR(mixer.Position(voice), 1100.0 / kRate, 1e-9);
}

TEST_F(MixerTest, ResumeOfAVoiceNotPausedChangesNothing) {
  const VoiceId voice = mixer.Play({Sine(440, kRate)});
  Render(1000);
  mixer.Resume(voice);
  Render(1000);
  EXPECT_NEAR(mixer.Position(voice), 2000.0 / kRate, 1e-9);
}

TEST_F(MixerTest, StopEndsAndAStoppedVoiceStaysStopped) {
  const VoiceId voice = mixer.Play({Sine(440, kRate), 1, 1, 0, true});
  Render(512);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));  // at once, before the render side has heard of it
  EXPECT_EQ(Peak(Render(512)), 0.f);
  mixer.Resume(voice);
  mixer.SetVolume(voice, 1);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(Peak(Render(512)), 0.f);
  EXPECT_EQ(mixer.Position(voice), 0);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// The game asks and reads back in the same frame, before the render side has run.
TEST_F(MixerTest, IsPlayingAnswersAtOnceAndFollowsTheRenderSide) {
  const VoiceId voice = mixer.Play({Sine(440, 600)});
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.Position(voice), 0);
  Render(512);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), 512.0 / kRate, 1e-9);
  Render(512);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_FALSE(mixer.IsPlaying(voice + 1));  // no such voice
}

TEST_F(MixerTest, TwoVoicesOfOneClipAddUp) {
  const ClipRef clip = Sine(440, kRate, 0.25f);
  mixer.Play({clip});
  Render(1000);
  mixer.Play({clip});  // starts 1000 frames behind the first: both sound, neither is cut
  const std::vector<float> out = Render(1000);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_NEAR(out[2 * i], clip->samples[2 * (1000 + i)] + clip->samples[2 * i], 1e-6f) << i;
  }
}

// However many loud sounds pile up, the output stays within [-1, 1]; quiet ones pass untouched.
TEST_F(MixerTest, LimiterKeepsTheSumWithinRange) {
  const ClipRef loud = Sine(440, kRate, 0.9f);
  for (int voices : {1, 2, 4, 16, Mixer::kMaxVoices}) {
    SCOPED_TRACE(voices);
    for (int v = 0; v < voices; ++v) mixer.Play({loud, 1.f});
    const std::vector<float> out = Render(2400);
    EXPECT_LE(Peak(out), 1.f);
    EXPECT_GT(Peak(out), voices == 1 ? 0.85f : 0.97f);  // limited, not muted
    mixer.StopAll();
    Render(16);
  }
  const ClipRef quiet = Sine(440, kRate, 0.7f);
  mixer.Play({quiet});
  const std::vector<float> out = Render(480);
  for (int i = 0; i < 480; ++i) ASSERT_FLOAT_EQ(out[2 * i], quiet->samples[2 * i]);
}

TEST_F(MixerTest, BrokenSamplesAreSilencedNotPassedOn) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples = {NAN, NAN, INFINITY, -INFINITY, 0.5f, 0.5f};
  mixer.Play({clip, 1, 1, 0, true});
  const std::vector<float> out = Render(64);
  for (float s : out) ASSERT_TRUE(s >= -1.f && s <= 1.f) << s;
}

TEST_F(MixerTest, BadRequestsLogOneLineAndPlayNothing) {
  EXPECT_EQ(mixer.Play({nullptr}), 0u);
  EXPECT_EQ(mixer.Play({std::make_shared<AudioClip>()}), 0u);
  EXPECT_EQ(Log::Count("Mixer: nothing to play (no clip, or an empty one)"), 2);

  const VoiceId voice = mixer.Play({Sine(440, kRate), NAN, NAN});
  EXPECT_TRUE(Log::Contains("Mixer: volume is not a number; the voice is muted"));
  EXPECT_TRUE(Log::Contains("Mixer: pitch is not a number; the voice plays at pitch 1"));
  EXPECT_EQ(Peak(Render(480)), 0.f);
  EXPECT_NEAR(mixer.Position(voice), 480.0 / kRate, 1e-9);
}

TEST_F(MixerTest, RunningOutOfVoicesRefusesTheNextUntilOneEnds) {
  const ClipRef shortClip = Sine(440, 256);
  for (int v = 0; v < Mixer::kMaxVoices; ++v) ASSERT_NE(mixer.Play({shortClip}), 0u);
  EXPECT_EQ(mixer.Play({shortClip}), 0u);
  EXPECT_EQ(Log::Count("Mixer: all 64 voices are sounding; sine is not played"), 1);
  Render(512);  // they all end
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_NE(mixer.Play({shortClip}), 0u);
}

// The mixer keeps a clip alive while it sounds, whoever made it has let go.
TEST_F(MixerTest, AClipLetGoByItsMakerPlaysOn) {
  ClipRef clip = Sine(440, kRate);
  const std::weak_ptr<const AudioClip> watch = clip;
  const VoiceId voice = mixer.Play({std::move(clip)});
  EXPECT_FALSE(watch.expired());
  EXPECT_GT(Peak(Render(512)), 0.4f);
  mixer.Stop(voice);
  Render(512);
  // Let go on the game side once a later voice reuses the slot: never on the render side.
  for (int v = 0; v < Mixer::kMaxVoices; ++v) mixer.Play({Sine(1, 64)});
  EXPECT_TRUE(watch.expired());
}

// Advance keeps the same clock as Render: positions, ends and loop wraps agree.
TEST_F(MixerTest, AdvanceMatchesRenderTiming) {
  Mixer silent;
  const ClipRef clip = Sine(440, 5000);
  const Mixer::PlayParams cases[] = {
      {clip}, {clip, 1, 1.5f}, {clip, 1, 0.75f, 0, true}, {clip, 1, 2, 0, true}};
  for (const Mixer::PlayParams& p : cases) {
    SCOPED_TRACE(p.pitch);
    const VoiceId heard = mixer.Play(p);
    const VoiceId quiet = silent.Play(p);
    for (int block : {512, 512, 700, 1500, 2000, 3000}) {
      Render(block);
      silent.Advance(block);
      ASSERT_NEAR(silent.Position(quiet), mixer.Position(heard), 1e-6);
      ASSERT_EQ(silent.IsPlaying(quiet), mixer.IsPlaying(heard));
    }
    mixer.Stop(heard);
    silent.Stop(quiet);
  }
}

// The game thread plays, changes and stops voices (and lets clips go) while another thread
// renders, as SDL's audio thread does. Run under the sanitizers this proves the hand-over.
TEST_F(MixerTest, GameAndRenderThreadsMeetSafely) {
  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};
  std::thread render([&] {
    std::vector<float> out(512 * 2);
    while (!done.load()) {
      mixer.Render(out.data(), 512);
      for (float s : out) {
        if (!(s >= -1.f && s <= 1.f)) std::abort();
      }
      blocks.fetch_add(1);
    }
  });
  std::vector<VoiceId> voices;
  for (int round = 0; round < 2000; ++round) {
    voices.push_back(
        mixer.Play({Sine(220 + round % 50, 600 + round % 7 * 100, 0.3f), 0.5f, 1, 0, round % 5 == 0}));
    if (voices.size() > 20) {
      mixer.Stop(voices.front());
      voices.erase(voices.begin());
    }
    mixer.SetVolume(voices.back(), 0.3f);
    mixer.SetPitch(voices.back(), 1.2f);
    if (round % 3 == 0) mixer.Pause(voices.back());
    if (round % 3 == 1) mixer.Resume(voices.front());
    (void)mixer.IsPlaying(voices.front());
    (void)mixer.Position(voices.back());
    if (round % 100 == 0) std::this_thread::yield();
  }
  mixer.StopAll();
  const int seen = blocks.load();
  while (blocks.load() < seen + 3) std::this_thread::yield();  // the stops have been rendered
  done = true;
  render.join();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine::test
