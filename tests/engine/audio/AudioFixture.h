// Shared by the audio tests: synthesised sine clips, a mixer installed as the current one for the
// test's length, and measures of rendered buffers (level, peak, zero crossings).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine::test {

constexpr int kRate = AudioClip::kSampleRate;

// The same sine on both channels, starting at phase 0.
inline ClipRef Sine(double hz, int frames, float amplitude = 0.5f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "sine";
  clip->samples.resize(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    clip->samples[2 * i] = clip->samples[2 * i + 1] = v;
  }
  return clip;
}

inline float Rms(const std::vector<float>& buffer, int channel = 0) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(channel); i < buffer.size(); i += 2, ++n) sum += buffer[i] * buffer[i];
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.f;
}

inline float Peak(const std::vector<float>& buffer) {
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Sign changes on the left channel from frame `from` (inclusive) to `to` (exclusive).
inline int ZeroCrossings(const std::vector<float>& buffer, int from, int to) {
  int count = 0;
  for (int i = from + 1; i < to; ++i) {
    if ((buffer[2 * (i - 1)] < 0) != (buffer[2 * i] < 0)) ++count;
  }
  return count;
}

// A mixer of the test's own, current for as long as the test runs; renders into fresh buffers.
struct MixerFixture : ::testing::Test {
  Mixer mixer;
  Mixer* previous = nullptr;
  MixerFixture() {
    previous = Mixer::SetCurrent(&mixer);
    Log::SetEcho(false);
    Log::Clear();
  }
  ~MixerFixture() override {
    Mixer::SetCurrent(previous);
    Log::SetEcho(true);
  }
  std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.f);  // Render must overwrite it
    mixer.Render(out.data(), frames);
    return out;
  }
};

}  // namespace engine::test
