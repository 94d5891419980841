#pragma once
// Reads the custom properties of one level object, each with its default. A property of the
// wrong type is reported and reads as the default; ReportUnknown lists properties that no
// reader asked for (usually a misspelt name).

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelFile.h"
#include "platform/Color.h"

class ObjectProperties {
 public:
  ObjectProperties(const LevelFileData& file, const LevelFileObject& object, std::vector<LevelProblem>& problems)
      : file_(file), object_(object), problems_(problems) {}

  bool Bool(const std::string& name, bool defaultValue);
  int Int(const std::string& name, int defaultValue);
  float Float(const std::string& name, float defaultValue);
  std::string String(const std::string& name, const std::string& defaultValue);
  // A Tiled colour, "#RRGGBB" or "#AARRGGBB"; anything else is reported and reads as the default.
  Color ColorValue(const std::string& name, Color defaultValue);
  // The object a reference property names: nullptr when the property is absent (and reported
  // when `required`) or names no object of the file (always reported).
  // A link to an object whose class is none of `classes` (any class when empty) is reported
  // and reads as nullptr too.
  const LevelFileObject* Object(const std::string& name, bool required, std::initializer_list<std::string_view> classes = {});
  // A list field: the run of reference properties name[0], name[1], ... in index order. A gap
  // in the run, a link to no object or to an object whose class is none of `classes` (any
  // class when empty) is reported and left out.
  std::vector<const LevelFileObject*> Objects(const std::string& name, std::initializer_list<std::string_view> classes = {});
  // A list of colours: the run of colour properties name[0], name[1], ...; a gap or a
  // malformed colour is reported, and a malformed one left out.
  std::vector<Color> Colors(const std::string& name);

  void ReportUnknown();

 private:
  const LevelPropertyValue* Find(const std::string& name);
  // Visits the property names of the list `name` in index order, reporting each gap first.
  void ForEachEntry(const std::string& name, const std::function<void(const std::string& key)>& visit);
  void Problem(const std::string& message);
  void WrongType(const std::string& name, const char* expected);
  const LevelFileObject* Target(const std::string& name, const LevelPropertyValue& value);
  bool OfClass(const std::string& name, const LevelFileObject& target, std::initializer_list<std::string_view> classes);

  const LevelFileData& file_;
  const LevelFileObject& object_;
  std::vector<LevelProblem>& problems_;
  std::set<std::string> asked_;
};
