/*
 * Keeps rendered music as PCM files and hands back clips that map them. A request is reduced to a
 * hash key, leftover part-files are cleared, and the kept file is used if its header, size and key
 * agree. Otherwise the score is rendered, written to a locked part-file, renamed into place and
 * read back through the same checks, so a fresh track and a kept one reach the caller by one path.
 * If writing or reading back fails, the samples stay in memory. Writers and cleaners share no
 * variables: they coordinate through file locks and names alone.
 */
#include "game/sounds/MusicCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/sounds/MusicRenderer.h"

namespace cafe::music {
namespace {

// Bump when the rendering changes in a way the key cannot see (a new effect, other reverb).
constexpr uint32_t kRenderVersion = 1;
// Fourteen characters, then zeros up to sixteen; ReadCached compares all sixteen bytes.
constexpr char kMagic[16] = "catcafe music\n";
constexpr uint32_t kFormatVersion = 1;

// FNV-1a, 64 bits: stable across runs and machines, unlike std::hash.
class KeyHash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  // Takes the bytes in memory order, lowest first, which the little-endian assertion below keeps
  // the same on every build.
  void Number(uint64_t value) {
    for (int i = 0; i < 8; ++i) Bytes(reinterpret_cast<const unsigned char*>(&value) + i, 1);
  }
  // Hashes the exact bit pattern, so the smallest change of a tempo or beat gives another key.
  void Real(double value) { Number(std::bit_cast<uint64_t>(value)); }
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" hashes
  // differently from "a" then "bc".
  void Text(const std::string& text) {
    Number(text.size());
    Bytes(text.data(), text.size());
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Written to disk as it lies in memory. The named fields take 16 + 4 * 4 + 2 * 8 = 48 bytes and
// the padding fills the rest of the 64, so the samples start at a fixed offset. Changing the
// layout calls for a new kFormatVersion.
struct Header {
  char magic[16];
  uint32_t version, sampleRate, channels, reserved;
  uint64_t key, frames;
  char padding[kCacheHeaderBytes - 48];
};
static_assert(sizeof(Header) == kCacheHeaderBytes);
static_assert(std::endian::native == std::endian::little, "the cache files are little-endian");

// A name beside the file that no other writer uses at the same time.
std::filesystem::path PartName(const std::filesystem::path& file) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const size_t thread = std::hash<std::thread::id>()(std::this_thread::get_id());
  return file.string() + ".part-" + std::to_string(stamp) + "-" + std::to_string(thread % 100000);
}

// Matches only parts of files whose own name ends in ".pcm"; a track kept under another ending
// would leave parts that the clean-up passes over.
bool IsPartName(const std::string& name) {
  return name.find(".pcm.part-") != std::string::npos;
}

// A new part-file, locked for as long as it is open; null when it cannot be made.
std::FILE* OpenPart(const std::filesystem::path& part) {
  // O_EXCL makes a name already taken an error, so a writer never opens another's part.
  const int fd = ::open(part.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // Does not wait for the lock: if a cleaner got to the new file first, this returns null and the
  // track stays in memory. Once fdopen succeeds the stream owns the descriptor, and closing it
  // drops the lock.
  std::FILE* file = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) ::close(fd);
  return file;
}

// The cached clip, or nothing when the file is missing, broken or made from something else.
bool ReadCached(const std::filesystem::path& file, uint64_t key, engine::AudioClip& clip) {
  std::error_code error;
  // A file that was never made is the ordinary first run, so it returns without a log line.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const auto size = std::filesystem::file_size(file, error);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.string().c_str(), "rb"), &std::fclose);
  Header header{};
  const bool whole = in && std::fread(&header, 1, sizeof header, in.get()) == sizeof header;
  in.reset();
  // A frame is two 16-bit samples, 4 bytes: 1000 frames need exactly 64 + 4000 = 4064 bytes, and a
  // file cut short or grown fails here before it is mapped.
  const bool fits = whole && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                    header.version == kFormatVersion &&
                    header.sampleRate == static_cast<uint32_t>(engine::AudioClip::kSampleRate) &&
                    header.channels == static_cast<uint32_t>(engine::AudioClip::kChannels) &&
                    header.frames > 0 && !error && size == kCacheHeaderBytes + header.frames * 4;
  if (!fits || header.key != key) {
    engine::Log::Write("Sounds: the kept " + file.filename().string() + " is " +
                       (fits ? "from another score or soundfont" : "broken") + "; it is made again");
    return false;
  }
  clip.compact = engine::MapCompactSamples(file.string(), kCacheHeaderBytes, header.frames);
  return clip.compact.data != nullptr;
}

// Writes the track; false (one log line, nothing left behind) when the file cannot be written.
bool WriteCached(const std::filesystem::path& file, uint64_t key, const dsp::Stereo& audio) {
  std::error_code error;
  // A failure here is not checked, because OpenPart then fails as well and leads to the same log
  // line.
  std::filesystem::create_directories(file.parent_path(), error);
  // The part sits in the target's own folder, so the rename stays within one file system and
  // replaces an older track in one step.
  const std::filesystem::path part = PartName(file);
  bool ok = false;
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(OpenPart(part), &std::fclose);
    if (out) {
      Header header{};
      std::memcpy(header.magic, kMagic, sizeof kMagic);
      header.version = kFormatVersion;
      header.sampleRate = engine::AudioClip::kSampleRate;
      header.channels = engine::AudioClip::kChannels;
      header.key = key;
      header.frames = static_cast<uint64_t>(audio.Frames());
      ok = std::fwrite(&header, 1, sizeof header, out.get()) == sizeof header;
      // Interleaved a block at a time: no second copy of the whole track.
      std::array<int16_t, 2 * 4096> block;
      // 10000 frames go out as 4096, 4096 and 1808; the first short write ends the loop.
      for (int at = 0; ok && at < audio.Frames(); at += 4096) {
        const int count = std::min(4096, audio.Frames() - at);
        for (int i = 0; i < count; ++i) {
          block[2 * i] = engine::ToCompactSample(audio.left[at + i]);
          block[2 * i + 1] = engine::ToCompactSample(audio.right[at + i]);
        }
        ok = std::fwrite(block.data(), sizeof(int16_t), 2 * static_cast<size_t>(count), out.get()) ==
             2 * static_cast<size_t>(count);
      }
      // Pushes out buffered samples before the rename, so a full disk shows up while the old file
      // is still in place.
      ok = std::fflush(out.get()) == 0 && ok;
      // Renamed while still locked, so no other run takes it for abandoned meanwhile.
      if (ok) std::filesystem::rename(part, file, error);
      // release() hands the stream over so that it is not closed twice, and the result of fclose
      // counts too. A successful rename has cleared `error`.
      ok = std::fclose(out.release()) == 0 && ok && !error;
    }
  }
  if (!ok) {
    std::filesystem::remove(part, error);
    engine::Log::Write("Sounds: cannot keep " + file.filename().string() + " in " +
                       file.parent_path().string() + "; the track stays in memory");
  }
  return ok;
}

// The track in memory as 16-bit samples, for when it cannot be kept in a file.
engine::CompactSamples InMemory(const dsp::Stereo& audio) {
  auto samples = std::make_shared<std::vector<int16_t>>(2 * static_cast<size_t>(audio.Frames()));
  for (int i = 0; i < audio.Frames(); ++i) {
    (*samples)[2 * i] = engine::ToCompactSample(audio.left[i]);
    (*samples)[2 * i + 1] = engine::ToCompactSample(audio.right[i]);
  }
  const int16_t* data = samples->data();
  // The shared pointer travels with the raw one to keep the vector alive; moving it does not move
  // the samples.
  return {data, static_cast<size_t>(audio.Frames()), std::move(samples)};
}

}  // namespace

