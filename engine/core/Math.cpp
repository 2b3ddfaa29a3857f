/*
 * Steps and blends vectors, and builds, combines, compares and applies rotations held as
 * quaternions. Angles go in and come out in degrees and are radians in between. In a product the
 * right-hand rotation acts first, which fixes the order wherever rotations are chained.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxStep) {
  const Vector3 d = to - from;
  const float dist = d.Magnitude();
  // The zero test matters when maxStep is negative: the first test then fails and the division
  // below would be by zero.
  if (dist <= maxStep || dist == 0) return to;
  return from + d / dist * maxStep;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about z gives z and w of about 0.707.
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Turns about z first, then x, then y.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) {
    // Looking straight along `up`: any right vector perpendicular to it will do.
    r = Vector3::Cross(std::abs(f.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 0, 1}, f);
  }
  r = r.Normalized();
  // f and r are perpendicular unit vectors, so u already has length 1.
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f converted to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch divides by a component that is well away from zero. Half a turn about y has trace
  // -1 and m11 = 1, so it takes the third branch with s = 4 and y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative blends the shorter
  // way round.
  const float sign = Dot(a, b) < 0 ? -1.f : 1.f;
  Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
               a.w + (b.w * sign - a.w) * t};
  return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // Rounding can push the dot product past 1, where acos gives NaN. The absolute value keeps the
  // result within 0 to 180.
  const float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.f);
  return 2.f * std::acos(d) / kDegToRad;
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * conjugate(q) with fewer multiplications, but only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 qv{x, y, z};
  const Vector3 t = Vector3::Cross(qv, v) * 2.f;
  return v + t * w + Vector3::Cross(qv, t);
}

float Quaternion::EulerZ() const {
  const float siny = 2.f * (w * z + x * y);
  const float cosy = 1.f - 2.f * (y * y + z * z);
  // atan2 keeps the quadrant, so the result spans -180 to 180 degrees.
  return std::atan2(siny, cosy) / kDegToRad;
}

}  // namespace engine
