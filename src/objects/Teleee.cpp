/*
 * Passes both kinds of contact on, dropping them while dad is null.
 */
#include "objects/Teleee.h"

#include "objects/Teleport.h"

void Teleee::OnCollisionEnter2D(const Collision2D& collision) {
  if (dad) dad->DoTele(collision);
}

void Teleee::OnTriggerEnter2D(Collider2D& other) {
  if (dad) dad->DoTele(other);
}
