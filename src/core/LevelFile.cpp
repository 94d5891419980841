#include "core/LevelFile.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

using nlohmann::json;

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

class LevelFileReader {
 public:
  LevelFileReader(const std::filesystem::path& file, std::vector<LevelProblem>& problems)
      : file_(file), problems_(problems) {}

  std::optional<LevelFileData> Read() {
    const std::optional<json> map = ParseJson(file_);
    if (!map) return std::nullopt;
    if (!map->is_object() || map->value("type", "") != "map" || !map->contains("layers")) {
      FileProblem("not a Tiled map (expected a JSON object with \"type\": \"map\" and \"layers\")");
      return std::nullopt;
    }
    if (map->value("orientation", "orthogonal") != "orthogonal") FileProblem("only orthogonal maps are supported");

    LevelFileData data;
    data.file = file_;
    pixelSize_ = {map->value("width", 0.0f) * map->value("tilewidth", 0.0f),
                  map->value("height", 0.0f) * map->value("tileheight", 0.0f)};
    data.size = pixelSize_ / kMapPixelsPerUnit;
    ReadProperties(*map, data.properties, {});
    if (!ReadLayers((*map)["layers"], data)) return std::nullopt;
    return data;
  }

 private:
  void FileProblem(std::string message) { problems_.push_back({file_, {}, 0, std::move(message)}); }
  void ObjectProblem(const json& object, std::string message) {
    problems_.push_back({file_, object.value("name", ""), object.value("id", 0), std::move(message)});
  }

