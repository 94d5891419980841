#pragma once
// Reads the custom properties of one level object, each with its default. A property of the
// wrong type is reported and reads as the default; ReportUnknown lists properties that no
// reader asked for (usually a misspelt name).

#include <set>
#include <string>
#include <vector>

#include "core/LevelFile.h"

class ObjectProperties {
 public:
  ObjectProperties(const LevelFileData& file, const LevelFileObject& object, std::vector<LevelProblem>& problems)
      : file_(file), object_(object), problems_(problems) {}

  bool Bool(const std::string& name, bool defaultValue);
  int Int(const std::string& name, int defaultValue);
  float Float(const std::string& name, float defaultValue);
  std::string String(const std::string& name, const std::string& defaultValue);
  // The object a reference property names: nullptr when the property is absent (and reported
  // when `required`) or names no object of the file (always reported).
  const LevelFileObject* Object(const std::string& name, bool required);

  void ReportUnknown();

 private:
  const LevelPropertyValue* Find(const std::string& name);
  void Problem(const std::string& message);
  void WrongType(const std::string& name, const char* expected);

  const LevelFileData& file_;
  const LevelFileObject& object_;
  std::vector<LevelProblem>& problems_;
  std::set<std::string> asked_;
};
