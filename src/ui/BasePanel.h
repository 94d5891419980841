#pragma once
// Base of every screen and popup: a panel object whose first child holds the visible content,
// shown and hidden through the state animation on the panel object (clips "in", "out", "in1",
// "out1") or, without one, by switching the content directly.

#include <functional>
#include <string_view>

#include "platform/scene/Component.h"

class GameObject;
class StateAnimator;

class BasePanel : public Component {
 public:
  StateAnimator* anim = nullptr;  // may be absent
  GameObject* panelObj = nullptr;  // the content: the panel object's first child
  // What the back key does while this is the top-most open panel that has an answer to it
  // (BackKey); empty: the key goes to the open panel below.
  std::function<void()> onBack;

  // The content's own on/off flag (not its parents').
  bool IsActive() const;
  // True for as long as the panel stays open from now on (it is neither closed nor opened
  // again): the moment of an offer made on the panel.
  std::function<bool()> WhileOpen() const;

  // Caches the animator on the panel object and the first child as the content.
  virtual void Start_BasePanel();
  virtual void Active();
  virtual void ActiveImediately();
  virtual void Deactive();
  virtual void DeactiveImediately();

  void Start() override { Start_BasePanel(); }

 private:
  // Plays `clip`; when there is no animator or the clip cannot play, switches the content.
  void Show(std::string_view clip);
  void Hide(std::string_view clip);
  GameObject* Content();

  unsigned showsAndHides_ = 0;
};
