/*
 * Examines the parsed level and appends what it finds to the caller's list, changing nothing in
 * the level itself. The three checks are independent, so one pass can report faults of several
 * kinds. Problems of the level as a whole carry an empty name and id 0, the others those of the
 * object concerned.
 */
#include "objects/GameLevelChecks.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "objects/Character.h"

namespace {

constexpr const char* kEnemyLayer = "Dad_Enemy";

bool IsCharacter(const LevelFileObject& object) {
  return object.className == "Enemy" || object.className == "Hostage";
}

void CheckPlayerPosition(const LevelFileData& level, std::vector<LevelProblem>& problems) {
  std::vector<const LevelFileObject*> markers;
  for (const LevelFileObject& object : level.objects)
    if (object.name == "PlayerPosition") markers.push_back(&object);
  if (markers.empty()) problems.push_back({level.file, {}, 0, "no point object named \"PlayerPosition\" places the player"});
  // Starts at the second marker: the first keeps the name, so three markers give two reports.
  for (size_t i = 1; i < markers.size(); ++i)
    problems.push_back({level.file, markers[i]->name, markers[i]->id, "another object is named \"PlayerPosition\" too"});
  for (const LevelFileObject* marker : markers)
    if (marker->shape != LevelFileObject::Shape::Point)
      problems.push_back({level.file, marker->name, marker->id, "\"PlayerPosition\" must be a point object"});
}

void CheckEnemies(const LevelFileData& level, std::vector<LevelProblem>& problems) {
  if (std::find(level.layers.begin(), level.layers.end(), kEnemyLayer) == level.layers.end()) {
    problems.push_back({level.file, {}, 0, fmt::format("no object layer \"{}\" holds the enemies", kEnemyLayer)});
    // Stops here because a missing layer would otherwise be reported a second time as a layer
    // without enemies.
    return;
  }
  const bool anyEnemy = std::any_of(level.objects.begin(), level.objects.end(), [](const LevelFileObject& object) {
    // Both conditions must hold: an enemy placed in another layer does not count.
    return object.layer == kEnemyLayer && object.className == "Enemy";
  });
  if (!anyEnemy) problems.push_back({level.file, {}, 0, fmt::format("the layer \"{}\" holds no enemy", kEnemyLayer)});
}

// Characters stand on their point; two bodies inside each other push apart without end.
void CheckCharacters(const LevelFileData& level, std::vector<LevelProblem>& problems) {
  // Only characters given as points are collected, since the overlap test compares the points they
  // stand on.
  std::vector<const LevelFileObject*> characters;
  for (const LevelFileObject& object : level.objects) {
    if (!IsCharacter(object)) continue;
    if (object.shape != LevelFileObject::Shape::Point)
      problems.push_back({level.file, object.name, object.id, "a character must be a point object: it stands on that point"});
    else
      characters.push_back(&object);
  }
  for (size_t i = 0; i < characters.size(); ++i) {
    for (size_t j = i + 1; j < characters.size(); ++j) {
      const Vector2 apart = characters[j]->position - characters[i]->position;
      // Boxes of equal size overlap only when they are closer than a full width and also a full
      // height. If bodies were 1 by 2, points 0.9 and 1.5 apart would overlap, while a sideways
      // distance of exactly 1 only touches and passes.
      if (std::abs(apart.x) < kCharacterBodySize.x && std::abs(apart.y) < kCharacterBodySize.y) {
        problems.push_back({level.file, characters[j]->name, characters[j]->id,
                            "overlaps the character \"" + characters[i]->name + "\" (id " +
                                std::to_string(characters[i]->id) + ")"});
        // One report per earlier character is enough: three on the same spot give two reports,
        // first with second and second with third, instead of three.
        break;
      }
    }
  }
}

}  // namespace

void CheckGameLevel(const LevelFileData& level, std::vector<LevelProblem>& problems) {
  CheckPlayerPosition(level, problems);
  CheckEnemies(level, problems);
  CheckCharacters(level, problems);
}
