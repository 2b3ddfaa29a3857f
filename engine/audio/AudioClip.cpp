#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {
void Put32(std::FILE* f, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
  const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool SaveWav(const AudioClip& clip, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    Log::Write("Could not write WAV file: " + path);
    return false;
  }
  std::FILE* f = file.get();
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, AudioClip::kChannels);
  Put32(f, AudioClip::kSampleRate);
  Put32(f, AudioClip::kSampleRate * AudioClip::kChannels * 2);
  Put16(f, AudioClip::kChannels * 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float s : clip.samples) {
    const float c = std::clamp(s, -1.f, 1.f);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.f)));
  }
  if (std::ferror(f)) {
    Log::Write("Could not write WAV file: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
