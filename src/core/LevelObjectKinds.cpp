/*
 * Keeps the table of object kinds by class name and, during a build, maps file objects to their
 * game objects; in both, a failed lookup yields nullptr.
 */
#include "core/LevelObjectKinds.h"

#include <stdexcept>

GameObject* LevelBuild::Built(const LevelFileObject* target) const {
  if (!target) return nullptr;
  // While objects are still being built this finds only those made so far; links run later and
  // reach the rest.
  const auto found = objects.find(target->id);
  return found == objects.end() ? nullptr : found->second;
}

void LevelBuild::Problem(const LevelFileObject& object, std::string message) {
  problems.push_back({file.file, object.name, object.id, std::move(message)});
}

LevelObjectKinds::LevelObjectKinds(std::vector<LevelObjectKind> kinds, LevelRootBuilder buildRoot)
    : buildRoot_(std::move(buildRoot)) {
  for (auto& kind : kinds) {
    // Copied because emplace may move from the kind even when the name is taken.
    const std::string name = kind.className;
    if (!kinds_.emplace(name, std::move(kind)).second)
      throw std::logic_error("level object class \"" + name + "\" is registered twice");
  }
}

const LevelObjectKind* LevelObjectKinds::Find(std::string_view className) const {
  const auto found = kinds_.find(className);
  return found == kinds_.end() ? nullptr : &found->second;
}
