/*
 * Passes static calls on to the physics world of the current engine. No state is kept here:
 * queries, the layer matrix and the settings all belong to that world, so a value set through one
 * engine's world is not carried over to another by this class.
 */
#include "platform/physics/Physics2D.h"

#include "platform/scene/Engine.h"

namespace {
// Looked up on every call rather than stored, so no reference outlives a change of engine. An
// engine has to be current before any function here is used.
PhysicsWorld& World() { return Engine::Current().physics(); }
}  // namespace

int Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results) {
  return World().OverlapCircle(center, radius, mask, results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  return World().OverlapCircleAll(center, radius, mask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  return World().Raycast(origin, direction, distance, mask);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().GetIgnoreLayerCollision(layerA, layerB);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }

Vector2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { World().SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool on) { World().SetQueriesHitTriggers(on); }
bool Physics2D::queriesStartInColliders() { return World().queriesStartInColliders(); }
void Physics2D::SetQueriesStartInColliders(bool on) { World().SetQueriesStartInColliders(on); }
bool Physics2D::autoSimulation() { return World().autoSimulation(); }
void Physics2D::SetAutoSimulation(bool on) { World().SetAutoSimulation(on); }
