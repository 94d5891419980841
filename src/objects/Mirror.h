#pragma once
// A mirror: a static surface tagged "ReflectLaser" that laser beams bounce off, from a
// rectangle or polygon of a level file. The rocket explodes on it.

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Mirror {
 public:
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
