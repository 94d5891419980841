/*
 * Sends solid contacts and trigger entries alike through Meet, so they share one didCheck flag and
 * one tag filter.
 */
#include "objects/OnCollisionSetEvent.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void OnCollisionSetEvent::OnCollisionEnter2D(const Collision2D& collision) { Meet(*collision.gameObject); }

void OnCollisionSetEvent::OnTriggerEnter2D(Collider2D& other) { Meet(other.gameObject()); }

void OnCollisionSetEvent::Meet(const GameObject& body) {
  if (didCheck || (isCompareTag && body.tag != tagz)) return;
  // Set before the call, so a contact raised from inside eventz cannot fire it again.
  didCheck = true;
  if (eventz) eventz();
}
