#pragma once
// Draws the machinery of lasers, buttons and doors in a box of the object's own units: the
// laser's housing with its lens facing +x, a floor button raised or pressed, a steel door panel
// with warning stripes, and the open doorway a closing door will fill.

#include "objects/SortingOrders.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

class MachineRenderer : public Renderer {
 public:
  enum class Look { LaserEmitter, ButtonRaised, ButtonPressed, DoorPanel, Doorway };

  MachineRenderer(Look look, Rect box) : look_(look), box_(box) { sortingOrder = SortingOrders::kHazard; }

  Look look() const { return look_; }
  const Rect& box() const { return box_; }

  void Draw(RenderContext& context) const override;

 private:
  void DrawEmitter(RenderContext& context) const;
  void DrawButton(RenderContext& context, bool pressed) const;
  void DrawDoor(RenderContext& context) const;
  void DrawDoorway(RenderContext& context) const;

  Look look_;
  Rect box_;
};
