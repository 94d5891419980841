#pragma once
// Something loaded from the game's resources that can be copied into the scene.

class GameObject;

class Template {
 public:
  virtual ~Template() = default;
  // Creates a fresh copy of the template as a child of `parent` and returns its root.
  virtual GameObject& Instantiate(GameObject& parent) const = 0;
};
