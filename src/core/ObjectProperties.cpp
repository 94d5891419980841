#include "core/ObjectProperties.h"

#include <cmath>
#include <limits>

const LevelPropertyValue* ObjectProperties::Find(const std::string& name) {
  asked_.insert(name);
  const auto found = object_.properties.find(name);
  return found == object_.properties.end() ? nullptr : &found->second;
}

void ObjectProperties::Problem(const std::string& message) {
  problems_.push_back({file_.file, object_.name, object_.id, message});
}

void ObjectProperties::WrongType(const std::string& name, const char* expected) {
  Problem("property \"" + name + "\" should be " + expected + "; its default is used");
}

bool ObjectProperties::Bool(const std::string& name, bool defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  WrongType(name, "a bool");
  return defaultValue;
}

int ObjectProperties::Int(const std::string& name, int defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  const long long* number = std::get_if<long long>(value);
  if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
    return static_cast<int>(*number);
  WrongType(name, "an int");
  return defaultValue;
}

float ObjectProperties::Float(const std::string& name, float defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  const double* real = std::get_if<double>(value);
  const long long* whole = std::get_if<long long>(value);
  if (!real && !whole) {
    WrongType(name, "a float");
    return defaultValue;
  }
  const double number = real ? *real : static_cast<double>(*whole);
  if (std::abs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
  WrongType(name, "a float within the float range");
  return defaultValue;
}

std::string ObjectProperties::String(const std::string& name, const std::string& defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  WrongType(name, "a string");
  return defaultValue;
}

const LevelFileObject* ObjectProperties::Object(const std::string& name, bool required) {
  const LevelPropertyValue* value = Find(name);
  if (!value) {
    if (required) Problem("the required object property \"" + name + "\" is missing");
    return nullptr;
  }
  const LevelObjectRef* ref = std::get_if<LevelObjectRef>(value);
  if (!ref) {
    WrongType(name, "an object reference");
    return nullptr;
  }
  const LevelFileObject* target = file_.FindObject(ref->id);
  if (!target) Problem("property \"" + name + "\" refers to object id " + std::to_string(ref->id) + ", which does not exist");
  return target;
}

void ObjectProperties::ReportUnknown() {
  for (const auto& [name, value] : object_.properties)
    if (!asked_.contains(name)) Problem("unknown property \"" + name + "\"");
}
