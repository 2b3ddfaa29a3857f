// The library's contract with the game: names, unknown names, music that arrives in the
// background without holding anyone up, and the sound sheet on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "game/sounds/SoundLibrary.h"
#include "game/sounds/Sounds.h"
#include "tests/game/sounds/ClipChecks.h"

namespace cafe {
namespace {

namespace fs = std::filesystem;

// A scratch path of this test process's own, so parallel runs never share one.
fs::path Scratch(const std::string& leaf) {
  // The process id keeps two test programs apart, but within one program the same leaf gives the
  // same path, so tests here must use different leaves.
  return fs::temp_directory_path() / (leaf + "-" + std::to_string(::getpid()));
}

// A quick stand-in track: one second of a quiet tone.
engine::AudioClip ToneTrack(const std::string& name) {
  engine::AudioClip clip;
  clip.name = name;
  for (int i = 0; i < engine::AudioClip::kSampleRate; ++i) {
    // At 48000 frames a second a 480 Hz tone takes 100 frames per cycle, so the track ends on a
    // whole cycle and its last frame leads back into its first.
    const float s = 0.3f * std::sin(2.f * 3.14159265f * 480.f * float(i) / 48000.f);
    // Samples are interleaved, left then right, so the same value goes in twice and one frame
    // takes two entries.
    clip.samples.push_back(s);
    clip.samples.push_back(s);
  }
  return clip;
}

TEST(Library, NamesHoldEveryNameTheGameAsksFor) {
  // The search below proves membership alone: further names in the list, or another order, do not
  // fail this test.
  const auto names = Sounds::Names();
  for (const char* wanted :
       {"ButtonClick", "ClosedSign", "Clock", "Trash", "Purchase", "Hiss", "EntranceBell", "OrderBell",
        "Meow", "Money High", "Money Med", "Money Low", "MenuMusic", "BackgroundMusic"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  EXPECT_TRUE(SoundLibrary::IsMusic("MenuMusic"));
  EXPECT_FALSE(SoundLibrary::IsMusic("Meow"));
}

TEST(Library, UnknownNameLogsOneLineAndGivesNothing) {
  SoundLibrary library([](const std::string& n, const std::atomic<bool>&) { return ToneTrack(n); });
  // Two of these are near misses: "meow" differs from "Meow" in case alone, and "Money  High" has
  // two spaces. The lookup must match exactly, without folding case or tidying spaces.
  for (const char* name : {"Nope", "meow", "", "Money  High"}) {
    // Cleared inside the loop so that the counts below belong to this name and not to the ones
    // before it.
    engine::Log::Clear();
    EXPECT_EQ(library.Get(name), nullptr) << name;
    EXPECT_EQ(engine::Log::Lines().size(), 1u) << name;
    EXPECT_EQ(engine::Log::Count(std::string("Sounds: no sound named \"") + name + "\""), 1) << name;
    EXPECT_FALSE(library.IsReady(name));
  }
}

TEST(Library, AnEffectIsMadeOnceAndShared) {
  SoundLibrary library([](const std::string& n, const std::atomic<bool>&) { return ToneTrack(n); });
  const auto first = library.Get("OrderBell");
  ASSERT_NE(first, nullptr);
  // Compares the references, not the sound: a second clip with equal samples would still fail.
  EXPECT_EQ(library.Get("OrderBell"), first);
  EXPECT_TRUE(library.IsReady("OrderBell"));
}

// A call that should not wait for the music, run where a test can see whether it returned while
// the music is held back. A minute is no time bound on the call: only a call that waits for the
// held-back render never returns.
bool ReturnsWhileTheMusicIsHeldBack(const std::function<void()>& call) {
  auto done = std::async(std::launch::async, call);
  return done.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
}

TEST(Library, MusicArrivesInTheBackgroundWithoutHoldingUpStartUp) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  SoundLibrary library([released](const std::string& n, const std::atomic<bool>&) {
    released.wait();  // a slow render
    return ToneTrack(n);
  });
  const bool returned = ReturnsWhileTheMusicIsHeldBack([&] {
    library.StartBackgroundWork();
    library.StartBackgroundWork();  // a second call does nothing
  });
  EXPECT_TRUE(returned) << "start-up waited for the music";
  EXPECT_EQ(library.Get("MenuMusic"), nullptr);
  EXPECT_FALSE(library.IsReady("BackgroundMusic"));
  EXPECT_NE(library.Get("ButtonClick"), nullptr) << "effects do not wait for the music";
  release.set_value();
  library.WaitUntilReady();
  for (const char* track : {"MenuMusic", "BackgroundMusic"}) {
    EXPECT_TRUE(library.IsReady(track)) << track;
    const auto clip = library.Get(track);
    ASSERT_NE(clip, nullptr) << track;
    EXPECT_EQ(clip->name, track);
  }
}

TEST(Library, AskingForMusicBeforeStartUpStartsTheWork) {
  SoundLibrary library([](const std::string& n, const std::atomic<bool>&) { return ToneTrack(n); });
  library.Get("BackgroundMusic");  // nullptr now, but the render is under way
  library.WaitUntilReady();
  EXPECT_NE(library.Get("BackgroundMusic"), nullptr);
}

TEST(Library, WithNobodyToHearItNoTrackIsMadeButEveryEffectIs) {
  std::atomic<int> rendered{0};
  SoundLibrary library(
      [&rendered](const std::string& n, const std::atomic<bool>&) {
        ++rendered;
        return ToneTrack(n);
      },
      /*heard=*/false);
  library.Prefer("BackgroundMusic");
  library.WaitUntilReady();  // returns once the effects are made
  EXPECT_EQ(rendered.load(), 0);
  EXPECT_EQ(library.Get("MenuMusic"), nullptr);
  EXPECT_FALSE(library.IsReady("BackgroundMusic"));
  EXPECT_NE(library.Peek("Hiss"), nullptr) << "the effects are made all the same";
}

TEST(Library, ClosingWhileMusicRendersStopsTheWorker) {
  std::atomic<bool> rendering{false}, sawCancel{false};
  // A render that ends only when told to: closing the library must tell it, or never return.
  auto library = std::make_unique<SoundLibrary>([&](const std::string& n, const std::atomic<bool>& cancel) {
    rendering = true;
    while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sawCancel = true;
    return ToneTrack(n);
  });
  library->StartBackgroundWork();
  while (!rendering) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(ReturnsWhileTheMusicIsHeldBack([&] { library.reset(); })) << "closing waited for the render";
  EXPECT_TRUE(sawCancel);
}

TEST(Library, AFailedTrackIsLoggedAndWaitingStillEnds) {
  SoundLibrary library([](const std::string& n, const std::atomic<bool>&) {
    // An empty clip is how a render reports failure. The other track succeeds, to show that one
    // failure does not stop the work.
    return n == "MenuMusic" ? engine::AudioClip{} : ToneTrack(n);
  });
  engine::Log::Clear();
  // Nothing has started the work at this point, so WaitUntilReady has to start it as well as wait
  // for it.
  library.WaitUntilReady();
  EXPECT_EQ(engine::Log::Count("Sounds: could not make MenuMusic"), 1);
  EXPECT_EQ(library.Get("MenuMusic"), nullptr);
  EXPECT_FALSE(library.IsReady("MenuMusic"));
  EXPECT_NE(library.Get("BackgroundMusic"), nullptr);
}

TEST(SoundSheet, FileNamesStayInsideTheFolder) {
  // Dots, slashes, backslashes, colons and control bytes each turn into one underscore. In
  // "../../etc/x" the first six characters give six underscores, then "etc", one more for the
  // slash, and "x". Letters, digits and inner spaces stay.
  const std::pair<const char*, const char*> cases[] = {{"Money High", "Money High"},
                                                       {"CustomerMeow 2", "CustomerMeow 2"},
                                                       {"../../etc/x", "______etc_x"},
                                                       {"a/b\\c", "a_b_c"},
                                                       {"..", "__"},
                                                       {"", "_"},
                                                       {".hidden", "_hidden"},
                                                       {"C:\x01", "C__"}};
  for (const auto& [name, file] : cases) EXPECT_EQ(SoundLibrary::SheetFileName(name), file) << name;
}

// Reads a WAV file's header: format fields and the data size, checked against the file size.
struct WavInfo {
  bool valid = false;
  int channels = 0, rate = 0, bits = 0;
  size_t dataBytes = 0;
};
WavInfo ReadWav(const fs::path& path) {
  WavInfo info;
  std::ifstream in(path, std::ios::binary);
  unsigned char h[44] = {};
  // The 44 bytes are the RIFF header (12), a 16-byte format chunk with its own header (24) and the
  // data chunk header (8). A shorter file leaves valid false.
  if (!in.read(reinterpret_cast<char*>(h), 44)) return info;
  auto u32 = [&](int at) {
    // Little-endian, lowest byte first: 80 BB 00 00 reads as 128 + 187 * 256 = 48000. Widening
    // before the shift keeps a high top byte from overflowing an int.
    return size_t(h[at]) | size_t(h[at + 1]) << 8 | size_t(h[at + 2]) << 16 | size_t(h[at + 3]) << 24;
  };
  auto u16 = [&](int at) { return int(h[at]) | int(h[at + 1]) << 8; };
  info.channels = u16(22);
  info.rate = int(u32(24));
  info.bits = u16(34);
  info.dataBytes = u32(40);
  // Format 1 is plain PCM. The RIFF size leaves out its own first 8 bytes: with 400 bytes of data
  // the file has 444, the RIFF field says 436 and the data field 400.
  info.valid = !std::memcmp(h, "RIFF", 4) && !std::memcmp(h + 8, "WAVEfmt ", 8) &&
               !std::memcmp(h + 36, "data", 4) && u16(20) == 1 && u32(4) + 8 == fs::file_size(path) &&
               info.dataBytes + 44 == fs::file_size(path);
  return info;
}

TEST(SoundSheet, WritesAValidWavPerName) {
  // The sheet uses the game's shared library, with its real music. CATCAFE_SOUND_SHEET_DIR keeps
  // the sheet for listening (tools/sound-sheet-check.sh sets it).
  const char* keep = std::getenv("CATCAFE_SOUND_SHEET_DIR");
  // The extra level means that neither the folder nor its parent exists, so the writer has to
  // create both.
  const fs::path dir = keep ? fs::path(keep) : Scratch("catcafe-sheet-test") / "nested";
  // A folder given from outside is left as it is; the scratch folder alone is emptied, here and at
  // the end.
  if (!keep) fs::remove_all(dir.parent_path());
  ASSERT_TRUE(Sounds::WriteSoundSheet(dir.string()));
  for (const std::string& name : Sounds::Names()) {
    const fs::path file = dir / (name + ".wav");
    ASSERT_TRUE(fs::exists(file)) << file;
    const WavInfo wav = ReadWav(file);
    EXPECT_TRUE(wav.valid) << file;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.bits, 16);
    // The sample count covers both channels and each sample takes two bytes: one second of stereo
    // is 96000 samples, 192000 bytes.
    EXPECT_EQ(wav.dataBytes, Sounds::Get(name)->samples.size() * 2) << name;
  }
  if (!keep) fs::remove_all(dir.parent_path());
}

TEST(SoundSheet, AFolderThatCannotBeMadeFailsWithOneLine) {
  const fs::path blocker = Scratch("catcafe-sheet-blocker");
  { std::ofstream(blocker) << "a file, not a folder"; }
  SoundLibrary library([](const std::string& n, const std::atomic<bool>&) { return ToneTrack(n); });
  engine::Log::Clear();
  EXPECT_FALSE(library.WriteSoundSheet((blocker / "sheet").string()));
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  fs::remove(blocker);
}

}  // namespace
}  // namespace cafe
