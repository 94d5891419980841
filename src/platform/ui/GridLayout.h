#pragma once
// Places the switched-on children of its object in rows of `columns` equal cells, left to right
// and top to bottom, from the object's top-left corner. Switched-off children keep no cell.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class GridLayout : public Component {
 public:
  int columns = 4;
  Vector2 cellSize{100, 100};  // canvas units
  Vector2 spacing;             // between cells
  Vector2 padding;             // around the grid

  // Anchors every switched-on child with a UIRect at its cell; returns the size the cells take,
  // padding included.
  Vector2 Arrange();
};
