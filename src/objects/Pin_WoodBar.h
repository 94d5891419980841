#pragma once
// A pin of a wooden bar. After each cut of the bar it looks for 0.2 s for a piece of the bar in
// its area (a collider whose parent object is tagged "WoodBarPinned") and fastens that piece,
// or lets go.

#include "objects/Pin.h"

class ObjectProperties;
struct LevelBuild;

class Pin_WoodBar : public Pin {
 public:
  static constexpr float kSearchSeconds = 0.2f;

  Pin_WoodBar() : Pin(kSearchSeconds) {}

  // Restarts the search from zero.
  void CheckNew();

  void OnTriggerEnter2D(Collider2D& other) override { Look(other); }
  void OnTriggerStay2D(Collider2D& other) override { Look(other); }

  // Builds a pin from a point (or a small ellipse) of a level file.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Look(Collider2D& other);

  long long checkFrame_ = -1;  // the frame the search started in
};
