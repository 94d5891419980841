/*
 * Composes a frame as layers painted over one another: a sky laid out in raw pixels, the world
 * seen through a camera matrix, then the interface. Transform and opacity are state held by the
 * shared RenderContext, so each pass sets what it needs and Draw resets both before the interface
 * and again at the end. The world pass gathers renderers from the scene tree, sorts them and draws
 * each one under the view matrix times its object's matrix.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRenderer.h"

namespace {

// Scene order: each object's own renderers, then its children's, depth first.
std::vector<const Renderer*> RenderersOf(const Scene& scene, RenderSpace space) {
  std::vector<Renderer*> all;
  // Every root adds to the same vector, so roots keep their order in the scene and the result can
  // serve as the tie-break for sorting.
  for (const auto& root : scene.roots()) root->GetComponentsInChildren<Renderer>(all);
  std::vector<const Renderer*> renderers;
  for (const Renderer* renderer : all)
    if (renderer->enabled() && renderer->space == space && !renderer->gameObject().isDestroyed()) renderers.push_back(renderer);
  return renderers;
}

Matrix2D ObjectMatrix(const GameObject& object) {
  const Transform& transform = object.transform();
  return Matrix2D::FromTrs(transform.position(), transform.rotation(), transform.lossyScale());
}

void DrawEach(const std::vector<const Renderer*>& renderers, const Matrix2D& view, RenderContext& context) {
  for (const Renderer* renderer : renderers) {
    // The object matrix applies first, taking local points to world units, and the view then takes
    // those to pixels. Opacity restarts at 1 so that a fade set by one renderer does not carry
    // into the next.
    context.SetTransform(view * ObjectMatrix(renderer->gameObject()));
    context.SetOpacity(1.0f);
    renderer->Draw(context);
  }
  context.SetTransform({});
  context.SetOpacity(1.0f);
}

}  // namespace

const Camera* SceneRenderer::MainCamera(const Scene& scene) {
  // An object of that name without a Camera of its own does not end the search; the roots are then
  // tried in order.
  if (const GameObject* named = scene.Find("Main Camera"))
    if (const Camera* camera = named->GetComponent<Camera>()) return camera;
  for (const auto& root : scene.roots())
    if (const Camera* camera = root->GetComponentInChildren<Camera>()) return camera;
  return nullptr;
}

Matrix2D SceneRenderer::CameraView(const Camera& camera, int pixelWidth, int pixelHeight) {
  const float size = camera.orthographicSize > 0.0f ? camera.orthographicSize : 1.0f;
  // The orthographic size is half the visible height. With size 5 on an 800 by 600 target, one
  // unit is 600 / 10 = 60 pixels; a camera at (2, 1) gives tx = 400 - 120 = 280 and ty = 300 + 60
  // = 360, so the world point (2, 1) lands on (400, 300), the middle.
  const float pixelsPerUnit = static_cast<float>(pixelHeight) / (2.0f * size);
  const Vector2 center = camera.transform().position();
  Matrix2D view;
  view.a = pixelsPerUnit;
  view.d = -pixelsPerUnit;
  view.tx = static_cast<float>(pixelWidth) * 0.5f - center.x * pixelsPerUnit;
  view.ty = static_cast<float>(pixelHeight) * 0.5f + center.y * pixelsPerUnit;
  return view;
}

void SceneRenderer::DrawSky(RenderContext& context) {
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  context.SetTransform({});
  const Color top = Color::Hex(0x3FA9F5);
  const Color middle = Color::Hex(0x8FD3FF);
  const Color bottom = Color::Hex(0xE3F6FF);
  const std::vector<Vertex> vertices{{{0, 0}, top, {}},          {{width, 0}, top, {}},
                                     {{0, height * 0.55f}, middle, {}}, {{width, height * 0.55f}, middle, {}},
                                     {{0, height}, bottom, {}},    {{width, height}, bottom, {}}};
  // The two bands share the middle pair of vertices, 2 and 3, so the gradient has no seam there.
  context.DrawTriangles(vertices, {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
  // Clouds placed as fractions of the screen, so that they sit the same on any size.
  struct Cloud {
    float x, y, size;
  };
  constexpr Cloud kClouds[] = {{0.18f, 0.12f, 0.09f}, {0.78f, 0.08f, 0.07f}, {0.62f, 0.26f, 0.055f}, {0.1f, 0.38f, 0.05f}};
  const Color cloud = Color::Hex(0xFFFFFF, 0.55f);
  for (const Cloud& c : kClouds) {
    const Vector2 center{c.x * width, c.y * height};
    // The radius comes from the width alone, so a cloud keeps its proportions when the aspect
    // ratio changes: size 0.09 on a 1000 pixel width gives 90 pixels.
    const float r = c.size * width;
    context.FillEllipse(center + Vector2{-r * 0.9f, r * 0.15f}, {r * 0.8f, r * 0.55f}, 0.0f, cloud);
    context.FillEllipse(center, {r, r * 0.75f}, 0.0f, cloud);
    context.FillEllipse(center + Vector2{r * 1.0f, r * 0.2f}, {r * 0.75f, r * 0.5f}, 0.0f, cloud);
  }
}

void SceneRenderer::DrawWorld(const Scene& scene, const Camera& camera, RenderContext& context) {
  std::vector<const Renderer*> renderers = RenderersOf(scene, RenderSpace::World);
  // The sort has to be stable to keep ties in scene order: A, B, C with orders 1, 0, 1 are drawn
  // B, A, C.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  DrawEach(renderers, CameraView(camera, context.pixelWidth(), context.pixelHeight()), context);
}

void SceneRenderer::Draw(Scene& scene, RenderContext& context) {
  DrawSky(context);
  // Without a camera only the world is left out; the sky and the interface are still drawn.
  if (const Camera* camera = MainCamera(scene)) DrawWorld(scene, *camera, context);
  context.SetTransform({});
  context.SetOpacity(1.0f);
  UIRenderer::DrawInterface(scene, context);
  context.SetTransform({});
  context.SetOpacity(1.0f);
}
