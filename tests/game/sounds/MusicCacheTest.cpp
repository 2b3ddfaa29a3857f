// Music kept in the data folder: made once and read back sample for sample on later starts;
// a file that is stale (another score) or damaged in any way is made again, with one line; a
// folder that cannot be written still gives the track, in memory; part-files that a killed run left
// are removed, those another run is writing kept. The library makes the track
// the game asks to play first before the other.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "game/sounds/MusicCache.h"
#include "game/sounds/MusicRenderer.h"
#include "game/sounds/SoundLibrary.h"

namespace cafe::music {
namespace {

namespace fs = std::filesystem;

// No soundfont: the built-in synth plays, quickly and the same every time.
constexpr const char* kNoSoundFont = "/nonexistent/none.sf2";

// Two bars of a few notes: short to render.
Score TinyScore(int velocity = 90) {
  Score score;
  score.name = "Tiny";
  score.bpm = 120;
  score.bars = 2;
  score.instruments = {{0, 0, 100, 64, 40, Role::MELODY}};
  // Six notes one beat apart, keys 60 to 70 in whole tones, each 0.8 of a beat long. Changing the
  // velocity gives a different score under the same name, which the stale-file test relies on.
  for (int i = 0; i < 6; ++i) score.notes.push_back({i * 1.0, 0.8, 0, 60 + 2 * i, velocity});
  return score;
}

struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("music-cache-" + std::to_string(::getpid()));
  // Also cleared at the start, since a crashed run with the same process id could have left a
  // track that would be read back instead of rendered.
  Scratch() { fs::remove_all(dir); }
  ~Scratch() { fs::remove_all(dir); }
};

std::vector<int16_t> SamplesOf(const engine::AudioClip& clip) {
  // A clip without 16-bit data gives an empty list, which the damage test rejects before using it
  // as its reference.
  if (!clip.compact.data) return {};
  // Copied out because callers pass temporary clips. The count is doubled as each frame holds a
  // left and a right sample.
  return {clip.compact.data, clip.compact.data + 2 * clip.compact.frames};
}

TEST(MusicCache, MadeOnceThenReadBackSampleForSample) {
  engine::Log::SetEcho(false);
  Scratch scratch;
  // Neither the scratch folder nor "music" exists yet, so the cache must create the whole path.
  const fs::path file = scratch.dir / "music" / "Tiny.pcm";
  bool rendered = false;
  const engine::AudioClip first = CachedMusic(TinyScore(), kNoSoundFont, file, nullptr, &rendered);
  EXPECT_TRUE(rendered);
  ASSERT_TRUE(fs::is_regular_file(file));
  ASSERT_GT(first.Frames(), 0u);
  EXPECT_TRUE(first.samples.empty()) << "kept as 16-bit samples, not floats";
  EXPECT_NEAR(first.Seconds(), TinyScore().LoopSeconds(), 1e-3);

  // The same sound as rendering it in memory, to the nearest 16-bit step.
  const engine::AudioClip plain = RenderMusic(TinyScore(), kNoSoundFont);
  // Must hold before the loop, which uses the plain clip's indexes to read from the cached one.
  ASSERT_EQ(plain.Frames(), first.Frames());
  float largest = 0;
  for (size_t i = 0; i < plain.samples.size(); ++i) {
    largest = std::max(largest, std::abs(plain.samples[i] - first.Sample(i)));
  }
  // One 16-bit step, about 0.00003 of full scale, is the most that turning floats into 16-bit
  // samples may cost.
  EXPECT_LE(largest, 1.0f / 32767);

  const engine::AudioClip again = CachedMusic(TinyScore(), kNoSoundFont, file, nullptr, &rendered);
  // The flag is still true from the first call, so this also shows that a cache hit writes false
  // to it.
  EXPECT_FALSE(rendered) << "a later start reads the kept file";
  EXPECT_EQ(SamplesOf(again), SamplesOf(first));
  // A temporary or partly written file left beside the track would show up here.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_EQ(entry.path(), file) << "nothing but the track is left in the folder";
  }
}

