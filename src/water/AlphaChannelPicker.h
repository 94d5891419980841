#pragma once
// Makes a spawner's water fade in and out: each frame its fill alpha moves 0.01 toward 0 or 1
// and turns back at either end. The colour reaches particles as they are next set up or poured.

#include "platform/Color.h"
#include "platform/scene/Component.h"

class GameObject;
class Hydrel_Spawner;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class AlphaChannelPicker : public Component {
 public:
  Hydrel_Spawner* WSpawner = nullptr;
  Color color;   // the fill colour it gave last
  int wise = 1;  // 1 while the alpha rises, -1 while it falls

  void Update() override;

  // Builds a picker from a level file: the link `WSpawner`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
