#pragma once
// Base of every behaviour attached to a scene object. The scene calls, in this order:
// Awake when the component is added, OnEnable/OnDisable as the object turns active or
// inactive, Start before its first update, then each frame the fixed steps (FixedUpdate, every
// 0.02 s of game time), Update, and LateUpdate after the animations. OnDestroy runs once when
// the object is destroyed; its sequences end then.

#include <functional>
#include <type_traits>

#include "platform/scene/Sequence.h"

class Collider2D;
class GameObject;
class Transform;
struct Collision2D;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // Contact notices, sent after each physics step to the components on a collider's object and
  // on its rigid body's object (see PhysicsWorld.h).
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Whether this component's class answers a stay notice: stays are measured and sent only for
  // pairs with such a component, since they cost every step while bodies touch.
  bool listensToStays() const { return listensToStays_; }

  // Timed sequences owned by this component (see Sequence.h).
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  // Calls `operation` after `delaySeconds` of game time, unless cancelled or the owner ends.
  void Invoke(std::function<void()> operation, double delaySeconds);
  void CancelInvoke();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool listensToStays_ = false;
};

// Whether T, or a class between it and Component, overrides a stay notice: the member named
// through T then belongs to that class instead of Component.
template <typename T>
inline constexpr bool kListensToStays =
    !std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)> ||
    !std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>;
