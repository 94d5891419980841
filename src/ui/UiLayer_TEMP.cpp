// TEMPORARY: minimal definitions of interface-layer functions that another branch implements,
// so that this branch links. Delete this file when merging.

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

// Copies the sprite's size to the object's rectangle; without a sprite or a UIRect the size stays
// as it was.
void Image::SetNativeSize() {
  if (!sprite) return;
  if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->size = sprite->size;
}
// Both Draw bodies are empty, so images and texts put nothing on the screen here.
void Image::Draw(RenderContext&) const {}
void Text::Draw(RenderContext&) const {}

#include "platform/render/RenderContext.h"
#include "platform/ui/StateAnimator.h"
#include "ui/PanelClips_TEMP.h"

// The callbacks keep a plain pointer to `content`, so that object must outlive the clips added
// here.
void AddPanelClips(StateAnimator& animator, GameObject& content) {
  GameObject* shown = &content;
  const auto on = [shown] { shown->SetActive(true); };
  const auto off = [shown] { shown->SetActive(false); };
  animator.AddClip("in", {0.25, nullptr, on, nullptr});
  animator.AddClip("out", {0.2, nullptr, nullptr, off});
  // The same callbacks as "in" and "out", with 0.0 in place of 0.25 and 0.2.
  animator.AddClip("in1", {0.0, nullptr, on, nullptr});
  animator.AddClip("out1", {0.0, nullptr, nullptr, off});
}

// The drawing calls from here on discard their arguments, so a caller gets no pixels and no error.
void RenderContext::FillConvex(const std::vector<Vector2>&, Color) {}
void RenderContext::FillPolygon(const std::vector<Vector2>&, Color) {}
void RenderContext::FillRect(const Rect&, Color) {}
void RenderContext::FillRoundedRect(const Rect&, float, Color) {}
void RenderContext::FillCircle(Vector2, float, Color, int) {}
void RenderContext::FillEllipse(Vector2, Vector2, float, Color, int) {}
void RenderContext::FillArc(Vector2, float, float, float, Color, int) {}
void RenderContext::DrawLine(Vector2, Vector2, float, Color) {}
void RenderContext::DrawPolyline(const std::vector<Vector2>&, float, Color, bool) {}
void RenderContext::DrawRing(Vector2, float, float, Color, int) {}
