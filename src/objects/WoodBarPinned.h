#pragma once
// A wooden bar held by pins. It hangs still (kinematic) until it is first cut; every cut of it
// or of a piece split off it frees it to fall and has every pin look again, within 0.2 s, for
// a piece that still lies in its area. The bar's object is tagged "WoodBarPinned"; its pieces
// are ground sprites below it, each with a body of its own.

#include <vector>

#include "platform/scene/Component.h"

class DestructibleSprite;
class ObjectProperties;
class Pin_WoodBar;
class Rigidbody2D;
struct LevelBuild;
struct LevelFileObject;

class WoodBarPinned : public Component {
 public:
  std::vector<Pin_WoodBar*> listPin;  // the pins that hold this bar
  Rigidbody2D* rigidBar = nullptr;    // kinematic until the bar is first cut
  DestructibleSprite* destrucitble = nullptr;

  void ActivePin();
  // The bar's sprite, or a piece of it, was split into `pieces` (the cut sprite first).
  void OnSplitDone(const std::vector<DestructibleSprite*>& pieces);
  // A cut changed a sprite of the bar.
  void AlPhaModified() { ActivePin(); }

  // Builds a pinned bar from a rectangle or polygon of a level file; `listPin` links its pins.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Listen(DestructibleSprite& sprite);
};