void RemoveAbandonedParts(const std::filesystem::path& folder) {
  std::error_code failure;
  // A folder that does not exist yet sets `failure`, and the loop is skipped.
  std::filesystem::directory_iterator entry(folder, failure);
  for (; !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
    if (!IsPartName(entry->path().filename().string())) continue;
    // O_NONBLOCK keeps a pipe with a matching name from stalling the open.
    const int fd = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // flock belongs to each separate open, so a writer on another thread of this same process also
    // makes this fail and keeps its part.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry->path().c_str());
    ::close(fd);
  }
}

// The order of the fields is part of the key: moving, adding or dropping one makes every kept
// track stale once.
uint64_t TrackKey(const Score& score, const std::string& soundFontPath) {
  KeyHash key;
  key.Number(kRenderVersion);
  key.Number(engine::AudioClip::kSampleRate);
  key.Real(kTailSeconds);
  key.Real(kMusicPeakDb);
  key.Text(score.name);
  key.Real(score.bpm);
  key.Number(static_cast<uint64_t>(score.bars));
  key.Number(static_cast<uint64_t>(score.beatsPerBar));
  for (const Instrument& i : score.instruments) {
    for (int v : {i.channel, i.program, i.volume, i.pan, i.reverb, static_cast<int>(i.role)})
      key.Number(static_cast<uint64_t>(v));
  }
  for (const Note& n : score.notes) {
    key.Real(n.beat);
    key.Real(n.beats);
    for (int v : {n.channel, n.key, n.velocity}) key.Number(static_cast<uint64_t>(v));
  }
  // The soundfont as the file it is now: another one, or none, sounds different.
  key.Text(soundFontPath);
  std::error_code error;
  const auto size = std::filesystem::file_size(soundFontPath, error);
  // A soundfont that cannot be read counts as size 0 and time 0, so installing one later changes
  // the key and the track is rendered again.
  key.Number(error ? 0 : size);
  const auto time = std::filesystem::last_write_time(soundFontPath, error);
  key.Number(error ? 0 : static_cast<uint64_t>(time.time_since_epoch().count()));
  return key.Value();
}

engine::AudioClip CachedMusic(const Score& score, const std::string& soundFontPath,
                              const std::filesystem::path& file, const std::atomic<bool>* cancel,
                              bool* renderedNow) {
  // Set before any return, so a kept track and a cancelled render both report false.
  if (renderedNow) *renderedNow = false;
  const uint64_t key = TrackKey(score, soundFontPath);
  engine::AudioClip clip;
  clip.name = score.name;
  RemoveAbandonedParts(file.parent_path());
  if (ReadCached(file, key, clip)) return clip;

  const auto started = std::chrono::steady_clock::now();
  std::string how;
  const dsp::Stereo audio = RenderMusicAudio(score, soundFontPath, cancel, &how);
  if (audio.Frames() == 0) return {};  // cancelled
  if (renderedNow) *renderedNow = true;
  // Reading back swaps the float render for the mapped file; InMemory runs if either step fails.
  if (!WriteCached(file, key, audio) || !ReadCached(file, key, clip)) clip.compact = InMemory(audio);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char line[200];
  std::snprintf(line, sizeof line, "Sounds: rendered %s (%.1f s) in %.2f s with %s, kept for later starts",
                score.name.c_str(), clip.Seconds(), took, how.c_str());
  engine::Log::Write(line);
  return clip;
}

}  // namespace cafe::music
