#pragma once
// The kinds of objects a level file may hold, by class name. Each kind creates its object's
// components and reads its properties, each with its default, in one place. Links between
// objects are resolved after the whole level exists.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelFile.h"
#include "core/ObjectProperties.h"

class GameObject;

// The level being built.
struct LevelBuild {
  const LevelFileData& file;
  std::vector<LevelProblem>& problems;
  std::map<int, GameObject*> objects;                  // by file id, as they are built
  std::vector<std::function<void(LevelBuild&)>> links;  // run once every object exists

  // The object built for the file object `target`, or nullptr.
  GameObject* Built(const LevelFileObject* target) const;
  void Problem(const LevelFileObject& object, std::string message);
};

struct LevelObjectKind {
  std::string className;
  std::function<void(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build)>
      build;
};

// Builds the level's root: its level map, from the map's own properties, for the level's mode.
using LevelRootBuilder =
    std::function<void(GameObject& root, int mode, ObjectProperties& mapProperties, LevelBuild& build)>;

class LevelObjectKinds {
 public:
  // Fails at start-up (throws std::logic_error) when a class name is registered twice.
  LevelObjectKinds(std::vector<LevelObjectKind> kinds, LevelRootBuilder buildRoot);

  const LevelObjectKind* Find(std::string_view className) const;
  const LevelRootBuilder& buildRoot() const { return buildRoot_; }

 private:
  LevelRootBuilder buildRoot_;
  std::map<std::string, LevelObjectKind, std::less<>> kinds_;
};
