// A sound: interleaved stereo samples at the mixer's rate (48 kHz), values in [-1, 1]. Effects
// hold float samples in memory; long music may hold 16-bit samples instead, kept elsewhere (a
// file mapped into memory, whose pages are read in only as they are played, or a buffer of its
// own): half the size, and nothing at all until it plays. Clips are made once (synthesised or
// rendered) and shared read-only between audio sources, hence the shared_ptr in ClipRef: the
// mixer thread may still read a clip that its maker has let go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// 16-bit samples, frames * 2, left then right; `keep` owns what `data` points into.
struct CompactSamples {
  const int16_t* data = nullptr;
  size_t frames = 0;
  std::shared_ptr<const void> keep;
};

struct AudioClip {
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr float kCompactScale = 1.0f / 32767.0f;  // a 16-bit sample to [-1, 1]

  std::string name;
  std::vector<float> samples;  // frames * 2, left then right
  CompactSamples compact;      // used instead when `samples` is empty

  size_t Frames() const { return samples.empty() ? compact.frames : samples.size() / kChannels; }
  float Seconds() const { return static_cast<float>(Frames()) / kSampleRate; }
  float Sample(size_t index) const {  // index < Frames() * 2
    return samples.empty() ? static_cast<float>(compact.data[index]) * kCompactScale : samples[index];
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A float sample as a 16-bit one, rounded and held within range.
int16_t ToCompactSample(float sample);

// The 16-bit samples `frames` * 2 of them, `offset` bytes into the file at `path` (little-endian),
// mapped into memory where the system can, else read; empty samples (and one log line) when the
// file is shorter or cannot be read.
CompactSamples MapCompactSamples(const std::string& path, size_t offset, size_t frames);

// Writes a clip as a 16-bit stereo WAV file; false (and one log line) when it cannot.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
