// Clips of 16-bit samples (long music, mapped from a file): they play as their float originals
// do, to the nearest 16-bit step, whatever the pitch and across the loop's seam; and a file
// shorter than its samples is refused with one line instead of being read past its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

ClipRef Tone(size_t frames) {
  auto clip = std::make_shared<AudioClip>();
  for (size_t i = 0; i < frames; ++i) {
    clip->samples.push_back(0.4f * std::sin(0.05f * static_cast<float>(i)));
    clip->samples.push_back(0.3f * std::cos(0.031f * static_cast<float>(i)));
  }
  return clip;
}

ClipRef Compact(const AudioClip& from) {
  auto samples = std::make_shared<std::vector<int16_t>>();
  for (float s : from.samples) samples->push_back(ToCompactSample(s));
  auto clip = std::make_shared<AudioClip>();
  clip->compact = {samples->data(), from.Frames(), samples};
  return clip;
}

std::vector<float> Play(const ClipRef& clip, float pitch, bool loop, int frames) {
  Mixer mixer;
  mixer.Play({.clip = clip, .volume = 0.5f, .pitch = pitch, .loop = loop});
  std::vector<float> out(2 * static_cast<size_t>(frames));
  mixer.Render(out.data(), frames);
  return out;
}

TEST(CompactClip, PlaysAsItsFloatOriginal) {
  const ClipRef original = Tone(3000);
  const ClipRef compact = Compact(*original);
  EXPECT_EQ(compact->Frames(), original->Frames());
  for (float pitch : {1.0f, 0.73f, 1.9f}) {
    for (bool loop : {false, true}) {
      const auto a = Play(original, pitch, loop, 4000);  // past the end, or round the seam
      const auto b = Play(compact, pitch, loop, 4000);
      float largest = 0;
      for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
      EXPECT_LE(largest, 1.0f / 32767) << "pitch " << pitch << (loop ? ", looping" : "");
    }
  }
  EXPECT_EQ(ToCompactSample(2.f), 32767);
  EXPECT_EQ(ToCompactSample(-2.f), -32767);
  EXPECT_EQ(ToCompactSample(std::nanf("")), 0);
}

TEST(CompactClip, MappedFromAFileAndRefusedWhenTheFileIsShort) {
  Log::SetEcho(false);
  const auto path = std::filesystem::temp_directory_path() / ("compact-" + std::to_string(::getpid()));
  const std::vector<int16_t> samples = {1, -2, 300, -400, 32767, -32767};
  {
    std::ofstream out(path, std::ios::binary);
    out << "HEAD";  // four bytes before the samples
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * 2));
  }
  const CompactSamples read = MapCompactSamples(path.string(), 4, 3);
  ASSERT_NE(read.data, nullptr);
  EXPECT_EQ(std::vector<int16_t>(read.data, read.data + 6), samples);

  Log::Clear();
  EXPECT_EQ(MapCompactSamples(path.string(), 4, 4).data, nullptr);  // one frame more than is there
  EXPECT_EQ(Log::Count("Audio: cannot read the samples of " + path.string() +
                       ": it is shorter than its header says"),
            1);
  EXPECT_EQ(MapCompactSamples(path.string() + "-missing", 0, 1).data, nullptr);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
