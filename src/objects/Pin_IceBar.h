#pragma once
// A pin of an ice bar. A search started by its ice bar ends when a collider tagged "IceBar"
// enters its area (that bar is fastened) or when the pin has looked for 0.3 s in all: its timer
// is never reset, so the budget covers every search together.

#include "objects/Pin.h"

class ObjectProperties;
struct LevelBuild;

class Pin_IceBar : public Pin {
 public:
  static constexpr float kSearchSeconds = 0.3f;

  Pin_IceBar() : Pin(kSearchSeconds) {}

  // Lets the held bar go.
  void RemoveConnectedBody();

  void OnTriggerEnter2D(Collider2D& other) override;

  // Builds a pin from a point (or a small ellipse) of a level file.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
