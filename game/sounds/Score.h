// A piece of café music as notes: instruments (General MIDI programs on channels, with a role
// the fallback synth uses when no soundfont is at hand), a tempo, a length in bars that loops,
// and timed notes. ScoreWriter is the little sequencer the pieces are written with: a chord chart
// (one or two chord symbols per bar), melodies in a compact text form ("a4/1.5 r/0.5 c5/2"),
// swing and gentle velocity variation so the playing does not sound mechanical.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cafe::music {

enum class Role { MELODY, CHORDS, PAD, BASS, DRUMS };

struct Instrument {
  int channel;       // 0-15; 9 is the drum kit
  int program;       // General MIDI program, 0-based
  int volume = 100;  // channel volume, 0-127
  int pan = 64;      // 0 left, 64 centre, 127 right
  int reverb = 40;   // reverb send, 0-127
  Role role = Role::MELODY;
};

struct Note {
  double beat;   // start, in beats from the loop start
  double beats;  // length in beats
  int channel;
  int key;       // MIDI key, 60 = middle C
  int velocity;  // 1-127
};

struct Score {
  std::string name;
  double bpm = 100;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;

  double SecondsPerBeat() const { return 60.0 / bpm; }
  double LoopBeats() const { return static_cast<double>(bars) * beatsPerBar; }
  double LoopSeconds() const { return LoopBeats() * SecondsPerBeat(); }
  const Instrument* InstrumentOn(int channel) const;
};

// A chord: its root pitch class (0 = C) and intervals above the root in semitones.
struct Chord {
  int root = 0;
  std::vector<int> intervals;
};
std::optional<Chord> ParseChord(std::string_view symbol);  // "Fmaj7", "Bbm6", "G13", "A7b9"
std::optional<int> ParseKey(std::string_view name);        // "c4" = 60, "f#5", "bb3"

// Keys of a chord voiced closely in [low, low + 12), without the root when the bass has it.
std::vector<int> Voicing(const Chord& chord, int low, bool withRoot);
int BassKey(const Chord& chord, int semitonesAboveRoot, int low);  // in [low, low + 12)

class ScoreWriter {
 public:
  ScoreWriter(Score& score, uint32_t seed) : score(score), random(seed ? seed : 1) {}

  bool Chart(const std::vector<std::string>& bars);  // one entry per bar; false on a bad symbol
  const Chord& ChordAt(double beat) const;           // the chord sounding at this beat
  const std::vector<std::pair<double, Chord>>& Changes() const { return chords; }  // start beats
  void SetSwing(double amount) { swing = amount; }  // 0.5 straight, 0.6 gentle, 0.67 triplet
  void SetHumanise(int velocitySpread) { spread = velocitySpread; }

  void Play(int channel, double beat, double beats, int key, int velocity);  // one note
  bool Melody(int channel, double startBeat, std::string_view line, int velocity);

 private:
  double Swung(double beat) const;
  int Vary(int velocity);

  Score& score;
  uint32_t random;
  double swing = 0.5;
  int spread = 0;
  std::vector<std::pair<double, Chord>> chords;  // (start beat, chord), in order
};

}  // namespace cafe::music