  std::optional<json> ParseJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
      problems_.push_back({path, {}, 0, "cannot be read"});
      return std::nullopt;
    }
    try {
      return json::parse(in);
    } catch (const json::parse_error& e) {
      problems_.push_back({path, {}, 0, std::string("is not valid JSON: ") + e.what()});
      return std::nullopt;
    }
  }

  // Pixel coordinates of the map to world coordinates.
  Vector2 ToWorld(double x, double y) const {
    return {static_cast<float>((x - pixelSize_.x / 2) / kMapPixelsPerUnit),
            static_cast<float>((pixelSize_.y / 2 - y) / kMapPixelsPerUnit)};
  }

  bool ReadLayers(const json& layers, LevelFileData& data) {
    if (!layers.is_array()) {
      FileProblem("\"layers\" is not a list");
      return false;
    }
    for (const json& layer : layers) {
      const std::string type = layer.value("type", "");
      if (type == "group") {
        if (!ReadLayers(layer.value("layers", json::array()), data)) return false;
      } else if (type == "objectgroup") {
        const std::string name = layer.value("name", "");
        data.layers.push_back(name);
        for (const json& object : layer.value("objects", json::array())) {
          if (auto read = ReadObject(object, name)) data.objects.push_back(std::move(*read));
        }
      }
    }
    return true;
  }

  // The template's object with the instance's own values over it.
  std::optional<json> MergeTemplate(const json& object) {
    const std::filesystem::path templateFile = file_.parent_path() / object.at("template").get<std::string>();
    const std::optional<json> loaded = ParseJson(templateFile);
    if (!loaded) return std::nullopt;
    if (!loaded->is_object() || !loaded->contains("object")) {
      ObjectProblem(object, "template " + templateFile.string() + " holds no object");
      return std::nullopt;
    }
    json merged = (*loaded)["object"];
    // Properties merge by name, the instance's winning.
    json properties = json::array();
    const json own = object.value("properties", json::array());
    const auto isOverridden = [&own](const json& inherited) {
      for (const json& mine : own)
        if (mine.value("name", "") == inherited.value("name", "")) return true;
      return false;
    };
    for (const json& inherited : merged.value("properties", json::array()))
      if (!isOverridden(inherited)) properties.push_back(inherited);
    for (const json& mine : own) properties.push_back(mine);
    for (const auto& [key, value] : object.items())
      if (key != "template") merged[key] = value;
    merged["properties"] = properties;
    return merged;
  }

  std::optional<LevelFileObject> ReadObject(const json& raw, const std::string& layer) {
    if (!raw.is_object()) {
      FileProblem("layer \"" + layer + "\" holds an entry that is not an object");
      return std::nullopt;
    }
    json object = raw;
    if (raw.contains("template")) {
      auto merged = MergeTemplate(raw);
      if (!merged) return std::nullopt;
      object = std::move(*merged);
    }
    try {
      LevelFileObject read;
      read.id = object.value("id", 0);
      read.name = object.value("name", "");
      // Tiled 1.9 writes the class under "class", other versions under "type".
      read.className = object.contains("class") ? object.value("class", "") : object.value("type", "");
      read.layer = layer;
      const double x = object.value("x", 0.0);
      const double y = object.value("y", 0.0);
      const double width = object.value("width", 0.0);
      const double height = object.value("height", 0.0);
      const double clockwise = object.value("rotation", 0.0);
      read.rotation = static_cast<float>(-clockwise);
      read.size = {static_cast<float>(width / kMapPixelsPerUnit), static_cast<float>(height / kMapPixelsPerUnit)};

      // Map points relative to the object's origin, turned as the editor turns them (clockwise, y down).
      const double radians = clockwise * std::numbers::pi / 180.0;
      const auto place = [&](double dx, double dy) {
        return ToWorld(x + dx * std::cos(radians) - dy * std::sin(radians), y + dx * std::sin(radians) + dy * std::cos(radians));
      };
      if (object.value("point", false)) {
        read.shape = LevelFileObject::Shape::Point;
        read.position = ToWorld(x, y);
      } else if (object.contains("polygon") || object.contains("polyline")) {
        const bool closed = object.contains("polygon");
        read.shape = closed ? LevelFileObject::Shape::Polygon : LevelFileObject::Shape::Polyline;
        read.position = ToWorld(x, y);
        for (const json& point : object.at(closed ? "polygon" : "polyline"))
          read.outline.push_back(place(point.at("x").get<double>(), point.at("y").get<double>()));
        if (read.outline.size() < (closed ? 3u : 2u)) {
          ObjectProblem(object, closed ? "a polygon needs at least 3 points" : "a polyline needs at least 2 points");
          return std::nullopt;
        }
      } else {
        read.shape = object.value("ellipse", false) ? LevelFileObject::Shape::Ellipse : LevelFileObject::Shape::Rectangle;
        read.position = place(width / 2, height / 2);
        if (read.shape == LevelFileObject::Shape::Rectangle)
          read.outline = {place(0, height), place(width, height), place(width, 0), place(0, 0)};
      }
      if (!ReadProperties(object, read.properties, object)) return std::nullopt;
      return read;
    } catch (const json::exception& e) {
      ObjectProblem(object, std::string("malformed object: ") + e.what());
      return std::nullopt;
    }
  }

  bool ReadProperties(const json& owner, std::map<std::string, LevelPropertyValue>& into, const json& object) {
    const json properties = owner.value("properties", json::array());
    if (!properties.is_array()) {
      Problem(object, "\"properties\" is not a list");
      return false;
    }
    for (const json& property : properties) {
      const std::string name = property.value("name", "");
      const std::string type = property.value("type", "string");
      const json& value = property.contains("value") ? property["value"] : json();
      if (type == "bool" && value.is_boolean()) {
        into[name] = value.get<bool>();
      } else if (type == "int" && value.is_number_integer()) {
        into[name] = value.get<long long>();
      } else if (type == "float" && value.is_number()) {
        into[name] = value.get<double>();
      } else if (type == "object" && value.is_number_integer()) {
        into[name] = LevelObjectRef{value.get<int>()};
      } else if ((type == "string" || type == "file" || type == "color") && value.is_string()) {
        into[name] = value.get<std::string>();
      } else {
        Problem(object, "property \"" + name + "\" of type \"" + type + "\" has an unusable value " + value.dump());
        return false;
      }
    }
    return true;
  }

  void Problem(const json& object, std::string message) {
    if (object.is_null())
      FileProblem(std::move(message));
    else
      ObjectProblem(object, std::move(message));
  }

  std::filesystem::path file_;
  std::vector<LevelProblem>& problems_;
  Vector2 pixelSize_;
};

}  // namespace

std::optional<LevelFileData> ReadLevelFile(const std::filesystem::path& file, std::vector<LevelProblem>& problems) {
  return LevelFileReader(file, problems).Read();
}
