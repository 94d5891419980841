#pragma once
// A free wooden bar: a loose plank of destructible wood. The pieces a cut splits off it become
// ground of the level, so falling pieces hit characters as ground does.

#include <vector>

#include "platform/scene/Component.h"

class DestructibleSprite;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class WoodBar : public Component {
 public:
  void OnSplitDone(const std::vector<DestructibleSprite*>& pieces);

  // Builds a bar from a rectangle or polygon of a level file.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
