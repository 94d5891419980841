#pragma once
// Draws one frame of a scene: the sky, then the world (every active, enabled world-space
// Renderer by sortingOrder, ties in scene order, seen through the main camera), then the
// interface pass on top (UIRenderer).

#include "platform/Matrix2D.h"

class Camera;
class RenderContext;
class Scene;

class SceneRenderer {
 public:
  static void Draw(Scene& scene, RenderContext& context);

  // The camera of the object named "Main Camera", else the first active camera; nullptr if none.
  static const Camera* MainCamera(const Scene& scene);
  // World units to pixels for a camera on a target of that many pixels (y flipped).
  static Matrix2D CameraView(const Camera& camera, int pixelWidth, int pixelHeight);
  // The sky over the whole target: a vertical gradient with a few soft clouds.
  static void DrawSky(RenderContext& context);
  static void DrawWorld(const Scene& scene, const Camera& camera, RenderContext& context);
};
