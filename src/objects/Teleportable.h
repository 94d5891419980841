#pragma once
// What a body offers to a teleport that carries it: told when the passage starts and when its
// scale has grown back at the exit.

class Teleportable {
 public:
  virtual ~Teleportable() = default;
  virtual void OnStartTele() = 0;
  virtual void OnDoneTele() = 0;
};
