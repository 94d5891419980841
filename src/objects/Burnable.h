#pragma once
// What an ice bar offers to whatever breaks it. A caller that starts from a touched collider
// looks for it on the collider's parent object first, then on the collider's own object.

class GameObject;

class Burnable {
 public:
  virtual ~Burnable() = default;
  // Breaks the bar.
  virtual void Burn() = 0;
};

// The ice bar of a touched object: on its parent, else on the object itself; nullptr for none.
Burnable* IceBarOf(const GameObject& touched);
// Burns that ice bar, if there is one.
void BurnIceBar(const GameObject& touched);
