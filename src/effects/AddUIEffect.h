#pragma once
// A "+N" number that rises from where a reward was granted, fades a little at the end and hides
// itself after a second, returning to its pool.

#include <functional>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
class UIRect;

class AddUIEffect : public Component {
 public:
  static constexpr float kLifeSeconds = 1.0f;
  static constexpr float kFadeStart = 0.8f;  // seconds before the fade sets in
  static constexpr float kFadeTarget = 0.4f;

  CanvasGroup* canvasGroup = nullptr;
  Image* imgIcon = nullptr;
  Text* text = nullptr;
  Transform* thisTrans = nullptr;

  // Copies are built afresh (see EffectLibrary::BuildNumberPop).
  std::function<AddUIEffect&(GameObject& parent)> builder;

  // Shows "+value" at canvas position `position`, rising by `offset` canvas units, and switches
  // the pop on.
  void Show(Vector2 position, int value, float offset);
  float elapsed() const { return t_; }

  void Update() override;

 private:
  // Moves the pop, keeping its layout rectangle's offset in step so that layout leaves it there.
  void MoveTo(Vector2 position);

  float t_ = 0.0f;
  Vector2 destination_;
};
