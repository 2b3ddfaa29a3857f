// The two music tracks: the scores are well formed and loop-length, the loop fold joins the end
// to the start, and both the FluidSynth render and the built-in fallback give long, clean,
// seamless loops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/sounds/MusicRenderer.h"
#include "game/sounds/Pieces.h"
#include "game/sounds/Sounds.h"
#include "tests/game/sounds/ClipChecks.h"

namespace cafe {
namespace {

using music::Score;

TEST(Score, ChordsAndKeysParse) {
  // The first number of each list is the root as semitones above C, and the rest are intervals
  // above that root. Bbm6 is thus 10, then 0 3 7 9; the G13 intervals 14 and 21 lie beyond the
  // octave and must not be folded back into it.
  const std::pair<const char*, std::vector<int>> chords[] = {
      {"Fmaj7", {5, 0, 4, 7, 11}},    {"Bbm6", {10, 0, 3, 7, 9}}, {"G13", {7, 0, 4, 10, 14, 21}},
      {"A7b9", {9, 0, 4, 7, 10, 13}}, {"C", {0, 0, 4, 7}},        {"F#m7b5", {6, 0, 3, 6, 10}}};
  for (const auto& [symbol, want] : chords) {
    const auto c = music::ParseChord(symbol);
    ASSERT_TRUE(c) << symbol;
    EXPECT_EQ(c->root, want[0]) << symbol;
    EXPECT_EQ(c->intervals, std::vector<int>(want.begin() + 1, want.end())) << symbol;
  }
  for (const char* bad : {"", "H7", "Cmaj8", "C 7"}) EXPECT_FALSE(music::ParseChord(bad)) << bad;
  // Middle C, c4, is 60. The octave number belongs to the letter before the accidental moves it,
  // so cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
  const std::pair<const char*, int> keys[] = {{"c4", 60},  {"a4", 69},  {"f#5", 78},
                                              {"bb3", 58}, {"cb4", 59}, {"B#3", 60}};
  for (const auto& [name, key] : keys) EXPECT_EQ(music::ParseKey(name), key) << name;
  // By the same count c9 would be 120, still a MIDI key, yet it is refused.
  for (const char* bad : {"c", "x4", "c44", "c9"}) EXPECT_FALSE(music::ParseKey(bad)) << bad;
}

TEST(Score, VoicingsSitInTheirWindowWithoutTheRoot) {
  const auto chord = *music::ParseChord("Dm9");
  // The window from 52 to 63 is twelve keys wide, so each chord tone has just one place in it.
  const auto keys = music::Voicing(chord, 52, false);
  ASSERT_EQ(keys.size(), 4u);  // F A C E
  for (int k : keys) {
    EXPECT_GE(k, 52);
    EXPECT_LT(k, 64);
    EXPECT_NE(k % 12, 2) << "the bass has the root";
  }
  // The second argument counts semitones above the root: D is 2, and 2 + 7 = 9 is A. Since 33 % 12
  // is also 9, the foot itself counts as inside; the first D from there up is 38.
  EXPECT_EQ(music::BassKey(chord, 7, 33), 33);  // A1, the fifth of D, at the foot of the window
  EXPECT_EQ(music::BassKey(chord, 0, 33), 38);  // D2
}

TEST(Score, BadMelodyOrChartLogsOneLineAndSaysSo) {
  Score score;
  score.name = "Test";
  music::ScoreWriter w(score, 1);
  // The log is shared by the whole program, so it is emptied first for the count below to cover
  // just these three refusals.
  engine::Log::Clear();
  EXPECT_FALSE(w.Chart({"C", "Hm7"}));
  EXPECT_FALSE(w.Melody(0, 0, "c4/1 q4/1", 80));
  EXPECT_FALSE(w.Melody(0, 0, "c4/0", 80));
  EXPECT_EQ(engine::Log::Lines().size(), 3u);
}

TEST(Score, SwingDelaysOffBeatsOnly) {
  Score score;
  music::ScoreWriter w(score, 1);
  // With swing 0.6 the half-beat point moves to 0.6 of the beat, for note ends as well as starts.
  // The first note, 2.0 to 2.5, now ends at 2.6; the second runs from 2.6 to 3.0, so 0.4 is left
  // and the two still meet.
  w.SetSwing(0.6);
  w.Play(0, 2.0, 0.5, 60, 80);
  w.Play(0, 2.5, 0.5, 62, 80);
  ASSERT_EQ(score.notes.size(), 2u);
  EXPECT_DOUBLE_EQ(score.notes[0].beat, 2.0);
  EXPECT_NEAR(score.notes[0].beats, 0.6, 1e-9);
  EXPECT_NEAR(score.notes[1].beat, 2.6, 1e-9);
  EXPECT_NEAR(score.notes[1].beats, 0.4, 1e-9);
}

TEST(Score, BothPiecesAreWellFormedLoopsOfThirtyToFortyEightSeconds) {
  for (const auto make : {&music::MenuMusicScore, &music::BackgroundMusicScore}) {
    engine::Log::Clear();
    const Score s = make();
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(engine::Log::Lines().empty()) << s.name << ": " << engine::Log::Lines().front();
    EXPECT_GE(s.LoopSeconds(), 30.0) << s.name;
    EXPECT_LE(s.LoopSeconds(), 48.0) << s.name;
    EXPECT_GT(s.notes.size(), 200u) << s.name;
    int melody = 0;
    for (const music::Note& n : s.notes) {
      EXPECT_GE(n.beat, 0.0);
      EXPECT_LE(n.beat + n.beats, s.LoopBeats() + 1e-9) << s.name << " note past the loop end";
      EXPECT_GE(n.key, 24);
      EXPECT_LE(n.key, 96);
      // ASSERT rather than EXPECT, because the next line dereferences the instrument.
      ASSERT_NE(s.InstrumentOn(n.channel), nullptr) << s.name << " channel " << n.channel;
      melody += s.InstrumentOn(n.channel)->role == music::Role::MELODY;
    }
    EXPECT_GT(melody, 40) << s.name << " needs a tune";
  }
}

// A bell struck at the loop start that rings past the loop end: cut off, it clicks at the seam;
// folded, the ring carries over the start as it would when the loop comes round.
TEST(FoldTail, CarriesTheRingOverTheStart) {
  // At frame 9000 the bell's envelope is still 0.8 * e^-1.5, about 0.18, so a plain cut there
  // leaves a jump big enough to hear.
  const int loop = 9000, frames = 14000;
  dsp::Stereo ring(frames);
  for (int i = 0; i < frames; ++i) {
    ring.left[i] = ring.right[i] =
        0.8f * std::exp(-float(i) / 6000.f) * std::sin(2.f * dsp::kPi * 330.f * float(i) / dsp::kRate);
  }
  // Copied before the fold, which changes and shortens its buffer in place.
  dsp::Stereo cut = ring;
  cut.left.resize(loop);
  cut.right.resize(loop);
  EXPECT_FALSE(test::JoinsWithoutClick(cut.ToClip("cut"))) << "the check must see this click";
  music::FoldTail(ring, loop);
  ASSERT_EQ(ring.Frames(), loop);
  EXPECT_TRUE(test::JoinsWithoutClick(ring.ToClip("folded")));
}

void ExpectGoodLoop(const engine::AudioClip& clip, const char* name) {
  EXPECT_GE(clip.Seconds(), 30.f) << name;
  EXPECT_LE(clip.Seconds(), 48.f) << name;
  EXPECT_LT(test::Peak(clip), 0.95f) << name;
  EXPECT_GT(test::Rms(clip), 0.03f) << name;
  const test::Seam seam = test::MeasureSeam(clip);
  EXPECT_TRUE(test::JoinsWithoutClick(clip))
      << name << " jumps " << seam.jump << " at the loop seam, next to steps of " << seam.nearbyStep;
  // No stretch of the loop falls silent (a missing instrument or a broken render would).
  const size_t second = engine::AudioClip::kSampleRate;
  // Windows are whole seconds: a clip of 30.5 s is measured over seconds 0 to 29, and the last
  // half second is left out.
  for (size_t at = 0; at + second <= clip.Frames(); at += second)
    EXPECT_GT(test::Rms(clip, at, at + second), 0.01f) << name << " goes quiet at " << at / second << " s";
}

TEST(Music, BothTracksRenderAsSeamlessLoops) {
  Sounds::SetListener(true);
  Sounds::StartBackgroundWork();
  // Waiting comes before Get, so a null clip below means a missing track and not one still being
  // made.
  Sounds::WaitUntilReady();
  for (const char* track : {"MenuMusic", "BackgroundMusic"}) {
    const auto clip = Sounds::Get(track);
    ASSERT_NE(clip, nullptr) << track;
    ExpectGoodLoop(*clip, track);
  }
}

TEST(Music, WithoutTheSoundfontTheBuiltInSynthPlaysTheSamePiece) {
  engine::Log::Clear();
  const engine::AudioClip clip = music::RenderMusic(music::MenuMusicScore(), "/nonexistent/none.sf2");
  int fallbackLines = 0;
  for (const std::string& line : engine::Log::Lines())
    fallbackLines += line.find("could not be loaded") != std::string::npos;
  EXPECT_EQ(fallbackLines, 1);
  // The length must match to the frame: a 32 s loop gives 1,536,000 frames, with no tail left
  // after the end.
  EXPECT_EQ(clip.Frames(), size_t(std::lround(music::MenuMusicScore().LoopSeconds() * 48000)));
  ExpectGoodLoop(clip, "MenuMusic (built-in synth)");
}

TEST(Music, CancelledRenderGivesAnEmptyClip) {
  // Set before the render starts, so this covers a cancel seen from the outset, not one arriving
  // midway.
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(music::RenderMusic(music::MenuMusicScore(), music::kSoundFont, &cancel).samples.empty());
}

}  // namespace
}  // namespace cafe
