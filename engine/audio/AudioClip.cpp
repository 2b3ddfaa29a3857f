/*
 * Converts float samples to 16-bit ones, gives access to 16-bit samples stored in a file, and
 * writes a clip as a PCM WAV. Stored samples are memory-mapped where POSIX allows it and read into
 * a buffer elsewhere; either way the result carries a shared owner of the memory its pointer
 * refers to. A failed read is logged and gives an empty result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define CATCAFE_MAP_FILES 1
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {
// Low byte first whatever the machine's own order, as WAV requires.
void Put32(std::FILE* f, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
  const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

int16_t ToCompactSample(float sample) {
  // NaN passes through clamp unchanged, and lrint has no defined result for it.
  if (!(sample == sample)) return 0;  // not a number
  // Rounds to nearest: 0.5 gives 16383.5, stored as 16384.
  return static_cast<int16_t>(std::lrint(std::clamp(sample, -1.f, 1.f) * 32767.f));
}

CompactSamples MapCompactSamples(const std::string& path, size_t offset, size_t frames) {
  const size_t bytes = frames * AudioClip::kChannels * sizeof(int16_t);
  auto fail = [&](const char* why) {
    Log::Write("Audio: cannot read the samples of " + path + ": " + why);
    return CompactSamples{};
  };
  if (frames == 0) return fail("no samples");
#ifdef CATCAFE_MAP_FILES
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("it cannot be opened");
  struct stat info {};
  // Checked before mapping, because touching a mapped page wholly past the file's end raises
  // SIGBUS instead of returning an error.
  if (::fstat(fd, &info) != 0 || static_cast<size_t>(info.st_size) < offset + bytes) {
    ::close(fd);
    return fail("it is shorter than its header says");
  }
  // Mapped from the file's start, since mmap accepts only page-aligned offsets; the sample offset
  // is added to the pointer below.
  void* mapped = ::mmap(nullptr, offset + bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping stays without the descriptor
  if (mapped == MAP_FAILED) return fail("it cannot be mapped");
  const size_t length = offset + bytes;
  // The last owner to go unmaps the whole range, so the deleter keeps the length.
  std::shared_ptr<const void> keep(mapped,
                                   [length](const void* at) { ::munmap(const_cast<void*>(at), length); });
  return {reinterpret_cast<const int16_t*>(static_cast<const char*>(mapped) + offset), frames,
          std::move(keep)};
#else
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return fail("it cannot be opened");
  auto buffer = std::make_shared<std::vector<int16_t> >(frames * AudioClip::kChannels);
  if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(buffer->data(), 1, bytes, file.get()) != bytes) {
    return fail("it is shorter than its header says");
  }
  // Taken before the move empties `buffer`; the vector itself stays put, so the pointer holds.
  const int16_t* data = buffer->data();
  return {data, frames, std::move(buffer)};
#endif
}

bool SaveWav(const AudioClip& clip, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    Log::Write("Could not write WAV file: " + path);
    return false;
  }
  std::FILE* f = file.get();
  const size_t count = clip.Frames() * AudioClip::kChannels;
  const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
  std::fwrite("RIFF", 1, 4, f);
  // Everything after these first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples.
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
  for (size_t i = 0; i < count; ++i) {
    const float c = std::clamp(clip.Sample(i), -1.f, 1.f);
    // Truncates toward zero, so 0.5 gives 16383. Going through int16_t keeps negatives defined: -1
    // becomes -32767, written as 0x8001.
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.f)));
  }
  if (std::ferror(f)) {
    Log::Write("Could not write WAV file: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
