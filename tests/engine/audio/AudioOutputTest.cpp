// The output without a device: a headless run and SDL's dummy driver both fall back to silence
// with one log line, and the game thread's frame time then keeps the mixer's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

struct AudioOutputTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device here, even outside ctest
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(AudioOutputTest, NoDeviceMeansSilenceWithOneLogLine) {
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless);
    Log::Clear();
    AudioOutput output;
    EXPECT_FALSE(output.Open(headless));
    EXPECT_TRUE(output.IsOpen());
    EXPECT_FALSE(output.HasDevice());
    EXPECT_EQ(Mixer::Current(), &output.GetMixer());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0],
              headless ? "Audio: no sound device (a headless run); the game plays on in silence"
                       : "Audio: no sound device (the dummy audio driver); the game plays on in silence");
    output.Close();
    EXPECT_EQ(Mixer::Current(), nullptr);
  }
}

// Sixty frames of 1/60 s are exactly one second of clip: the remainders of frames carry over.
TEST_F(AudioOutputTest, SilentModeAdvancesPositionsByFrameTime) {
  AudioOutput output;
  output.Open(true);
  World world;
  AudioSource* source = world.CreateGameObject("Music 0 MenuMusic")->AddComponent<AudioSource>();
  source->clip = Sine(440, kRate);
  source->Play();
  for (int frame = 0; frame < 30; ++frame) output.AdvanceSilently(1.0 / 60);
  EXPECT_NEAR(source->Time(), 0.5, 1.0 / kRate);
  source->Pause();
  for (int frame = 0; frame < 30; ++frame) output.AdvanceSilently(1.0 / 60);
  EXPECT_NEAR(source->Time(), 0.5, 1.0 / kRate);
  source->UnPause();
  for (int frame = 0; frame < 29; ++frame) output.AdvanceSilently(1.0 / 60);
  EXPECT_TRUE(source->IsPlaying());
  output.AdvanceSilently(1.0 / 60);
  EXPECT_FALSE(source->IsPlaying());

  // Nonsense frame times are skipped; a long stall is caught up in one go.
  source->loop = true;
  source->Play();
  output.AdvanceSilently(-1);
  output.AdvanceSilently(NAN);
  EXPECT_EQ(source->Time(), 0);
  output.AdvanceSilently(3600.25);
  EXPECT_NEAR(source->Time(), 0.25, 1e-6);
}

TEST_F(AudioOutputTest, ClosedOrMovedOutputsBehave) {
  AudioOutput first;
  first.Open(true);
  Mixer* mixer = &first.GetMixer();
  AudioOutput second(std::move(first));
  EXPECT_EQ(Mixer::Current(), mixer);  // the same mixer, now the second's
  EXPECT_EQ(&second.GetMixer(), mixer);
  first.Close();  // the moved-from output owns nothing to close
  EXPECT_EQ(Mixer::Current(), mixer);
  second.OnDeviceRemoved(7);  // no device: nothing to lose
  second.Close();
  EXPECT_EQ(Mixer::Current(), nullptr);
  second.AdvanceSilently(1);  // closed: nothing happens, nothing breaks
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// SDL's disk driver is a real device that writes to a file: the callback path, SDL's thread
// rendering the mixer, and the fall-back when the device goes away, all without speakers.
TEST_F(AudioOutputTest, DeviceRendersOnSdlsThreadAndFallsBackWhenRemoved) {
  const std::string file = ::testing::TempDir() + "catcafe_audio_disk.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  AudioOutput output;
  if (!output.Open(false)) GTEST_SKIP() << "SDL has no disk audio driver here";
  ASSERT_TRUE(output.HasDevice());
  EXPECT_TRUE(Log::Lines().empty());
  World world;
  AudioSource* source = world.CreateGameObject("Music 1 BackgroundMusic")->AddComponent<AudioSource>();
  source->clip = Sine(440, kRate);
  source->loop = true;
  source->Play();
  for (int wait = 0; wait < 3000 && source->Time() == 0; ++wait)  // up to 30 s on a busy machine
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(source->Time(), 0) << "SDL's thread never rendered";
  output.AdvanceSilently(0.5);  // a device runs: the frame time does not move the clock
  EXPECT_LT(source->Time(), 0.45);
  EXPECT_TRUE(source->IsPlaying());

  output.OnDeviceRemoved(output.DeviceId() + 1);  // another device: ignored
  ASSERT_TRUE(output.HasDevice());
  output.OnDeviceRemoved(output.DeviceId());
  EXPECT_FALSE(output.HasDevice());
  EXPECT_TRUE(Log::Contains("Audio: no sound device (the device was removed); the game plays on in silence"));
  const double held = source->Time();
  output.AdvanceSilently(0.25);  // the game thread keeps the clock now
  EXPECT_NEAR(source->Time(), std::fmod(held + 0.25, 1.0), 1e-6);
  EXPECT_TRUE(source->IsPlaying());
  output.Close();

  // What SDL's thread wrote is the sine, as floats: sound, not silence or noise.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> written(4096);
  in.read(reinterpret_cast<char*>(written.data()),
          static_cast<std::streamsize>(written.size() * sizeof(float)));
  written.resize(static_cast<size_t>(in.gcount()) / sizeof(float));
  EXPECT_GT(Peak(written), 0.4f);
  EXPECT_LE(Peak(written), 0.5f);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace engine::test
