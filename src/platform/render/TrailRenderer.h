#pragma once
// A fading, widening smoke ribbon through the recent positions of a target. Points are kept
// for `lifetime` seconds of game time; the ribbon is drawn in world units, so the object that
// carries this renderer stays at the origin of the scene. Turning the object off clears it.

#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class Transform;

class TrailRenderer : public Renderer {
 public:
  Transform* target = nullptr;
  float lifetime = 0.45f;       // seconds a point stays
  float startWidth = 0.12f;     // world units at the head
  float endWidth = 0.5f;        // world units when a point expires
  float minDistance = 0.05f;    // world units the target moves before a new point
  Color headColor = Color::Hex(0xFFF1C4, 0.9f);
  Color tailColor = Color::Hex(0xB8BCC4, 0.0f);

  struct Point {
    Vector2 position;
    double time;
  };
  const std::vector<Point>& points() const { return points_; }

  void OnDisable() override { points_.clear(); }
  void LateUpdate() override;
  void Draw(RenderContext& context) const override;

 private:
  std::vector<Point> points_;
};
