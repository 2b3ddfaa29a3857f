/*
 * Turns short text into timed MIDI notes. Chord symbols and note names are parsed into numbers,
 * the voicing helpers fold pitch classes into a chosen octave, and the writer appends the
 * resulting notes to the score it refers to. The chart has to be laid before chords are looked up
 * by beat, and swing and velocity spread before the notes they should affect, since both are
 * worked into each note as it is written. Bad text is reported by an empty optional or by a log
 * line and false.
 */
#include "game/sounds/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

namespace cafe::music {

// The first match wins, and the pointer leads into `instruments`, so it holds only until that
// vector changes.
const Instrument* Score::InstrumentOn(int channel) const {
  for (const Instrument& i : instruments)
    if (i.channel == channel) return &i;
  return nullptr;
}

namespace {

// Reads a note letter and accidental at the front of `text` ("C", "Bb", "f#") and advances past
// it. The result is not wrapped: "cb" is -1 and "b#" 12, so octave arithmetic stays right.
std::optional<int> TakePitchClass(std::string_view& text) {
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.empty()) return std::nullopt;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (letter < 'a' || letter > 'g') return std::nullopt;
  int pc = kNatural[letter - 'a'];
  text.remove_prefix(1);
  // The letter is already gone here, so in "bb3" the first b is the note (11) and the second the
  // flat, giving 10 and leaving "3".
  if (!text.empty() && text[0] == '#') {
    ++pc;
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 'b') {
    --pc;
    text.remove_prefix(1);
  }
  return pc;
}

// The words are views into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace

std::optional<Chord> ParseChord(std::string_view symbol) {
  static const std::map<std::string_view, std::vector<int>> kQualities = {{"", {0, 4, 7}},
                                                                          {"m", {0, 3, 7}},
                                                                          {"6", {0, 4, 7, 9}},
                                                                          {"m6", {0, 3, 7, 9}},
                                                                          {"7", {0, 4, 7, 10}},
                                                                          {"9", {0, 4, 7, 10, 14}},
                                                                          {"13", {0, 4, 10, 14, 21}},
                                                                          {"7b9", {0, 4, 7, 10, 13}},
                                                                          {"maj7", {0, 4, 7, 11}},
                                                                          {"maj9", {0, 4, 7, 11, 14}},
                                                                          {"m7", {0, 3, 7, 10}},
                                                                          {"m9", {0, 3, 7, 10, 14}},
                                                                          {"m7b5", {0, 3, 6, 10}},
                                                                          {"sus", {0, 5, 7, 10}}};
  std::string_view rest = symbol;
  const auto root = TakePitchClass(rest);
  if (!root) return std::nullopt;
  // What follows the root must match a quality in full: "Bbm6" leaves "m6", and a bare "F" leaves
  // the empty key, a major triad.
  const auto quality = kQualities.find(rest);
  if (quality == kQualities.end()) return std::nullopt;
  // Wraps the unwrapped root into 0-11, so "Cb" turns from -1 into 11.
  return Chord{(*root + 12) % 12, quality->second};
}

std::optional<int> ParseKey(std::string_view name) {
  std::string_view rest = name;
  const auto pc = TakePitchClass(rest);
  if (!pc || rest.empty() || rest.size() > 1 || rest[0] < '0' || rest[0] > '8') return std::nullopt;
  // Octave numbers follow the usual "middle C is c4" naming; "cb4" is the B just below c4.
  return 12 * (rest[0] - '0' + 1) + *pc;
}

std::vector<int> Voicing(const Chord& chord, int low, bool withRoot) {
  std::vector<int> keys;
  for (int interval : chord.intervals) {
    if (interval == 0 && !withRoot) continue;
    const int pc = (chord.root + interval) % 12;
    // The remainder of a negative number is negative in C++, hence the second wrap: pitch class 5
    // with low 55 gives -50 % 12 = -2, then 10, so key 65.
    keys.push_back(low + ((pc - low) % 12 + 12) % 12);
  }
  // Folding into one octave can put a ninth below the third, so the keys are sorted again, which
  // `unique` also relies on to find repeats.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

int BassKey(const Chord& chord, int semitonesAboveRoot, int low) {
  const int pc = (chord.root + semitonesAboveRoot) % 12;
  return low + ((pc - low) % 12 + 12) % 12;
}

// Replaces any earlier chart. On a bad bar it stops at once, and the chords read before it stay.
bool ScoreWriter::Chart(const std::vector<std::string>& bars) {
  chords.clear();
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const auto symbols = Words(bars[bar]);
    if (symbols.empty()) {
      engine::Log::Write("Music: empty bar " + std::to_string(bar + 1) + " in " + score.name);
      return false;
    }
    // Symbols share the bar evenly: "Em7 A7" as the sixth bar of four beats starts its chords at
    // beats 20 and 22.
    const double share = static_cast<double>(score.beatsPerBar) / symbols.size();
    for (size_t i = 0; i < symbols.size(); ++i) {
      const auto chord = ParseChord(symbols[i]);
      if (!chord) {
        engine::Log::Write("Music: unknown chord \"" + std::string(symbols[i]) + "\" in " + score.name);
        return false;
      }
      chords.emplace_back(static_cast<double>(bar) * score.beatsPerBar + share * i, *chord);
    }
  }
  return true;
}

// The last chord holds for any later beat, and the first also covers beats before it. Without a
// chart the answer is a C major triad. The reference points into the chart, so another call to
// Chart invalidates it.
const Chord& ScoreWriter::ChordAt(double beat) const {
  static const Chord kSilence{0, {0, 4, 7}};
  if (chords.empty()) return kSilence;
  const Chord* found = &chords.front().second;
  for (const auto& [start, chord] : chords) {
    // The small tolerance lets a beat that rounding left just short of a change still get the new
    // chord.
    if (start > beat + 1e-9) break;
    found = &chord;
  }
  return *found;
}

double ScoreWriter::Swung(double beat) const {
  // Off-beat eighths are pushed late: the first half of each beat stretches to `swing`.
  const double whole = std::floor(beat + 1e-9);
  const double frac = beat - whole;
  // With swing 0.6, beat 2.5 moves to 2.6 and 2.75 to 2.8, while whole beats stay put; 0.5 changes
  // nothing.
  const double moved = frac <= 0.5 ? frac / 0.5 * swing : swing + (frac - 0.5) / 0.5 * (1.0 - swing);
  return whole + std::clamp(moved, 0.0, 1.0);
}

// A xorshift generator, whose state must never be zero or it would stay there; the constructor
// replaces a zero seed with 1. The same seed and calls repeat the same velocities, so an added
// note shifts the variation of those after it.
int ScoreWriter::Vary(int velocity) {
  if (spread <= 0) return std::clamp(velocity, 1, 127);
  random ^= random << 13;
  random ^= random >> 17;
  random ^= random << 5;
  // A spread of 5 takes the remainder by 11, 0 to 10, and shifts it to -5 to 5.
  const int offset = static_cast<int>(random % static_cast<uint32_t>(2 * spread + 1)) - spread;
  return std::clamp(velocity + offset, 1, 127);
}

void ScoreWriter::Play(int channel, double beat, double beats, int key, int velocity) {
  // Both ends are swung rather than the length, so at 0.6 a half-beat note lasts 0.6 on the beat
  // and 0.4 off it, and neighbours still meet.
  const double start = Swung(beat), end = Swung(beat + beats);
  score.notes.push_back(
      {start, std::max(0.05, end - start), channel, std::clamp(key, 0, 127), Vary(velocity)});
}

bool ScoreWriter::Melody(int channel, double startBeat, std::string_view line, int velocity) {
  double beat = startBeat;
  for (std::string_view word : Words(line)) {
    const size_t slash = word.find('/');
    const std::string_view pitch = word.substr(0, slash);
    const double beats = slash == std::string_view::npos
                             ? 0.0
                             : std::strtod(std::string(word.substr(slash + 1)).c_str(), nullptr);
    // A missing slash or an unreadable number also arrives here as zero. Notes written before the
    // bad word remain in the score.
    if (beats <= 0.0) {
      engine::Log::Write("Music: bad note length \"" + std::string(word) + "\" in " + score.name);
      return false;
    }
    if (pitch != "r") {
      const auto key = ParseKey(pitch);
      if (!key) {
        engine::Log::Write("Music: bad note \"" + std::string(word) + "\" in " + score.name);
        return false;
      }
      // Legato but with a breath between notes, as a player would.
      Play(channel, beat, beats * 0.92, *key, velocity);
    }
    // Advances by the full written length, rests included, so the shortened notes don't pull the
    // line early: after "e5/1.5", sounding 1.38 beats before swing, the next word starts at 1.5.
    beat += beats;
  }
  return true;
}

}  // namespace cafe::music
