#include "game/sounds/Pieces.h"

namespace cafe::music {
namespace {

constexpr int kDrums = 9;
// General MIDI drum keys used here.
constexpr int kKick = 36, kRim = 37, kClosedHat = 42, kMaracas = 70;

// Plays a chord as a guitarist would strum it: the strings sound a few milliseconds apart.
void Strum(ScoreWriter& w, int channel, double beat, double beats, const std::vector<int>& keys, int velocity,
           double spread) {
  for (size_t i = 0; i < keys.size(); ++i)
    w.Play(channel, beat + spread * static_cast<double>(i), beats - spread * static_cast<double>(i), keys[i],
           velocity - 3 * static_cast<int>(i));
}

}  // namespace

Score MenuMusicScore() {
  Score score;
  score.name = "MenuMusic";
  score.bpm = 96;
  score.bars = 16;
  enum { GUITAR = 0, BASS = 1, FLUTE = 2 };
  score.instruments = {{GUITAR, 24, 96, 48, 50, Role::CHORDS},
                       {BASS, 32, 110, 64, 25, Role::BASS},
                       {FLUTE, 73, 78, 80, 70, Role::MELODY},
                       {kDrums, 0, 72, 64, 30, Role::DRUMS}};
  ScoreWriter w(score, 7);
  w.SetHumanise(5);
  w.Chart({"Fmaj7", "Fmaj7", "Gm7", "C7", "Am7", "D7", "Gm7", "C7",  //
           "Bbmaj7", "Bbm6", "Am7", "D7", "Gm7", "C7", "Fmaj7", "C7"});

  for (int bar = 0; bar < score.bars; ++bar) {
    const double b = bar * 4.0;
    // Guitar: the two-bar bossa comb, chords struck on and off the beat.
    struct Hit {
      double at, beats;
    };
    const std::vector<Hit> hits = bar % 2 == 0 ? std::vector<Hit>{{0, 1.4}, {1.5, 1.4}, {3, 0.9}}
                                               : std::vector<Hit>{{1, 1.4}, {2.5, 1.4}};
    for (const Hit& h : hits)
      Strum(w, GUITAR, b + h.at, h.beats, Voicing(w.ChordAt(b + h.at), 55, false), 64, 0.012);
    // Bass: root and fifth in the dotted bossa rhythm.
    const auto bass = [&](double at, double beats, int interval, int velocity) {
      w.Play(BASS, b + at, beats, BassKey(w.ChordAt(b + at), interval, 36), velocity);
    };
    bass(0, 1.4, 0, 88);
    bass(1.5, 0.45, 7, 70);
    bass(2, 1.4, 7, 82);
    bass(3.5, 0.45, 0, 68);
    // Percussion: shaker eighths leaning on the off-beats, a soft kick under the bass.
    for (int e = 0; e < 8; ++e) w.Play(kDrums, b + e * 0.5, 0.25, kMaracas, e % 2 ? 44 : 30);
    w.Play(kDrums, b, 0.5, kKick, 52);
    w.Play(kDrums, b + 2, 0.5, kKick, 44);
  }
  // Rim clicks on the bossa clave, which spans two bars.
  for (int pair = 0; pair < score.bars / 2; ++pair)
    for (double at : {0.0, 1.5, 3.0, 5.0, 6.5}) w.Play(kDrums, pair * 8.0 + at, 0.25, kRim, 54);

  w.Melody(FLUTE, 0,
           "e5/1.5 c5/0.5 a4/1 g4/1 "           // Fmaj7
           "a4/3 r/1 "                          // Fmaj7
           "r/0.5 d5/0.5 f5/1 d5/1 bb4/1 "      // Gm7
           "c5/1.5 bb4/0.5 g4/2 "               // C7
           "e5/1.5 c5/0.5 e5/1 g5/1 "           // Am7
           "f#5/2 e5/1 d5/1 "                   // D7
           "d5/1.5 bb4/0.5 d5/1 f5/1 "          // Gm7
           "e5/3 r/1 "                          // C7
           "d5/1.5 f5/0.5 a5/1 g5/1 "           // Bbmaj7
           "f5/2 db5/2 "                        // Bbm6
           "c5/1.5 e5/0.5 g5/1 e5/1 "           // Am7
           "f#5/1.5 e5/0.5 d5/1 c5/1 "          // D7
           "bb4/1.5 d5/0.5 f5/1 a5/1 "          // Gm7
           "g5/1.5 e5/0.5 c5/1 bb4/1 "          // C7
           "a4/4 "                              // Fmaj7
           "r/2 g4/0.5 a4/0.5 bb4/0.5 c5/0.5",  // C7, leading back to the top
           76);
  return score;
}

Score BackgroundMusicScore() {
  Score score;
  score.name = "BackgroundMusic";
  score.bpm = 84;
  score.bars = 16;
  enum { PIANO = 0, BASS = 1, VIBES = 2, PAD = 3 };
  score.instruments = {{PIANO, 4, 92, 52, 60, Role::CHORDS},
                       {BASS, 33, 104, 64, 20, Role::BASS},
                       {VIBES, 11, 84, 78, 70, Role::MELODY},
                       {PAD, 89, 46, 64, 80, Role::PAD},
                       {kDrums, 0, 70, 64, 25, Role::DRUMS}};
  ScoreWriter w(score, 11);
  w.SetHumanise(6);
  w.SetSwing(0.6);
  w.Chart({"Dm9", "G13", "Cmaj9", "Am9", "Fmaj9", "Em7 A7", "Dm9", "G13",  //
           "Dm9", "G13", "Cmaj9", "Am9", "Fmaj9", "Fm6", "Em7", "A7b9"});

  // The pad holds each chord for as long as it lasts; the last one releases at the loop end
  // and its ring is carried over the start by the loop folding.
  const auto& changes = w.Changes();
  for (size_t i = 0; i < changes.size(); ++i) {
    const double start = changes[i].first;
    const double end = i + 1 < changes.size() ? changes[i + 1].first : score.LoopBeats();
    for (int key : Voicing(changes[i].second, 60, false)) w.Play(PAD, start, end - start, key, 40);
  }
  for (int bar = 0; bar < score.bars; ++bar) {
    const double b = bar * 4.0;
    // Electric piano: a held chord on one and a lighter push on the and of three.
    for (int key : Voicing(w.ChordAt(b), 52, false)) w.Play(PIANO, b, 2.3, key, 60);
    for (int key : Voicing(w.ChordAt(b + 2.5), 52, false)) w.Play(PIANO, b + 2.5, 1.4, key, 48);
    // Bass: root, a passing fifth, root again, and a pickup on the third.
    const auto bass = [&](double at, double beats, int interval, int velocity) {
      w.Play(BASS, b + at, beats, BassKey(w.ChordAt(b + at), interval, 33), velocity);
    };
    const Chord& c = w.ChordAt(b + 3.5);
    bass(0, 1.4, 0, 84);
    bass(1.5, 0.4, 7, 66);
    bass(2, 1.3, 0, 78);
    bass(3.5, 0.4, c.intervals.size() > 1 ? c.intervals[1] : 0, 64);
    // Kit: a lazy kick, rim on two and four, swung hats.
    w.Play(kDrums, b, 0.5, kKick, 70);
    w.Play(kDrums, b + 2.5, 0.5, kKick, 54);
    w.Play(kDrums, b + 1, 0.25, kRim, 58);
    w.Play(kDrums, b + 3, 0.25, kRim, 58);
    for (int e = 0; e < 8; ++e) w.Play(kDrums, b + e * 0.5, 0.25, kClosedHat, e % 2 ? 26 : 38);
  }

  w.Melody(VIBES, 0,
           "r/1 a4/0.5 c5/0.5 e5/1.5 d5/0.5 "       // Dm9
           "f5/1.5 e5/0.5 d5/1 b4/1 "               // G13
           "e5/3 r/1 "                              // Cmaj9
           "r/0.5 g4/0.5 a4/0.5 c5/0.5 e5/1 b4/1 "  // Am9
           "a4/1.5 g4/0.5 a4/1 c5/1 "               // Fmaj9
           "b4/1 g4/1 c#5/1.5 e5/0.5 "              // Em7 A7
           "d5/1.5 e5/0.5 f5/1 a5/1 "               // Dm9
           "g5/2 f5/1 d5/1 "                        // G13
           "e5/1.5 d5/0.5 c5/1 a4/1 "               // Dm9
           "b4/1 d5/1 f5/1.5 e5/0.5 "               // G13
           "e5/2 r/1 g4/0.5 b4/0.5 "                // Cmaj9
           "c5/1.5 b4/0.5 a4/1 e4/1 "               // Am9
           "f4/0.5 a4/0.5 c5/0.5 e5/0.5 g5/2 "      // Fmaj9
           "f5/1.5 d5/0.5 c5/1 ab4/1 "              // Fm6
           "g4/1.5 b4/0.5 d5/1 e5/1 "               // Em7
           "c#5/2 r/2",                             // A7b9, back to the top
           72);
  return score;
}

}  // namespace cafe::music
