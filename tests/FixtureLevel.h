#pragma once
// Small level files for scenario tests, written as Tiled writes them: an 11 × 20 tile map
// (camera size 10, so the view is the whole map), objects placed in map pixels (32 to a unit,
// y down, origin at the top left). Each object is one JSON text made by the helpers below.

#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace fixture {

// Custom properties of an object, each made by Bool, Int, Float, String or Link.
inline std::string Properties(const std::vector<std::string>& properties) {
  std::string joined;
  for (const std::string& property : properties) joined += (joined.empty() ? "" : ", ") + property;
  return "[" + joined + "]";
}
inline std::string Bool(const std::string& name, bool value) {
  return fmt::format(R"({{"name": "{}", "type": "bool", "value": {}}})", name, value ? "true" : "false");
}
inline std::string Int(const std::string& name, int value) {
  return fmt::format(R"({{"name": "{}", "type": "int", "value": {}}})", name, value);
}
inline std::string String(const std::string& name, const std::string& value) {
  return fmt::format(R"({{"name": "{}", "type": "string", "value": "{}"}})", name, value);
}
inline std::string Link(const std::string& name, int id) {
  return fmt::format(R"({{"name": "{}", "type": "object", "value": {}}})", name, id);
}

inline std::string Point(int id, const std::string& name, const std::string& className, float x, float y,
                         const std::vector<std::string>& properties = {}) {
  return fmt::format(R"({{"id": {}, "name": "{}", "type": "{}", "point": true, "x": {}, "y": {}, "properties": {}}})", id,
                     name, className, x, y, Properties(properties));
}
inline std::string Box(int id, const std::string& name, const std::string& className, float x, float y, float width,
                       float height, const std::vector<std::string>& properties = {}) {
  return fmt::format(
      R"({{"id": {}, "name": "{}", "type": "{}", "x": {}, "y": {}, "width": {}, "height": {}, "properties": {}}})", id,
      name, className, x, y, width, height, Properties(properties));
}

// The map: terrain, objects (the player's PlayerPosition among them) and enemies, each a list
// of object texts.
inline std::string Level(const std::vector<std::string>& terrain, const std::vector<std::string>& objects,
                         const std::vector<std::string>& enemies) {
  const auto layer = [](int id, const char* name, const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& object : list) joined += (joined.empty() ? "" : ",\n") + object;
    return fmt::format(R"({{"type": "objectgroup", "id": {}, "name": "{}", "objects": [{}]}})", id, name, joined);
  };
  return fmt::format(R"({{"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
  "properties": [{{"name": "camSize", "type": "float", "value": 10.0}}],
  "layers": [{}, {}, {}]}})",
                     layer(1, "Dad_Destruction2D", terrain), layer(2, "Dad_Object", objects),
                     layer(3, "Dad_Enemy", enemies));
}

}  // namespace fixture
