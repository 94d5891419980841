#pragma once
// A 2D vector in world units (x to the right, y up).

#include <cmath>

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The unit vector in this direction, or zero for a (near) zero vector.
  Vector2 Normalized() const {
    const float length = Magnitude();
    return length > 1e-6f ? *this / length : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // `current` moved toward `target` by at most `maxDistance`, without passing it.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 gap = target - current;
    const float distance = gap.Magnitude();
    return distance <= maxDistance || distance < 1e-6f ? target : current + gap / distance * maxDistance;
  }
};
