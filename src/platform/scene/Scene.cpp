/*
 * Builds the object tree, runs component callbacks phase by phase and tears objects down in two
 * stages. Register lists a new component and runs Awake; RunStarts starts it later, and the update
 * phases skip it until then. Destroy only marks a subtree, and FlushDestroyed runs the closing
 * callbacks and frees it, so the lists are not shrunk while a phase walks them. The scheduler must
 * outlive the scene, whose destructor still stops sequences through it.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/GameObject.h"
#include "platform/scene/SequenceScheduler.h"

Scene::Scene(SequenceScheduler& scheduler) : scheduler_(scheduler) {}

Scene::~Scene() {
  // OnDestroy may create objects of its own: repeat until none is left.
  while (!roots_.empty()) {
    // Destroy only marks and queues, so roots_ does not shrink under this loop.
    for (auto& root : roots_) Destroy(*root);
    FlushDestroyed();
  }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  if (parent) {
    created.transform_.parent_ = &parent->transform_;
    // A child made under an inactive parent starts out inactive too.
    created.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return created;
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(const GameObject& object) {
  GameObject* parent = object.parent();
  return parent ? parent->children_ : roots_;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  const auto mark = [](auto& self, GameObject& target) -> void {
    target.destroyed_ = true;
    for (auto& child : target.children_) self(self, *child);
  };
  mark(mark, object);
  // Only the top of the subtree is queued, since freeing it frees the children it owns. Their
  // marks make a later Destroy on one of them return early.
  pendingDestroy_.push_back(&object);
}

GameObject* Scene::Find(std::string_view name) const {
  const auto search = [name](auto& self, const GameObject& object) -> GameObject* {
    // An inactive object hides its whole subtree. Otherwise the search goes depth first, so a
    // match below the first root wins over a second root of that name.
    if (!object.activeInHierarchy_) return nullptr;
    if (object.name == name) return const_cast<GameObject*>(&object);
    for (const auto& child : object.children_)
      if (GameObject* found = self(self, *child)) return found;
    return nullptr;
  };
  for (const auto& root : roots_)
    if (GameObject* found = search(search, *root)) return found;
  return nullptr;
}

void Scene::Register(Component& component) {
  // Listed before Awake runs, so components that Awake adds come after this one in the update
  // order.
  behaviours_.push_back(&component);
  pendingStart_.push_back(&component);
  component.Awake();
  if (component.isActiveAndEnabled()) component.OnEnable();
}

void Scene::OnActiveChanged(Component& component, bool nowActive) {
  if (!component.enabled_) return;
  if (nowActive) {
    component.OnEnable();
  } else {
    component.OnDisable();
    scheduler_.StopAll(component);
  }
}

void Scene::RunStarts() {
  // Start may add components; those wait for the next call.
  std::vector<Component*> due;
  // Due components leave the list before any Start runs, because Start may append to
  // pendingStart_. Inactive or disabled ones stay listed until a later call finds them active.
  std::erase_if(pendingStart_, [&due](Component* component) {
    if (!component->isActiveAndEnabled() || component->gameObject().destroyed_) return false;
    due.push_back(component);
    return true;
  });
  for (Component* component : due) {
    component->started_ = true;
    component->Start();
  }
}

template <typename Phase>
void Scene::RunPhase(Phase phase) {
  // Indexed: components added meanwhile are appended and have not started yet.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Component* component = behaviours_[i];
    if (component && component->started_ && !component->gameObject().destroyed_ && component->isActiveAndEnabled())
      phase(*component);
  }
}

void Scene::RunFixedUpdate() { RunPhase([](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { RunPhase([](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { RunPhase([](Component& c) { c.LateUpdate(); }); }

void Scene::SendApplicationFocus(bool hasFocus) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Component* component = behaviours_[i];
    if (component && !component->gameObject().destroyed_ && component->isActiveAndEnabled())
      component->OnApplicationFocus(hasFocus);
  }
}

void Scene::ReleaseComponents(GameObject& object, std::vector<const Component*>& released) {
  for (auto& child : object.children_) ReleaseComponents(*child, released);
  for (auto& component : object.components_) {
    if (component->isActiveAndEnabled()) component->OnDisable();
    component->OnDestroy();
    // Stopped after OnDestroy, so that sequences started there are caught too and do not resume
    // with a freed owner.
    scheduler_.StopAll(*component);
    released.push_back(component.get());
  }
}

void Scene::FlushDestroyed() {
  std::vector<const Component*> released;
  // OnDestroy may destroy further objects: they are appended and handled in this loop.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    GameObject& object = *pendingDestroy_[i];
    ReleaseComponents(object, released);
    auto& siblings = SiblingsOf(object);
    // Frees the object; from here on the pointers in released serve only as lookup keys and must
    // not be dereferenced.
    std::erase_if(siblings, [&object](const std::unique_ptr<GameObject>& sibling) { return sibling.get() == &object; });
  }
  pendingDestroy_.clear();
  if (released.empty()) return;
  const std::unordered_set<const Component*> gone(released.begin(), released.end());
  const auto isGone = [&gone](const Component* component) { return gone.contains(component); };
  std::erase_if(behaviours_, isGone);
  std::erase_if(pendingStart_, isGone);
}
