#pragma once
// Destructible terrain from a rectangle or polygon of a level file: ground that explosions
// and drills cut. With `isDynamic` it is a loose block that falls and breaks.

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Ground {
 public:
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
