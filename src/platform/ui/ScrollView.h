#pragma once
// A clipped viewport over a taller (or wider) content object that a drag scrolls. The content is
// the first child; it moves within [0, content size − viewport size] and coasts after a flick.
// The viewport is the object's UIRect. Layout places the content: at no offset its top-left
// corner is at the viewport's; a positive offset moves it up (vertical) or left (horizontal).
// Scrolling runs in real time, so lists scroll while the game is paused.

#include <optional>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class ScrollView : public Component {
 public:
  bool vertical = true;
  bool horizontal = false;
  Vector2 contentSize;  // canvas units
  Vector2 scrollOffset;  // how far the content is scrolled

  // Called by the event system with the pointer in canvas units.
  void BeginDrag(Vector2 canvasPosition);
  void Drag(Vector2 canvasPosition);
  void EndDrag();
  void Update() override;

  bool isDragging() const { return dragging_; }
  // The largest offset on each axis (0 where the content fits the viewport).
  Vector2 MaxOffset() const;
  // Jumps to `offset`, clamped, and stops coasting.
  void ScrollTo(Vector2 offset);
  // The vertical offset as a fraction of the way from the bottom: 1 at the top, 0 at the bottom
  // (1 when the content fits the viewport).
  float VerticalNormalizedPosition() const;
  // Jumps to that fraction (clamped to 0 … 1) and stops coasting. The fraction holds until the
  // next drag or ScrollTo, also when the viewport or the content changes size.
  void SetVerticalNormalizedPosition(float position);
  // Called by the layout once the viewport has its size: keeps the offset in range.
  void FitViewport();

 private:
  Vector2 Clamped(Vector2 offset) const;

  Vector2 last_;
  Vector2 velocity_;  // canvas units per real second
  Vector2 movedThisFrame_;
  bool dragging_ = false;
  // A stretched viewport learns its size from the layout, maybe after the fraction was set.
  std::optional<float> heldVertical_;
};
