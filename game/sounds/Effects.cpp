#include "game/sounds/Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cafe::effects {
using namespace dsp;

namespace {

// Every effect fades in over half a millisecond: too short to hear, long enough that none starts
// with a click.
constexpr float kFadeIn = 0.0005f;

// Partials of a small brass bell: inharmonic ratios, higher ones dying sooner. Heard together
// with a slight split of each mode they give the shimmering, clearly-a-bell ring.
const std::vector<Mode> kDoorBell = {{1.00f, 1.00f, 1.30f}, {1.51f, 0.50f, 0.95f}, {2.09f, 0.42f, 0.70f},
                                     {2.77f, 0.30f, 0.50f}, {3.52f, 0.20f, 0.36f}, {4.35f, 0.14f, 0.26f},
                                     {5.30f, 0.08f, 0.18f}};

// Partials of a counter service bell (a thin dome): a strong fundamental and sparse overtones.
const std::vector<Mode> kServiceBell = {
    {1.00f, 1.00f, 1.90f}, {2.66f, 0.38f, 1.00f}, {5.05f, 0.18f, 0.50f}, {7.90f, 0.08f, 0.25f}};

// A coin: a stiff disc rings high and briefly.
const std::vector<Mode> kCoin = {{1.00f, 1.00f, 0.22f},
                                 {1.48f, 0.65f, 0.16f},
                                 {2.11f, 0.50f, 0.11f},
                                 {2.55f, 0.35f, 0.08f},
                                 {3.29f, 0.22f, 0.06f}};

// A block of wood: low body modes that die within a few tens of milliseconds.
const std::vector<Mode> kWood = {
    {1.00f, 1.00f, 0.045f}, {2.57f, 0.55f, 0.022f}, {4.21f, 0.30f, 0.013f}, {5.93f, 0.15f, 0.008f}};

void Lowpass(Mono& m, float hz) {
  Biquad f = Biquad::LowPass(hz, 0.707f);
  for (float& s : m) s = f.Process(s);
}

// One coin landing: its ring plus the tiny click of metal on metal.
void AddCoin(Mono& m, int start, float hz, float gain, Noise& noise) {
  AddModes(m, start, hz, kCoin, gain, 0.002f);
  AddNoiseBurst(m, start, 0.01f, std::min(hz * 1.7f, 15000.f), 1.5f, 0.0015f, gain * 0.6f, noise);
}

}  // namespace

Stereo ButtonClick() {
  Mono m(FramesFor(0.045f), 0.f);
  Noise noise(11);
  AddNoiseBurst(m, 0, 0.02f, 2400.f, 1.2f, 0.0025f, 1.f, noise);
  AddModes(m, 0, 1250.f, {{1.f, 1.f, 0.006f}, {2.3f, 0.4f, 0.003f}}, 0.7f);
  Lowpass(m, 5000.f);  // softer than a raw click: no harsh top
  return Finish(m, kFadeIn, 0.006f, -6.f);
}

Stereo ClosedSign() {
  Mono m(FramesFor(0.42f), 0.f);
  Noise noise(23);
  // The sign hits the glass, swings back and taps once more, softer.
  const float hits[][3] = {{0.f, 520.f, 1.f}, {0.085f, 545.f, 0.55f}, {0.16f, 530.f, 0.2f}};
  for (const auto& h : hits) {
    const int at = FramesFor(h[0]);
    AddModes(m, at, h[1], kWood, h[2]);
    AddNoiseBurst(m, at, 0.03f, 1600.f, 1.4f, 0.006f, h[2] * 0.9f, noise);
  }
  return Finish(m, kFadeIn, 0.03f, -1.f);
}

Stereo Clock() {
  // Exactly one second so the loop keeps time; both clicks have died long before the loop end,
  // so the last sample meets the first (silence) without a seam.
  Mono m(FramesFor(1.f), 0.f);
  Noise noise(31);
  const int tick = FramesFor(0.004f), tock = FramesFor(0.504f);
  AddModes(m, tick, 2900.f, {{1.f, 1.f, 0.012f}, {1.63f, 0.5f, 0.008f}, {2.4f, 0.3f, 0.005f}}, 1.f);
  AddNoiseBurst(m, tick, 0.02f, 4000.f, 2.f, 0.003f, 0.7f, noise);
  AddModes(m, tock, 2100.f, {{1.f, 1.f, 0.012f}, {1.63f, 0.5f, 0.008f}}, 0.85f);
  AddModes(m, tock, 700.f, {{1.f, 1.f, 0.02f}}, 0.35f);  // the case's body under the tock
  AddNoiseBurst(m, tock, 0.02f, 2800.f, 2.f, 0.003f, 0.6f, noise);
  return Finish(m, 0.f, 0.f, -6.f);  // no fades: the loop meets itself without a seam
}

