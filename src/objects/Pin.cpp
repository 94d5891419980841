/*
 * Runs the timed search for a bar and sets up what a pin object needs. While isChecking is set,
 * Update adds to timer until it passes limit_ and then empties the joint; Catch ends the search
 * early. Neither resets timer, so that is left to the code that starts a search.
 */
#include "objects/Pin.h"

#include <algorithm>

#include "core/LevelFile.h"
#include "objects/Layers.h"
#include "objects/PinRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {
constexpr float kDefaultAreaRadius = 0.15f;  // world units, for a point object
}  // namespace

void Pin::Update() {
  if (!isChecking) return;
  timer += static_cast<float>(Time::deltaTime());
  if (timer > limit_) {
    if (joint) joint->SetConnectedBody(nullptr);
    isChecking = false;
  }
}

void Pin::Catch(Rigidbody2D* body) {
  // A null body leaves the joint as it was, yet the search still ends.
  if (joint && body) joint->SetConnectedBody(body);
  isChecking = false;
}

void Pin::Assemble(Pin& pin, const LevelFileObject& source, Color look) {
  GameObject& object = pin.gameObject();
  object.SetLayer(Layers::kPin);
  object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
  pin.joint = &object.AddComponent<HingeJoint2D>();
  // Bodies joined without collision would keep the held bar out of the pin's own area.
  pin.joint->SetEnableCollision(true);
  const bool isPoint = source.shape == LevelFileObject::Shape::Point;
  // The shorter side sets the radius, so a 0.6 by 0.4 ellipse searches within 0.2.
  const float radius = isPoint ? kDefaultAreaRadius : std::min(source.size.x, source.size.y) * 0.5f;
  object.AddComponent<CircleCollider2D>(radius).SetTrigger(true);
  object.AddComponent<PinRenderer>(look);
}
