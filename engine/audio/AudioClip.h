// A sound in memory: interleaved stereo float samples at the mixer's rate (48 kHz), values in
// [-1, 1]. Clips are made once (synthesised or rendered) and shared read-only between audio
// sources, hence the shared_ptr in ClipRef: the mixer thread may still read a clip that its maker
// has let go.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  std::string name;
  std::vector<float> samples;  // frames * 2, left then right

  size_t Frames() const { return samples.size() / kChannels; }
  float Seconds() const { return static_cast<float>(Frames()) / kSampleRate; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Writes a clip as a 16-bit stereo WAV file; false (and one log line) when it cannot.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
