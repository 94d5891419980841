#pragma once
// Terrain from a rectangle or polygon of a level file that explosions do not cut.

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Unbreakable {
 public:
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
