#pragma once
// The interface pass: lays out the canvas, then draws every active, enabled interface Renderer
// in scene order (roots in order, parents before children, earlier siblings first) through
// UICanvas::ToPixels. Pressed buttons shrink about their centre and darken with their subtree,
// buttons that are not interactable are greyed, CanvasGroup alphas multiply down the tree, and
// a ScrollView clips its content to its viewport.

class RenderContext;
class Scene;

class UIRenderer {
 public:
  static void DrawInterface(Scene& scene, RenderContext& context);
};
