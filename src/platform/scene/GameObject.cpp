/*
 * Keeps an object's place in the scene tree, its layer and its active state, and passes changes of
 * the effective state down to components and children. The two counters are shared by all objects
 * and only grow, so a caller can compare one with a remembered value.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Scene.h"

namespace {
uint64_t stayListenersAddedCount = 0;
uint64_t layerChangeCount = 0;
}  // namespace

uint64_t GameObject::stayListenersAdded() { return stayListenersAddedCount; }

uint64_t GameObject::layerChanges() { return layerChangeCount; }

void GameObject::CountStayListenerAdded() { ++stayListenersAddedCount; }

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("object \"{}\": layer {} is outside 0 to {}; clamped", name, layer, kLayerCount - 1);
    layer = std::clamp(layer, 0, kLayerCount - 1);
  }
  // Compared after clamping, so asking for layer 20 on an object already on 15 counts as no
  // change.
  if (layer != layer_) ++layerChangeCount;
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const GameObject* p = parent();
  const bool nowActive = activeSelf_ && (!p || p->activeInHierarchy_);
  // Descendants depend on this object only through this flag, so an unchanged value ends the walk
  // for the whole branch.
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  for (auto& component : components_) scene_.OnActiveChanged(*component, nowActive);
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent()) return;
  for (const GameObject* p = newParent; p; p = p->parent()) {
    if (p == this) {
      Log::Error("object \"{}\" cannot become a child of its own child \"{}\"", name, newParent->name);
      return;
    }
  }
  // Read before the move, since the world values depend on the parent.
  const Vector2 worldPosition = transform_.position();
  const float worldRotation = transform_.rotation();

  auto& oldSiblings = scene_.SiblingsOf(*this);
  const auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                               [this](const std::unique_ptr<GameObject>& sibling) { return sibling.get() == this; });
  // The list owns the object, so ownership is taken out first; erasing the entry would otherwise
  // destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  oldSiblings.erase(it);
  // SiblingsOf goes by the current parent, so this must change between the two calls.
  transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
  scene_.SiblingsOf(*this).push_back(std::move(self));

  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (const auto& child : children_)
    if (child->name == childName) return child.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Set before Register, because Awake may already use the object.
  component->gameObject_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  scene_.Register(attached);
}
