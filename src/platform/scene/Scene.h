#pragma once
// Owns the scene's objects and calls their components' lifecycle operations in frame order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class SequenceScheduler;

class Scene {
 public:
  explicit Scene(SequenceScheduler& scheduler);
  // Destroys every object, so that every component's OnDestroy runs.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new object at the top level or under `parent`.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks the object and its children; they go at the end of the frame (FlushDestroyed).
  void Destroy(GameObject& object);
  // The first active object of that name anywhere in the scene, or nullptr.
  GameObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  SequenceScheduler& scheduler() const { return scheduler_; }

  // Frame phases, called by the engine's frame loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendApplicationFocus(bool hasFocus);
  void FlushDestroyed();

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  void OnActiveChanged(Component& component, bool nowActive);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object);
  void ReleaseComponents(GameObject& object, std::vector<const Component*>& released);
  template <typename Phase>
  void RunPhase(Phase phase);

  SequenceScheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> behaviours_;     // in the order they were added
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
};
