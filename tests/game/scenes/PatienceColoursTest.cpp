// The patience meter's three colours stay apart to every eye: under simulated protanopia,
// deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full severity, on linear
// RGB) every two levels are at least 10 apart in CIEDE2000, the usual colours and the
// colour-safe ones alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "game/customers/CafeLooks.h"

namespace cafe {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Undoes the sRGB curve for a channel in 0 to 1, so 0.5 becomes about 0.214. Near black the curve
// is a straight line, hence the two cases.
double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Applies the matrix to linear light, since its weights hold only there; alpha plays no part. The
// clamp matters because a row can leave the range: pure green under protanopia gives a red of
// 1.052583, which becomes 1.
Triple Seen(engine::Color colour, const Matrix& eye) {
  const Triple rgb{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  Triple out{};
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(eye[i][0] * rgb[0] + eye[i][1] * rgb[1] + eye[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

// Expects linear RGB, as Seen returns it. Dividing x and z by the white point makes white come out
// near L 100 with a and b near 0.
Triple Lab(const Triple& rgb) {
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005).
double DeltaE2000(const Triple& lab1, const Triple& lab2) {
  const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
  const double cBar7 = std::pow((c1 + c2) / 2, 7);
  // Stretches a for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma grows.
  const double g = 0.5 * (1 - std::sqrt(cBar7 / (cBar7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
  const double c1p = std::hypot(a1, lab1[2]), c2p = std::hypot(a2, lab2[2]);
  auto hue = [](double b, double a) {
    const double h = std::atan2(b, a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, while the hue averaging below needs 0 to 360; -90 becomes 270.
    return h < 0 ? h + 360 : h;
  };
  const double h1 = c1p == 0 ? 0 : hue(lab1[2], a1), h2 = c2p == 0 ? 0 : hue(lab2[2], a2);
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = lab2[0] - lab1[0], dC = c2p - c1p;
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lBar = (lab1[0] + lab2[0]) / 2, cBarP = (c1p + c2p) / 2;
  // A grey has no hue and was given 0, so with one grey the plain sum is the other colour's hue.
  double hBar = h1 + h2;
  if (c1p * c2p != 0) {
    // Averages across the 0/360 seam: 350 and 10 give 0, not 180.
    if (std::abs(h1 - h2) <= 180) hBar = (h1 + h2) / 2;
    else if (h1 + h2 < 360) hBar = (h1 + h2 + 360) / 2;
    else hBar = (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
                   0.32 * std::cos(Radians(3 * hBar + 6)) - 0.20 * std::cos(Radians(4 * hBar - 63));
  // Peaks at hue 275, so the rotation term rT counts mainly among blues.
  const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  const double cBarP7 = std::pow(cBarP, 7);
  const double rC = 2 * std::sqrt(cBarP7 / (cBarP7 + std::pow(25.0, 7)));
  const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
  const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

TEST(PatienceColours, EveryTwoLevelsStayApartForEveryEye) {
  const struct {
    const char* name;
    Matrix eye;
  } eyes[] = {
      {"usual vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
  };
  const struct {
    const char* name;
    const std::array<engine::Color, 3>& colours;
  } palettes[] = {{"usual", PatienceMeter::kUsualColours}, {"colour-safe", PatienceMeter::kColourSafeColours}};
  for (const auto& palette : palettes) {
    for (const auto& eye : eyes) {
      for (size_t a = 0; a < 3; ++a) {
        // Starting past a visits each pair once: 0-1, 0-2 and 1-2.
        for (size_t b = a + 1; b < 3; ++b) {
          const double apart = DeltaE2000(Lab(Seen(palette.colours[a], eye.eye)), Lab(Seen(palette.colours[b], eye.eye)));
          EXPECT_GE(apart, 10) << palette.name << " colours " << a << " and " << b << " under " << eye.name;
        }
      }
    }
  }
}

// Checks the formula itself, which the palette test relies on. The first pair is two blues near
// hue 272, where rT matters; the second has hues of 0 and about 332, so it crosses the seam.
TEST(PatienceColours, TheDifferenceMatchesPublishedPairs) {
  // Sharma, Wu and Dalal's test data, pairs 1 and 17.
  EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

}  // namespace
}  // namespace cafe
