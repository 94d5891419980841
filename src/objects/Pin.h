#pragma once
// What both pin kinds share: the hinge joint that fastens a bar to the pin and the search for
// the bar piece that still lies in the pin's trigger area after a cut. A search that runs past
// the kind's time limit lets the bar go.

#include "platform/Color.h"
#include "platform/scene/Component.h"

class HingeJoint2D;
class Rigidbody2D;
struct LevelFileObject;

class Pin : public Component {
 public:
  HingeJoint2D* joint = nullptr;  // its connected body is the bar's, or none
  bool isChecking = false;        // looking for the bar piece inside the area
  float timer = 0.0f;             // seconds spent looking

  void Update() override;

 protected:
  explicit Pin(float limitSeconds) : limit_(limitSeconds) {}
  // Fastens `body` and ends the search.
  void Catch(Rigidbody2D* body);
  // Gives the pin's object its static body, its joint, its search area and its drawing.
  static void Assemble(Pin& pin, const LevelFileObject& source, Color look);

 private:
  float limit_;
};
