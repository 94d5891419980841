#pragma once
// Fires its event once, on the first body that touches or enters it (of tag `tagz` only, when
// `isCompareTag` is set). The event is bound by the code that builds the scene.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTag.h"

class GameObject;

class OnCollisionSetEvent : public Component {
 public:
  std::function<void()> eventz;
  bool isCompareTag = false;
  ObjectTag tagz = ObjectTag::Untagged;
  bool didCheck = false;  // fired already

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Meet(const GameObject& body);
};
