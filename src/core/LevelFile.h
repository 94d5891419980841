#pragma once
// A level file as the Tiled map editor writes it (JSON, .tmj), read into plain data in world
// units: 32 map pixels are one unit, y points up, and the origin is the centre of the map.
// Objects placed from a template (.tx) carry the template's values under their own overrides.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Vector2.h"

// A reference to another object of the same file, by its id.
struct LevelObjectRef {
  int id = 0;
  bool operator==(const LevelObjectRef&) const = default;
};

using LevelPropertyValue = std::variant<bool, long long, double, std::string, LevelObjectRef>;

// One problem found in a level file; `objectId` 0 when it concerns the whole file.
struct LevelProblem {
  std::filesystem::path file;
  std::string objectName;
  int objectId = 0;
  std::string message;

  // "FILE: object "NAME" (id N): MESSAGE", or "FILE: MESSAGE".
  std::string ToString() const;
};

struct LevelFileObject {
  enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline };

  int id = 0;
  std::string name;
  std::string className;  // the kind of object: selects its builder
  std::string layer;      // the object layer it sits on
  Shape shape = Shape::Rectangle;
  Vector2 position;       // a point's place; the centre of a rectangle or ellipse; a polygon's origin
  Vector2 size;           // rectangles and ellipses, in world units
  float rotation = 0.0f;  // degrees, counter-clockwise
  std::vector<Vector2> outline;  // world points of rectangles, polygons and polylines
  std::map<std::string, LevelPropertyValue> properties;
};

struct LevelFileData {
  std::filesystem::path file;
  Vector2 size;  // the map's size in world units
  std::map<std::string, LevelPropertyValue> properties;
  std::vector<std::string> layers;       // object layers in file order
  std::vector<LevelFileObject> objects;  // in layer order, then in file order

  const LevelFileObject* FindObject(int id) const;
  const LevelFileObject* FindObject(const std::string& name) const;
};

inline constexpr float kMapPixelsPerUnit = 32.0f;

// What a level file may hold. Everything that reaches the physics stays in a range it handles:
// a map and its objects at most kMaxLevelUnits on a side, no object further than that beyond
// the map's edge.
inline constexpr int kMaxLevelObjects = 5000;
inline constexpr double kMaxLevelUnits = 10000.0;
inline constexpr size_t kMaxOutlinePoints = 500;

// Reads a level file. Problems that make the file unusable (not JSON, not a map, too large) give
// no data; problems with single objects are reported and those objects left out. Templates are
// read from the level's folder or the assets folder, nowhere else.
std::optional<LevelFileData> ReadLevelFile(const std::filesystem::path& file, const std::filesystem::path& assetsFolder,
                                           std::vector<LevelProblem>& problems);
