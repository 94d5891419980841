/*
 * Slides a door panel between two world positions that are recorded at start. Build creates a
 * marker child for the open position and a panel child with the body and picture; Start reads
 * both, and a state change then runs one timed move. The isMoving flag spans that move, so
 * requests made meanwhile are dropped.
 */
#include "objects/Door.h"

#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/Layers.h"
#include "objects/MachineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tween.h"

void Door::Start() {
  // Recorded before a door that starts open is shifted, so that closing it returns the panel to
  // its built place.
  defaultPos = doorImgTrans->position();
  posDes = &gameObject().children().front()->transform();
  destinationPos = posDes->position();
  isMoving = false;
  if (isOpenned) doorImgTrans->SetPosition(destinationPos);
}

void Door::DoChangeState() {
  if (isMoving) return;
  if (isOpenned)
    DoClose();
  else
    DoOpen();
}

void Door::DoOpen() { Move(destinationPos, true); }

void Door::DoClose() { Move(defaultPos, false); }

void Door::Move(Vector2 target, bool opening) {
  if (isMoving) return;
  // Set before the sequence starts and cleared at its end, which keeps two moves from pulling the
  // same panel.
  isMoving = true;
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnDoorMoved(gameObject().name, opening);
  StartSequence(MoveIE(target));
}

Sequence Door::MoveIE(Vector2 target) {
  co_await MoveTo(*doorImgTrans, target, kMoveSeconds);
  doorImgTrans->gameObject().SetActive(false);
  isMoving = false;
}

void Door::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  if (source.shape != LevelFileObject::Shape::Rectangle) {
    build.Problem(source, "a door is a rectangle: the panel's shape");
    return;
  }
  Door& door = object.AddComponent<Door>();
  door.isOpenned = properties.Bool("isOpenned", false);  // starts at the open position
  const LevelFileObject* openAt = properties.Object("posDes", false);  // point where the open panel's centre goes

  Scene& scene = object.scene();
  // Must be created before the panel, because Start takes the first child as the open position.
  GameObject& marker = scene.CreateObject("posDes", &object);
  // A panel 3 units high opens to 3 units above its closed centre.
  marker.transform().localPosition = {0, source.size.y};
  GameObject& panel = scene.CreateObject("DoorImg", &object);
  panel.tag = ObjectTag::Unbreakable;
  panel.SetLayer(Layers::kUnbreakable);
  panel.AddComponent<BoxCollider2D>(source.size);
  panel.AddComponent<MachineRenderer>(MachineRenderer::Look::DoorPanel, Rect{{}, source.size});
  door.doorImgTrans = &panel.transform();

  // Overrides the default place; the link has to run before Start copies the marker's position.
  if (openAt)
    build.links.push_back([&marker, openAt](LevelBuild& built) {
      if (GameObject* target = built.Built(openAt)) marker.transform().SetPosition(target->transform().position());
    });
}
