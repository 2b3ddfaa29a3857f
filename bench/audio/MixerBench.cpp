// What one device buffer costs the audio thread: 512 frames mixed from N looping voices of a
// two-second clip, at pitch 1 and at a resampled pitch. The budget is the buffer's length,
// 512 / 48000 s = 10.7 ms; the figure to watch is how small a share of it the mix takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

engine::ClipRef Tone(double hz) {
  auto clip = std::make_shared<engine::AudioClip>();
  const int frames = 2 * engine::AudioClip::kSampleRate;
  clip->samples.resize(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v =
        0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / engine::AudioClip::kSampleRate));
    clip->samples[2 * i] = clip->samples[2 * i + 1] = v;
  }
  return clip;
}

void RenderBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const float pitch = state.range(1) == 100 ? 1.f : static_cast<float>(state.range(1)) / 100;
  engine::Mixer mixer;
  for (int v = 0; v < voices; ++v) mixer.Play({Tone(220 + 30 * v), 0.5f, pitch, (v % 3 - 1) * 0.3f, true});
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] =
      benchmark::Counter(512.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderBlock)
    ->ArgNames({"voices", "pitch%"})
    ->Args({16, 100})
    ->Args({16, 113})
    ->Args({64, 113})
    ->Args({1, 100});

}  // namespace

BENCHMARK_MAIN();
