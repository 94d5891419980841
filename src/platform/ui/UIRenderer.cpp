/*
 * Lays the scene out, then walks its tree and gives each interface renderer a transform, opacity
 * and shading gathered from the objects above it. These values are passed by copy, so a change
 * made for one object reaches its subtree but not its siblings. The context and the current
 * UIDrawState are shared, so they are set before an object's renderers run and restored after the
 * walk.
 */
#include "platform/ui/UIRenderer.h"

#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDrawState.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr Color kPressedTint{0.82f, 0.82f, 0.82f, 1.0f};

// What an object inherits from the objects above it.
struct Inherited {
  Matrix2D view;  // canvas units to pixels, with the press scaling of buttons above
  float alpha = 1.0f;
  UIDrawState shading;
};

template <typename T>
const T* EnabledComponent(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

Matrix2D WorldMatrix(const Transform& transform) {
  return Matrix2D::FromTrs(transform.position(), transform.rotation(), transform.lossyScale());
}

void DrawObject(const GameObject& object, Inherited inherited, RenderContext& context) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (const CanvasGroup* group = EnabledComponent<CanvasGroup>(object)) inherited.alpha *= group->alpha;
  // Nothing below can raise the alpha above zero again by multiplying, so the whole subtree is
  // skipped.
  if (inherited.alpha <= 0.0f) return;
  if (const Button* button = EnabledComponent<Button>(object)) {
    if (button->isPressed()) {
      const Vector2 centre = object.transform().position();
      const float s = button->PressScale();
      // Scales about the centre in canvas units, before the conversion to pixels. With s = 0.9 and
      // centre.x = 100 the shift is 10, so x = 100 stays at 100 and x = 200 moves to 190.
      inherited.view = inherited.view * Matrix2D{s, 0.0f, 0.0f, s, centre.x * (1.0f - s), centre.y * (1.0f - s)};
      inherited.shading.tint = inherited.shading.tint * kPressedTint;
    }
    if (!button->interactable) inherited.shading.greyed = true;
  }

  const Matrix2D transform = inherited.view * WorldMatrix(object.transform());
  std::vector<Renderer*> renderers;
  object.GetComponents<Renderer>(renderers);
  UIDrawState::SetCurrent(inherited.shading);
  context.SetOpacity(inherited.alpha);
  for (const Renderer* renderer : renderers) {
    if (!renderer->enabled() || renderer->space != RenderSpace::Interface) continue;
    // Set again for each renderer, so one that changes the transform while drawing does not affect
    // the next.
    context.SetTransform(transform);
    renderer->Draw(context);
  }

  const ScrollView* scroll = EnabledComponent<ScrollView>(object);
  const UIRect* viewport = scroll ? object.GetComponent<UIRect>() : nullptr;
  if (viewport) {
    // The clip rectangle is in the object's own units, so its transform has to be in place first.
    context.SetTransform(transform);
    context.PushClip(viewport->LocalRect());
  }
  for (const auto& child : object.children()) DrawObject(*child, inherited, context);
  if (viewport) context.PopClip();
}

}  // namespace

void UIRenderer::DrawInterface(Scene& scene, RenderContext& context) {
  UILayout::Apply(scene);
  const Matrix2D savedTransform = context.transform();
  const float savedOpacity = context.opacity();
  const UIDrawState savedShading = UIDrawState::Current();
  const Inherited top{UICanvas::ToPixels(), 1.0f, {}};
  for (const auto& root : scene.roots()) DrawObject(*root, top, context);
  context.SetTransform(savedTransform);
  context.SetOpacity(savedOpacity);
  UIDrawState::SetCurrent(savedShading);
}
