/*
 * Builds, combines and inverts affine transforms stored as two column vectors, (a, b) and (c, d),
 * plus a translation.
 */
#include "platform/Matrix2D.h"

#include <cmath>
#include <numbers>

Matrix2D Matrix2D::FromTrs(Vector2 translation, float degrees, Vector2 scale) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

// The result applies `inner` first, then this one, so a parent's matrix goes on the left of its
// child's.
Matrix2D Matrix2D::operator*(const Matrix2D& inner) const {
  return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,  a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,  a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

float Matrix2D::rotation() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }

Matrix2D Matrix2D::Inverse() const {
  const float determinant = a * d - b * c;
  // Also catches tiny scales: 1e-7 on both axes gives a determinant of 1e-14.
  if (std::abs(determinant) < 1e-12f) return {};
  const float inv = 1.0f / determinant;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  // The translation is undone through the inverted linear part: scale 2 with tx 10 gives scale 0.5
  // with tx -5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}
