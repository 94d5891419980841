#pragma once
// Base of every component that draws. The frame renderer (SceneRenderer) draws each active,
// enabled renderer with the context's transform set to its view times the object's world
// transform, so Draw works in the object's own units.
//
// World renderers are drawn by sortingOrder (ties in scene order), seen through the main camera;
// interface renderers are drawn in scene order (parents before children, earlier siblings
// first), on the canvas, after the world.

#include "platform/scene/Component.h"

class RenderContext;

enum class RenderSpace { World, Interface };

class Renderer : public Component {
 public:
  RenderSpace space = RenderSpace::World;
  int sortingOrder = 0;

  virtual void Draw(RenderContext& context) const = 0;
};
