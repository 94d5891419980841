#pragma once
// A clipped viewport over a taller (or wider) content object that a drag scrolls. The content is
// the first child; it moves within [0, content size − viewport size] and coasts after a flick.

#include "platform/Component.h"
#include "platform/Vector2.h"

class ScrollView : public Component {
 public:
  bool vertical = true;
  bool horizontal = false;
  Vector2 contentSize;  // canvas units
  Vector2 scrollOffset;  // how far the content is scrolled

  void BeginDrag(Vector2 canvasPosition);
  void Drag(Vector2 canvasPosition);
  void EndDrag();
  void Update() override;

 private:
  Vector2 last_;
  Vector2 velocity_;
  bool dragging_ = false;
};
