#pragma once
// Keeps a stock of toxic water drops: its fill sequence makes inactive copies of the drop
// template under itself, one every 4 frames, until it holds `defaultDropCount` of them or
// SpawnToxic has been called.

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class GameObject;
class Template;

class Spawner : public Component {
 public:
  static constexpr int kFramesPerDrop = 4;

  std::vector<GameObject*> listToxicDrops;
  int defaultDropCount = 20;
  bool isInit = false;
  std::shared_ptr<const Template> toxicDrop;

  // Only stops the filling: the drops are not released here.
  void SpawnToxic(int dropCount);
  Sequence FillIE();
};
