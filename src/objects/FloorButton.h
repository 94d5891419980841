#pragma once
// What the four floor buttons share: the first suitable body to enter the button's area presses
// it, once per level; the raised picture (child 0) gives way to the pressed one (child 1), the
// switch sounds and the button acts on its targets in list order.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/LevelObjectKinds.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class FloorButton : public Component {
 public:
  // The area of a button built from a point object, which it stands on.
  static constexpr Vector2 kDefaultSize{1.2f, 0.4f};

  bool isClicked = false;  // pressed already

  // Whether a body of this tag presses buttons.
  static bool Presses(ObjectTag tag);

  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  // Acts on every target, in list order.
  virtual void PressTargets() = 0;

  // Builds a button of kind `Button` from a rectangle or a point object: its trigger area, both
  // pictures, and the run of links `listName[0]`, `listName[1]`, ... to objects of
  // `targetClass`, whose `Target` lands in `list` once every object exists.
  template <typename Button, typename Target>
  static void BuildButton(GameObject& object, const LevelFileObject& source, ObjectProperties& properties,
                          LevelBuild& build, const std::string& listName, std::string_view targetClass,
                          std::vector<Target*> Button::*list) {
    if (source.shape != LevelFileObject::Shape::Rectangle && source.shape != LevelFileObject::Shape::Point) {
      build.Problem(source, "a button is a rectangle or a point object");
      return;
    }
    Button& button = object.AddComponent<Button>();
    BuildArea(object, source);
    const std::vector<const LevelFileObject*> targets = properties.Objects(listName, {targetClass});
    build.links.push_back([&button, targets, list](LevelBuild& built) {
      for (const LevelFileObject* target : targets)
        if (GameObject* linked = built.Built(target))
          if (Target* found = linked->GetComponent<Target>()) (button.*list).push_back(found);
    });
  }

 private:
  static void BuildArea(GameObject& object, const LevelFileObject& source);
};
