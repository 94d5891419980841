#pragma once
// An orthographic camera: it shows `orthographicSize` world units from its centre to the top
// and bottom edges of the screen, and size × aspect to the sides.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Camera : public Component {
 public:
  float orthographicSize = 10.0f;

  // Width ÷ height of the screen the camera draws to.
  float aspect() const;
  // Size of the screen in pixels; headless runs use the portrait reference 540 × 960.
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
};