TEST(MusicCache, PartFilesLeftByAKilledRunAreRemovedAndOnesBeingWrittenKept) {
  engine::Log::SetEcho(false);
  Scratch scratch;
  const fs::path file = scratch.dir / "music" / "Tiny.pcm";
  fs::create_directories(file.parent_path());
  const fs::path abandoned = file.string() + ".part-123-4", other = scratch.dir / "music" / "Other.pcm.part-5-6";
  const fs::path writing = file.string() + ".part-789-1";
  for (const fs::path& part : {abandoned, other, writing}) std::ofstream(part) << "half a track";
  // Another run still writing its part-file holds a lock on it.
  const int held = ::open(writing.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  for (int start = 0; start < 2; ++start) {  // a first start that renders, and one that reads the file
    SCOPED_TRACE(start);
    EXPECT_GT(CachedMusic(TinyScore(), kNoSoundFont, file).Frames(), 0u);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(fs::exists(writing));
    std::ofstream(abandoned) << "another killed run";
  }
  ::close(held);
}

TEST(MusicCache, StaleOrDamagedFilesAreMadeAgain) {
  engine::Log::SetEcho(false);
  Scratch scratch;
  const fs::path file = scratch.dir / "Tiny.pcm";
  bool rendered = false;
  const auto good = SamplesOf(CachedMusic(TinyScore(), kNoSoundFont, file, nullptr, &rendered));
  ASSERT_FALSE(good.empty());
  // Taken while the file is whole; the cuts below are measured from it.
  const auto size = fs::file_size(file);

  struct Damage {
    const char* what;
    std::function<void()> make;
    // The part of the log line that tells a broken file from a well-formed one with the wrong key.
    const char* line;
  } damages[] = {
      {"cut short", [&] { fs::resize_file(file, size / 2); }, "broken"},
      {"cut inside its header", [&] { fs::resize_file(file, 20); }, "broken"},
      {"empty", [&] { fs::resize_file(file, 0); }, "broken"},
      {"longer than its header says", [&] { std::ofstream(file, std::ios::app) << "extra"; }, "broken"},
      {"another kind of file",
       [&] {
         // Opening for both reading and writing keeps the contents, so just the first four bytes
         // change. The stream closes when the lambda returns, before the cache reads the file.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.write("RIFF", 4);
       },
       "broken"},
      {"a key from another score",
       [&] {
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         // Eight bytes of the key are overwritten and the length stays the same, so the file still
         // looks well formed and is turned down as stale, not broken.
         f.seekp(32);
         f.write("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
       },
       "from another score or soundfont"},
  };
  for (const Damage& d : damages) {
    // Every round starts from a whole file: either the first good one, or the one the previous
    // round made again and read back.
    d.make();
    engine::Log::Clear();
    const auto made = SamplesOf(CachedMusic(TinyScore(), kNoSoundFont, file, nullptr, &rendered));
    EXPECT_TRUE(rendered) << d.what;
    EXPECT_EQ(
        engine::Log::Count(std::string("Sounds: the kept Tiny.pcm is ") + d.line + "; it is made again"), 1)
        << d.what;
    // An exact match is possible because the built-in synth gives the same samples on each render.
    EXPECT_EQ(made, good) << d.what;
    CachedMusic(TinyScore(), kNoSoundFont, file, nullptr, &rendered);
    EXPECT_FALSE(rendered) << d.what << ": mended for the next start";
  }

  // Another score under the same name is another track.
  const auto louder = SamplesOf(CachedMusic(TinyScore(110), kNoSoundFont, file, nullptr, &rendered));
  // Velocity 110 instead of 90 changes the key, although the name and the file are the same.
  EXPECT_TRUE(rendered);
  EXPECT_NE(louder, good);
  // The soundfont's path is part of the key, so the same score with another font is not taken from
  // the kept file.
  EXPECT_NE(TrackKey(TinyScore(), kNoSoundFont), TrackKey(TinyScore(), "/another/font.sf2"));
  EXPECT_EQ(TrackKey(TinyScore(), kNoSoundFont), TrackKey(TinyScore(), kNoSoundFont));
}

TEST(MusicCache, AFolderThatCannotBeWrittenStillGivesTheTrack) {
  engine::Log::SetEcho(false);
  Scratch scratch;
  // The scratch object only removes its folder, and a stream does not create missing parents, so
  // the folder must be made before the blocking file.
  fs::create_directories(scratch.dir);
  std::ofstream(scratch.dir / "music") << "a file where the folder should be";
  engine::Log::Clear();
  bool rendered = false;
  const engine::AudioClip clip =
      CachedMusic(TinyScore(), kNoSoundFont, scratch.dir / "music" / "Tiny.pcm", nullptr, &rendered);
  EXPECT_TRUE(rendered);
  EXPECT_GT(clip.Frames(), 0u);
  // Even without a file the samples arrive in the 16-bit form, so callers read the clip the same
  // way in both cases.
  EXPECT_NE(clip.compact.data, nullptr);
  EXPECT_EQ(engine::Log::Count("Sounds: cannot keep Tiny.pcm in " + (scratch.dir / "music").string() +
                               "; the track stays in memory"),
            1);
}

TEST(MusicCache, TheTrackAskedForFirstIsMadeFirst) {
  struct Case {
    const char* what;
    const char* asked;  // before the work reaches the music; null: none
    std::vector<std::string> order;
  } cases[] = {
      {"the title's music by default", nullptr, {"MenuMusic", "BackgroundMusic"}},
      {"a café opened straight away", "BackgroundMusic", {"BackgroundMusic", "MenuMusic"}},
      {"the title asking for its own", "MenuMusic", {"MenuMusic", "BackgroundMusic"}},
  };
  for (const Case& c : cases) {
    std::mutex lock;
    std::vector<std::string> made;
    {
      SoundLibrary library([&](const std::string& name, const std::atomic<bool>&) {
        // The callback runs on the library's worker thread, hence the lock around the list.
        std::lock_guard guard(lock);
        made.push_back(name);
        engine::AudioClip clip;
        // 48 silent stereo frames: an empty clip would count as a failed render.
        clip.samples.assign(96, 0.f);
        return clip;
      });
      // The preference has to be given before WaitUntilReady, which starts the work and so settles
      // which track goes first.
      if (c.asked) library.Prefer(c.asked);
      library.WaitUntilReady();
    }
    // Read without the lock because the library, and its worker with it, is gone by now.
    EXPECT_EQ(made, c.order) << c.what;
  }
}

}  // namespace
}  // namespace cafe::music
