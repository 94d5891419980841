#pragma once
// An ice beam. Child 0 is the intact ice (a destructible sprite whose collider is tagged
// "IceBar"); the bar's own object carries the body. It breaks (burns) when hit hard, when an
// explosion reaches it or when its sprite is split: the ice turns to snow and the bar clears
// itself, 1 s after burning, 0.5 s after a split.

#include <vector>

#include "objects/Burnable.h"
#include "platform/scene/Component.h"

class DestructibleSprite;
class ObjectProperties;
class Pin_IceBar;
class Renderer;
class Rigidbody2D;
struct LevelBuild;
struct LevelFileObject;

class IceBar : public Component, public Burnable {
 public:
  static constexpr double kClearAfterBurnSeconds = 1.0;
  static constexpr double kClearAfterSplitSeconds = 0.5;

  std::vector<Pin_IceBar*> listPin;  // the pins that hold this bar
  GameObject* snow = nullptr;        // the shattered ice, shown once the bar breaks
  Renderer* meshRenderer = nullptr;  // the intact ice's drawing

  void Burn() override;
  // The bar's sprite was split into `pieces` (the bar's own sprite first).
  void OnSplitDone(const std::vector<DestructibleSprite*>& pieces);
  // Every pin looks again for the ice it holds.
  void ActivePin();
  void InvokeClear();
  void ClearAll();

  // Builds an ice bar from a rectangle or polygon of a level file; `listPin` links its pins.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  // Takes the bar out of the physics and shows the snow.
  void Shatter();
};
