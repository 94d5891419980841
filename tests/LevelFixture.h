#pragma once
// Small level files for scenario tests, written in world units: the map is 11 × 20 units
// around the origin, and the helpers turn points into Tiled's pixels (y down).

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vector2.h"

namespace LevelFixture {

inline std::string PixelX(float x) { return std::to_string(176.0f + 32.0f * x); }
inline std::string PixelY(float y) { return std::to_string(320.0f - 32.0f * y); }

// Custom properties: each entry is already a Tiled property object, see Bool/Int/Link.
inline std::string Properties(std::initializer_list<std::string> properties) {
  std::string out = "[";
  for (const std::string& property : properties) out += (out.size() > 1 ? "," : "") + property;
  return out + "]";
}
inline std::string Bool(const std::string& name, bool value) {
  return R"({"name": ")" + name + R"(", "type": "bool", "value": )" + (value ? "true" : "false") + "}";
}
inline std::string Int(const std::string& name, int value) {
  return R"({"name": ")" + name + R"(", "type": "int", "value": )" + std::to_string(value) + "}";
}
inline std::string Float(const std::string& name, float value) {
  return R"({"name": ")" + name + R"(", "type": "float", "value": )" + std::to_string(value) + "}";
}
inline std::string String(const std::string& name, const std::string& value) {
  return R"({"name": ")" + name + R"(", "type": "string", "value": ")" + value + "\"}";
}
// A Tiled colour, "#RRGGBB" or "#AARRGGBB".
inline std::string Colour(const std::string& name, const std::string& value) {
  return R"({"name": ")" + name + R"(", "type": "color", "value": ")" + value + "\"}";
}
inline std::string Link(const std::string& name, int id) {
  return R"({"name": ")" + name + R"(", "type": "object", "value": )" + std::to_string(id) + "}";
}

inline std::string Head(int id, const std::string& name, const std::string& type) {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "type": ")" + type + "\"";
}

// A point object; `rotation` in degrees counter-clockwise, as the game reads it.
inline std::string Point(int id, const std::string& name, const std::string& type, Vector2 at, float rotation = 0,
                         const std::string& properties = "[]") {
  return Head(id, name, type) + R"(, "point": true, "x": )" + PixelX(at.x) + R"(, "y": )" + PixelY(at.y) +
         R"(, "rotation": )" + std::to_string(-rotation) + R"(, "properties": )" + properties + "}";
}

// An unrotated rectangle with its centre at `center`.
inline std::string Box(int id, const std::string& name, const std::string& type, Vector2 center, Vector2 size,
                       const std::string& properties = "[]") {
  return Head(id, name, type) + R"(, "x": )" + PixelX(center.x - size.x / 2) + R"(, "y": )" +
         PixelY(center.y + size.y / 2) + R"(, "width": )" + std::to_string(size.x * 32) + R"(, "height": )" +
         std::to_string(size.y * 32) + R"(, "properties": )" + properties + "}";
}

// A polygon through world points.
inline std::string Polygon(int id, const std::string& name, const std::string& type, const std::vector<Vector2>& points) {
  std::string out = Head(id, name, type) + R"(, "x": )" + PixelX(points[0].x) + R"(, "y": )" + PixelY(points[0].y) +
                    R"(, "polygon": [)";
  for (size_t i = 0; i < points.size(); ++i)
    out += (i ? "," : "") + std::string(R"({"x": )") + std::to_string(32.0f * (points[i].x - points[0].x)) +
           R"(, "y": )" + std::to_string(-32.0f * (points[i].y - points[0].y)) + "}";
  return out + "]}";
}

// A whole map of camera size 10: `layers` maps a layer name to its objects, each already text.
inline std::string Map(const std::vector<std::pair<std::string, std::vector<std::string>>>& layers) {
  std::string out = R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "camSize", "type": "float", "value": 10.0}], "layers": [)";
  for (size_t i = 0; i < layers.size(); ++i) {
    out += std::string(i ? "," : "") + R"({"type": "objectgroup", "name": ")" + layers[i].first + R"(", "objects": [)";
    for (size_t j = 0; j < layers[i].second.size(); ++j) out += (j ? "," : "") + layers[i].second[j];
    out += "]}";
  }
  return out + "]}";
}

}  // namespace LevelFixture
