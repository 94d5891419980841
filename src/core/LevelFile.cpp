#include "core/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "core/LevelJson.h"
#include "core/PolygonFault.h"
#include "core/TemplatePath.h"

std::string LevelProblem::ToString() const {
  std::string text = file.string() + ": ";
  if (objectId != 0 || !objectName.empty()) text += "object \"" + objectName + "\" (id " + std::to_string(objectId) + "): ";
  return text + message;
}

const LevelFileObject* LevelFileData::FindObject(int id) const {
  for (const auto& object : objects)
    if (object.id == id) return &object;
  return nullptr;
}

const LevelFileObject* LevelFileData::FindObject(const std::string& name) const {
  for (const auto& object : objects)
    if (object.name == name) return &object;
  return nullptr;
}

namespace {

using level_json::FormatError;
using level_json::Fields;
using level_json::json;
using level_json::Flag;
using level_json::Integer;
using level_json::List;
using level_json::Number;
using level_json::Text;

constexpr double kMaxPixels = kMaxLevelUnits * kMapPixelsPerUnit;
const std::string kMaxUnitsText = std::to_string(static_cast<int>(kMaxLevelUnits));

// What names an object in a problem, read from whatever the file holds there.
struct ObjectLabel {
  std::string name;
  int id = 0;
};

ObjectLabel LabelOf(const json& object) {
  ObjectLabel label;
  if (!object.is_object()) return label;
  const auto name = object.find("name");
  if (name != object.end() && name->is_string()) label.name = name->get<std::string>();
  const auto id = object.find("id");
  const std::optional<long long> number = id == object.end() ? std::nullopt : level_json::WholeNumber(*id);
  if (number && *number > 0 && *number <= std::numeric_limits<int>::max()) label.id = static_cast<int>(*number);
  return label;
}

// A value as the file writes it, shortened for a message.
std::string Shown(const json& value) {
  constexpr size_t kMaxShown = 60;
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

class LevelFileReader {
 public:
  LevelFileReader(const std::filesystem::path& file, const std::filesystem::path& assetsFolder,
                  std::vector<LevelProblem>& problems)
      : file_(file), templateFolders_{file.parent_path().empty() ? "." : file.parent_path(), assetsFolder},
        problems_(problems) {}

  std::optional<LevelFileData> Read() {
    const std::optional<json> map = ParseJson(file_);
    if (!map) return std::nullopt;
    try {
      if (!map->is_object() || Text(*map, "type", "") != "map" || !map->contains("layers")) {
        FileProblem("not a Tiled map (expected a JSON object with \"type\": \"map\" and \"layers\")");
        return std::nullopt;
      }
      if (Text(*map, "orientation", "orthogonal") != "orthogonal") FileProblem("only orthogonal maps are supported");

      LevelFileData data;
      data.file = file_;
      ReadMapSize(*map);
      data.size = {static_cast<float>(pixelWidth_ / kMapPixelsPerUnit), static_cast<float>(pixelHeight_ / kMapPixelsPerUnit)};
      ReadProperties(PropertyList(List(*map, "properties"), nullptr), data.properties, {});
      ReadLayers(List(*map, "layers"), data);
      return data;
    } catch (const FormatError& e) {
      FileProblem(e.what());
    } catch (const json::exception& e) {
      FileProblem(std::string("malformed map: ") + e.what());
    }
    return std::nullopt;
  }

 private:
  void FileProblem(std::string message) { problems_.push_back({file_, {}, 0, std::move(message)}); }
  void ObjectProblem(const ObjectLabel& object, std::string message) {
    problems_.push_back({file_, object.name, object.id, std::move(message)});
  }

  std::optional<json> ParseJson(const std::filesystem::path& path) {
    try {
      return level_json::ReadFile(path);
    } catch (const FormatError& e) {
      problems_.push_back({path, {}, 0, e.what()});
      return std::nullopt;
    }
  }

  void ReadMapSize(const json& map) {
    const double width = Number(map, "width", 0.0) * Number(map, "tilewidth", 0.0);
    const double height = Number(map, "height", 0.0) * Number(map, "tileheight", 0.0);
    if (!(width > 0 && width <= kMaxPixels && height > 0 && height <= kMaxPixels))
      throw FormatError("the map's width, height, tilewidth and tileheight must be positive, and the map at most " +
                        kMaxUnitsText + " units on a side");
    pixelWidth_ = width;
    pixelHeight_ = height;
  }

  // Map pixels to world units, refused beyond the range the physics handles.
  Vector2 ToWorld(double x, double y) const {
    const double worldX = (x - pixelWidth_ / 2) / kMapPixelsPerUnit;
    const double worldY = (pixelHeight_ / 2 - y) / kMapPixelsPerUnit;
    const double reachX = pixelWidth_ / 2 / kMapPixelsPerUnit + kMaxLevelUnits;
    const double reachY = pixelHeight_ / 2 / kMapPixelsPerUnit + kMaxLevelUnits;
    if (!(std::abs(worldX) <= reachX && std::abs(worldY) <= reachY))
      throw FormatError("lies more than " + kMaxUnitsText +
                        " units outside the map");
    return {static_cast<float>(worldX), static_cast<float>(worldY)};
  }

  // Group layers nest at most as deep as the file does (level_json::kMaxNesting).
  void ReadLayers(const json& layers, LevelFileData& data) {
    for (const json& layer : layers) {
      if (!layer.is_object()) throw FormatError("\"layers\" holds an entry that is not a layer");
      const std::string type = Text(layer, "type", "");
      if (type == "group") {
        ReadLayers(List(layer, "layers"), data);
      } else if (type == "objectgroup") {
        const std::string name = Text(layer, "name", "");
        if (std::find(data.layers.begin(), data.layers.end(), name) != data.layers.end())
          FileProblem("two object layers are named \"" + name + "\"");
        else
          data.layers.push_back(name);
        const json& objects = List(layer, "objects");
        objectCount_ += objects.size();
        if (objectCount_ > kMaxLevelObjects)
          throw FormatError("holds more than " + std::to_string(kMaxLevelObjects) + " objects");
        for (const json& object : objects) {
          if (auto read = ReadObject(object, name)) data.objects.push_back(std::move(*read));
        }
      }
    }
  }

  // The template object an instance is placed from, read once per file; nullptr after a problem.
  const json* TemplateOf(const json& object) {
    const std::string reference = Text(object, "template", "");
    std::string refusal;
    const auto path = ResolveTemplatePath(templateFolders_.front(), reference, templateFolders_, refusal);
    if (!path) throw FormatError(refusal);
    auto cached = templates_.find(*path);
    if (cached == templates_.end()) {
      std::optional<json> loaded = ParseJson(*path);
      if (loaded && !(loaded->is_object() && loaded->contains("object") && (*loaded)["object"].is_object())) {
        ObjectProblem(LabelOf(object), "template " + path->string() + " holds no object");
        loaded.reset();
      }
      cached = templates_.emplace(*path, std::move(loaded)).first;
    }
    return cached->second ? &(*cached->second)["object"] : nullptr;
  }

  std::optional<LevelFileObject> ReadObject(const json& raw, const std::string& layer) {
    if (!raw.is_object()) {
      FileProblem("layer \"" + layer + "\" holds an entry that is not an object");
      return std::nullopt;
    }
    ObjectLabel label = LabelOf(raw);
    try {
      const json* inherited = nullptr;
      if (raw.contains("template")) {
        inherited = TemplateOf(raw);
        if (!inherited) return std::nullopt;
        if (label.name.empty()) label.name = LabelOf(*inherited).name;
      }
      const Fields object(raw, inherited);
      LevelFileObject read;
      read.id = Integer(object, "id", 0);
      read.name = Text(object, "name", "");
      // Tiled 1.9 writes the class under "class", other versions under "type".
      read.className = object.Find("class") ? Text(object, "class", "") : Text(object, "type", "");
      read.layer = layer;
      if (read.id != 0 && !ids_.insert(read.id).second) throw FormatError("another object has the id " + std::to_string(read.id));
      ReadPlace(object, read);
      if (IsFarOutsideTheMap(read)) throw FormatError("lies far outside the map: more than the map's size beyond its edge");
      const auto properties = PropertyList(List(raw, "properties"), inherited ? &List(*inherited, "properties") : nullptr);
      if (!ReadProperties(properties, read.properties, label)) return std::nullopt;
      return read;
    } catch (const FormatError& e) {
      ObjectProblem(label, e.what());
    } catch (const json::exception& e) {
      ObjectProblem(label, std::string("malformed object: ") + e.what());
    }
    return std::nullopt;
  }

  // Shape, place, size and outline, in world units.
  void ReadPlace(const Fields& object, LevelFileObject& read) const {
    const double x = Number(object, "x", 0.0);
    const double y = Number(object, "y", 0.0);
    const double width = Number(object, "width", 0.0);
    const double height = Number(object, "height", 0.0);
    const double clockwise = Number(object, "rotation", 0.0);
    if (!(std::abs(clockwise) <= 360.0)) throw FormatError("\"rotation\" must lie between -360 and 360 degrees");
    read.rotation = static_cast<float>(-clockwise);

    // Map points relative to the object's origin, turned as the editor turns them (clockwise, y down).
    const double radians = clockwise * std::numbers::pi / 180.0;
    const auto place = [&](double dx, double dy) {
      return ToWorld(x + dx * std::cos(radians) - dy * std::sin(radians), y + dx * std::sin(radians) + dy * std::cos(radians));
    };
    if (Flag(object, "point", false)) {
      read.shape = LevelFileObject::Shape::Point;
      read.position = ToWorld(x, y);
    } else if (object.Find("polygon") || object.Find("polyline")) {
      const bool closed = object.Find("polygon") != nullptr;
      read.shape = closed ? LevelFileObject::Shape::Polygon : LevelFileObject::Shape::Polyline;
      read.position = ToWorld(x, y);
      const std::vector<MapPoint> points = Outline(List(object, closed ? "polygon" : "polyline"));
      if (closed) {
        if (const std::string fault = PolygonFault(points); !fault.empty()) throw FormatError(fault);
      } else if (points.size() < 2) {
        throw FormatError("a polyline needs at least 2 points");
      }
      for (const MapPoint& point : points) read.outline.push_back(place(point.x, point.y));
      const auto [left, right] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
      const auto [top, bottom] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.y < b.y; });
      if (right->x - left->x > kMaxPixels || bottom->y - top->y > kMaxPixels)
        throw FormatError("an outline more than " + kMaxUnitsText + " units across");
    } else {
      read.shape = Flag(object, "ellipse", false) ? LevelFileObject::Shape::Ellipse : LevelFileObject::Shape::Rectangle;
      if (!(width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels))
        throw FormatError("a rectangle or ellipse needs a positive width and height of at most " +
                          kMaxUnitsText + " units");
      read.position = place(width / 2, height / 2);
      if (read.shape == LevelFileObject::Shape::Rectangle)
        read.outline = {place(0, height), place(width, height), place(width, 0), place(0, 0)};
    }
    read.size = {static_cast<float>(width / kMapPixelsPerUnit), static_cast<float>(height / kMapPixelsPerUnit)};
  }

