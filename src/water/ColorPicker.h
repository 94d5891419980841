#pragma once
// Recolours a spawner's water now and then: every `Delay` seconds its fill colour becomes a
// random one of `Colors`. The colour reaches particles as they are next set up or poured.

#include <vector>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class GameObject;
class Hydrel_Spawner;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class ColorPicker : public Component {
 public:
  Hydrel_Spawner* spawner = nullptr;
  std::vector<Color> Colors;
  float Delay = 1.0f;  // seconds between two picks
  float delta = 0.0f;  // seconds since the last pick

  void Update() override;

  // Builds a picker from a level file: the link `spawner` and the colour list `Colors`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
