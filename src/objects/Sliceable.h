#pragma once
// What a rope offers to the rocket: being cut at one of its segments. The rope is found among
// the parents of the touched segment's object.

class Rigidbody2D;

class Sliceable {
 public:
  virtual ~Sliceable() = default;
  // Cuts the rope at the segment whose body is `part`.
  virtual void Slice(Rigidbody2D& part) = 0;
};