  // Whether the object lies wholly outside the map grown by its own width and height on each side.
  bool IsFarOutsideTheMap(const LevelFileObject& object) const {
    Vector2 low = object.position - object.size / 2;
    Vector2 high = object.position + object.size / 2;
    if (!object.outline.empty()) low = high = object.outline.front();
    for (Vector2 point : object.outline) {
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    const double reachX = 1.5 * pixelWidth_ / kMapPixelsPerUnit;
    const double reachY = 1.5 * pixelHeight_ / kMapPixelsPerUnit;
    return high.x < -reachX || low.x > reachX || high.y < -reachY || low.y > reachY;
  }

  static std::vector<MapPoint> Outline(const json& list) {
    if (list.size() > kMaxOutlinePoints)
      throw FormatError("an outline of more than " + std::to_string(kMaxOutlinePoints) + " points");
    std::vector<MapPoint> points;
    for (const json& point : list) {
      if (!point.is_object()) throw FormatError("an outline point is not an object with \"x\" and \"y\"");
      points.push_back({Number(point, "x", 0.0), Number(point, "y", 0.0)});
    }
    return points;
  }

  // An object's properties: the template's, then its own, an own one replacing the template's of
  // the same name.
  static std::vector<const json*> PropertyList(const json& own, const json* inherited) {
    const auto nameOf = [](const json& property) {
      if (!property.is_object()) throw FormatError("a property is not an object");
      return Text(property, "name", "");
    };
    std::vector<const json*> list;
    if (inherited) {
      for (const json& property : *inherited) {
        const std::string name = nameOf(property);
        const bool replaced = std::any_of(own.begin(), own.end(), [&](const json& mine) { return nameOf(mine) == name; });
        if (!replaced) list.push_back(&property);
      }
    }
    for (const json& property : own) {
      nameOf(property);
      list.push_back(&property);
    }
    return list;
  }

  bool ReadProperties(const std::vector<const json*>& properties, std::map<std::string, LevelPropertyValue>& into,
                      const std::optional<ObjectLabel>& object) {
    for (const json* property : properties) {
      const std::string name = Text(*property, "name", "");
      const std::string type = Text(*property, "type", "string");
      static const json kAbsent;
      const auto found = property->find("value");
      const json& value = found == property->end() ? kAbsent : *found;
      if (into.contains(name)) {
        Problem(object, "property \"" + name + "\" is given twice");
        return false;
      }
      if (type == "bool" && value.is_boolean()) {
        into[name] = value.get<bool>();
      } else if (type == "int" && level_json::WholeNumber(value)) {
        into[name] = *level_json::WholeNumber(value);
      } else if (type == "float" && value.is_number()) {
        into[name] = value.get<double>();
      } else if (type == "object" && value.is_number_integer()) {
        into[name] = LevelObjectRef{Integer(*property, "value", 0)};
      } else if ((type == "string" || type == "file" || type == "color") && value.is_string()) {
        into[name] = value.get<std::string>();
      } else {
        Problem(object, "property \"" + name + "\" of type \"" + type + "\" has an unusable value " + Shown(value));
        return false;
      }
    }
    return true;
  }

  void Problem(const std::optional<ObjectLabel>& object, std::string message) {
    if (object)
      ObjectProblem(*object, std::move(message));
    else
      FileProblem(std::move(message));
  }

  std::filesystem::path file_;
  std::vector<std::filesystem::path> templateFolders_;  // the level's own folder first
  std::vector<LevelProblem>& problems_;
  double pixelWidth_ = 0.0;
  double pixelHeight_ = 0.0;
  size_t objectCount_ = 0;
  std::set<int> ids_;
  std::map<std::filesystem::path, std::optional<json>> templates_;
};

}  // namespace

std::optional<LevelFileData> ReadLevelFile(const std::filesystem::path& file, const std::filesystem::path& assetsFolder,
                                           std::vector<LevelProblem>& problems) {
  return LevelFileReader(file, assetsFolder, problems).Read();
}
