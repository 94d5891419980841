/*
 * Positions children on a grid by counting those that are active and have a UIRect, then sizes the
 * grid from that count.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"

Vector2 GridLayout::Arrange() {
  const int perRow = std::max(1, columns);
  int placed = 0;
  for (const auto& child : gameObject().children()) {
    UIRect* rect = child->GetComponent<UIRect>();
    if (!child->activeSelf() || !rect) continue;
    const int column = placed % perRow;
    const int row = placed / perRow;
    rect->anchor = {0, 1};
    // Offsets lead to the cell's centre, with y negative downwards: at the default sizes without
    // spacing or padding, `placed` 5 gives column 1, row 1, so (150, -150).
    rect->offset = {padding.x + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                    -(padding.y + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
    ++placed;
  }
  const int usedColumns = std::min(placed, perRow);
  const int rows = (placed + perRow - 1) / perRow;
  const auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
  return {extent(usedColumns, cellSize.x, spacing.x) + padding.x * 2, extent(rows, cellSize.y, spacing.y) + padding.y * 2};
}
