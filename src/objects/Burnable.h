#pragma once
// What an ice bar offers to whatever breaks it. A caller that starts from a touched collider
// looks for it on the collider's parent object first, then on the collider's own object.

class Burnable {
 public:
  virtual ~Burnable() = default;
  // Breaks the bar.
  virtual void Burn() = 0;
};