Stereo Trash() {
  Mono m(FramesFor(0.6f), 0.f);
  Noise noise(41);
  // The thud: a falling low sine, like a soft weight landing in the bag.
  Phase phase;
  for (int i = 0; i < static_cast<int>(m.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 48.f + 62.f * ExpDecay(t, 0.05f);
    m[i] += std::sin(phase.Step(hz)) * ExpDecay(t, 0.09f) * std::min(1.f, t / 0.002f);
  }
  Mono body(m.size(), 0.f);
  AddNoiseBurst(body, 0, 0.15f, 250.f, 0.8f, 0.03f, 1.6f, noise);
  Lowpass(body, 600.f);
  for (size_t i = 0; i < m.size(); ++i) m[i] += body[i];
  // The bin's lid rattles twice.
  const std::vector<Mode> lid = {
      {1.f, 1.f, 0.06f}, {1.52f, 0.6f, 0.04f}, {2.31f, 0.4f, 0.03f}, {3.1f, 0.25f, 0.02f}};
  AddModes(m, FramesFor(0.01f), 380.f, lid, 0.25f);
  AddModes(m, FramesFor(0.13f), 395.f, lid, 0.15f);
  AddNoiseBurst(m, FramesFor(0.13f), 0.03f, 1200.f, 1.5f, 0.006f, 0.15f, noise);
  return Finish(m, kFadeIn, 0.05f, -1.f);
}

Stereo Purchase() {
  Stereo s(FramesFor(1.7f));
  Noise noise(53);
  // "Ka": the drawer's mechanism thunks and clicks.
  Mono ka(FramesFor(0.2f), 0.f);
  AddNoiseBurst(ka, 0, 0.08f, 900.f, 1.f, 0.015f, 1.f, noise);
  AddModes(ka, 0, 300.f, {{1.f, 1.f, 0.03f}, {2.1f, 0.5f, 0.02f}, {3.3f, 0.3f, 0.012f}}, 0.6f);
  AddNoiseBurst(ka, 0, 0.01f, 3000.f, 2.f, 0.003f, 0.5f, noise);
  AddNoiseBurst(ka, FramesFor(0.06f), 0.04f, 1500.f, 1.5f, 0.01f, 0.5f, noise);
  s.Mix(ka, 0, 0.8f, -0.1f);
  // "Ching": the till's bell.
  Mono ching(FramesFor(1.55f), 0.f);
  AddModes(ching, 0, 2093.f, kServiceBell, 1.f, 0.0015f);
  AddModes(ching, 0, 2637.f, kServiceBell, 0.5f, 0.0015f);
  AddNoiseBurst(ching, 0, 0.01f, 7000.f, 1.5f, 0.0015f, 0.3f, noise);
  s.Mix(ching, FramesFor(0.12f), 0.8f, 0.1f);
  // A handful of coins tumbling into the drawer.
  Mono coins(FramesFor(0.9f), 0.f);
  for (int i = 0; i < 5; ++i)
    AddCoin(coins, FramesFor(0.06f * i + noise.Uniform(0.f, 0.03f)), noise.Uniform(3600.f, 5200.f),
            noise.Uniform(0.15f, 0.3f), noise);
  s.Mix(coins, FramesFor(0.2f), 1.f, -0.2f);
  return Finish(std::move(s), kFadeIn, 0.3f, -1.f);
}

Stereo EntranceBell() {
  Stereo s(FramesFor(3.f));
  Noise noise(61);
  // The opening door shakes two bells a fourth apart; the strikes thin out as the spring settles.
  // Each bell's ring is made once and laid down at every strike, scaled.
  Mono bells[2];
  const float pitch[2] = {1320.f, 1760.f};
  for (int b = 0; b < 2; ++b) {
    bells[b].assign(FramesFor(3.f), 0.f);
    AddModes(bells[b], 0, pitch[b], kDoorBell, 1.f, 0.0025f);
    AddNoiseBurst(bells[b], 0, 0.008f, 5000.f, 1.5f, 0.0015f, 0.25f, noise);
  }
  const float strikes[][2] = {{0.f, 1.f},     {0.11f, 0.75f}, {0.21f, 0.6f},
                              {0.34f, 0.45f}, {0.5f, 0.3f},   {0.7f, 0.18f}};
  for (int i = 0; i < 6; ++i)
    s.Mix(bells[i % 2], FramesFor(strikes[i][0]), strikes[i][1], i % 2 == 0 ? -0.25f : 0.25f);
  s.left.resize(FramesFor(3.f));
  s.right.resize(FramesFor(3.f));
  return Finish(std::move(s), kFadeIn, 0.4f, -1.f);
}

Stereo OrderBell() {
  Mono m(FramesFor(2.5f), 0.f);
  Noise noise(71);
  AddModes(m, 0, 1870.f, kServiceBell, 1.f, 0.0015f);
  AddNoiseBurst(m, 0, 0.008f, 6000.f, 1.5f, 0.0015f, 0.35f, noise);  // the plunger's tap
  return Finish(m, kFadeIn, 0.4f, -1.f);
}

Stereo GoalReached() {
  Stereo s(FramesFor(1.6f));
  const float notes[] = {1046.5f, 1318.5f, 1568.f, 2093.f};  // C6 E6 G6 C7
  const Adsr env{0.004f, 0.3f, 0.35f, 0.6f};
  for (int i = 0; i < 4; ++i) {
    Mono chime(FramesFor(1.6f), 0.f);
    AddFm(chime, 0, notes[i], 0.5f, 3.5f, 1.6f, 0.15f, env, 0.5f);
    s.Mix(chime, FramesFor(0.09f * i), 1.f, -0.3f + 0.2f * i);
  }
  return Finish(std::move(s), kFadeIn, 0.2f, -1.f);
}

Stereo Star() {
  // Two quick glassy notes a fifth apart (G6 then D7) over a faint shimmer: bright and short, so
  // three of them in a row climb without blurring into one another.
  Stereo s(FramesFor(0.7f));
  const Adsr env{0.003f, 0.12f, 0.25f, 0.4f};
  const float notes[] = {1568.f, 2349.3f};
  for (int i = 0; i < 2; ++i) {
    Mono chime(FramesFor(0.6f), 0.f);
    AddFm(chime, 0, notes[i], 0.5f, 2.f, 0.6f, 0.12f, env, 0.45f);
    s.Mix(chime, FramesFor(0.07f * i), i == 0 ? 0.8f : 1.f, i == 0 ? -0.15f : 0.15f);
  }
  Noise noise(71);
  Mono shimmer(FramesFor(0.3f), 0.f);
  AddNoiseBurst(shimmer, 0, 0.25f, 9000.f, 2.f, 0.004f, 0.08f, noise);
  s.Mix(shimmer, FramesFor(0.05f), 1.f, 0.f);
  return Finish(std::move(s), kFadeIn, 0.15f, -3.f);
}

Stereo Money(MoneyLevel level) {
  struct Style {
    int coins;
    float spread, lowHz, highHz, lowpassHz;
    uint32_t seed;
  };
  const Style style = level == MoneyLevel::HIGH  ? Style{8, 0.07f, 3800.f, 6200.f, 16000.f, 81}
                      : level == MoneyLevel::MED ? Style{5, 0.08f, 3200.f, 5000.f, 10000.f, 83}
                                                 : Style{3, 0.1f, 2600.f, 3800.f, 6000.f, 85};
  Stereo s(FramesFor(1.1f));
  Noise noise(style.seed);
  for (int i = 0; i < style.coins; ++i) {
    Mono coin(FramesFor(0.9f), 0.f);
    AddCoin(coin, 0, noise.Uniform(style.lowHz, style.highHz), noise.Uniform(0.6f, 1.f), noise);
    Lowpass(coin, style.lowpassHz);
    const float at = style.spread * i + noise.Uniform(0.f, style.spread * 0.4f);
    s.Mix(coin, FramesFor(at), 1.f, noise.Uniform(-0.5f, 0.5f));
  }
  if (level == MoneyLevel::HIGH) {  // a big tip sparkles
    const Adsr env{0.003f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 2; ++i) {
      Mono chime(FramesFor(0.9f), 0.f);
      AddFm(chime, 0, i == 0 ? 2637.f : 3951.f, 0.3f, 2.f, 1.2f, 0.1f, env, 0.35f);
      s.Mix(chime, FramesFor(0.05f + 0.1f * i), 1.f, i == 0 ? -0.3f : 0.3f);
    }
  }
  return Finish(std::move(s), kFadeIn, 0.2f, -1.f);
}

}  // namespace cafe::effects
