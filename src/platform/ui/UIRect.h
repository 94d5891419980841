#pragma once
// Layout of an interface object: a rectangle of `size` canvas units centred on the object, placed
// at `anchor` (0 to 1 across the parent's rectangle; 0.5, 0.5 is its centre) plus `offset`. The
// parent is the nearest ancestor with a UIRect, else the whole canvas. UILayout::Apply writes the
// resulting localPosition (and, for stretched rects, the size) before each draw and hit test.

#include "platform/render/RenderContext.h"
#include "platform/scene/Component.h"

class Scene;

class UIRect : public Component {
 public:
  Vector2 size{100.0f, 100.0f};
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset;
  // Takes the parent's size less `stretchInset` on each side (backgrounds, dimmers).
  bool stretch = false;
  Vector2 stretchInset;

  // The rectangle in the object's own units (centre at its origin).
  Rect LocalRect() const { return {{}, size}; }
  // The rectangle on the canvas, through the object's world transform (axis-aligned bounds).
  Rect CanvasRect() const;
};

class UILayout {
 public:
  // Places every UIRect of the scene (parents first).
  static void Apply(Scene& scene);
};
