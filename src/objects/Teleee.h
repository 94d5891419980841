#pragma once
// The opening of a teleport mouth: a collider on a child of the mouth that hands what touches
// or enters it to the mouth (`dad`).

#include "platform/scene/Component.h"

class Teleport;

class Teleee : public Component {
 public:
  Teleport* dad = nullptr;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
