#pragma once
// Places an object at another's position at start, shifted by `offSet3D`; an interface object
// (`isRect`) also shifts its anchored position by `offSet`.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class CopyPosition : public Component {
 public:
  Transform* trans = nullptr;
  bool isRect = false;
  Vector2 offSet3D;
  Vector2 offSet;

  void Start() override;
};
