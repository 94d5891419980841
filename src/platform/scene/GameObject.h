#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components.
// Objects are created and destroyed through the Scene; a destroyed object stays readable until
// the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTag.h"
#include "platform/scene/Transform.h"

class Scene;

class GameObject {
 public:
  static constexpr int kLayerCount = 16;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  ObjectTag tag = ObjectTag::Untagged;

  int layer() const { return layer_; }
  // Layers 0 to 15; anything else is clamped with a warning naming the object.
  void SetLayer(int layer);
  // How many times any object's layer changed so far, so that a change is noticed without
  // looking at every object.
  static uint64_t layerChanges();

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was called: the object goes at the end of this frame.
  bool isDestroyed() const { return destroyed_; }

  GameObject* parent() const { return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under `newParent` (nullptr: the scene's top level), keeping its world
  // position when `keepWorldPosition` is set.
  void SetParent(GameObject* newParent, bool keepWorldPosition = true);
  // The direct child of that name, or nullptr.
  GameObject* FindChild(std::string_view childName) const;
  Scene& scene() const { return scene_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    if constexpr (kListensToStays<T>) {
      added.listensToStays_ = true;
      ++stayListeners_;
      CountStayListenerAdded();
    }
    Attach(std::move(component));
    return added;
  }

  // A component here answers stay notices (see Component::listensToStays).
  bool hasStayListeners() const { return stayListeners_ > 0; }
  // How many such components were added to any object so far, so that a change is noticed
  // without looking at every object.
  static uint64_t stayListenersAdded();

  // Components found by type: on this object, then through its children or its parents.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  // Every component of that type on this object alone, in the order they were added.
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent())
      if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string objectName);

  void Attach(std::unique_ptr<Component> component);
  static void CountStayListenerAdded();
  // Recomputes activeInHierarchy below a change and tells the components.
  void RefreshActiveInHierarchy();

  Scene& scene_;
  Transform transform_{*this};  // also holds the parent, as its transform
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  int stayListeners_ = 0;  // components are never removed from a living object
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

// Switches an optional scene reference on or off; nothing when it is not set.
inline void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
