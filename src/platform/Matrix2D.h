#pragma once
// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.

#include "platform/Vector2.h"

struct Matrix2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  // Scale, then rotation (degrees, counter-clockwise), then translation.
  static Matrix2D FromTrs(Vector2 translation, float degrees, Vector2 scale);
  Matrix2D operator*(const Matrix2D& inner) const;
  Vector2 Apply(Vector2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  // Applies the linear part only (no translation).
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Vector2 origin() const { return {tx, ty}; }
  // Direction of the local x axis, in degrees.
  float rotation() const;
  // The inverse transform; the identity for a singular matrix.
  Matrix2D Inverse() const;
};
