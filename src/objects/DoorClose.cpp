/*
 * Drops a hidden panel into a doorway when told to close. Build makes two children: the visible
 * doorway marking, and the panel, which waits inactive one panel height above its place. DoClose
 * shows the panel, reports the move and starts the drop, and the marking disappears only when the
 * drop has ended.
 */
#include "objects/DoorClose.h"

#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/Layers.h"
#include "objects/MachineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tween.h"

void DoorClose::DoClose() {
  doorTrans->gameObject().SetActive(true);
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnDoorMoved(gameObject().name, false);
  StartSequence(CloseIE());
}

Sequence DoorClose::CloseIE() {
  // Read once up front, because the tween overwrites this height while it runs.
  const float from = doorTrans->localPosition.y;
  // Scales the starting height down to zero: from 2 units up, t = 0.25 gives 1.5 and t = 1 gives
  // 0, the closed place.
  co_await TweenValue(kCloseSeconds, Ease::OutQuad, TweenClock::Game,
                      [this, from](float t) { doorTrans->localPosition.y = from * (1.0f - t); });
  DoorBackGround->SetActive(false);
}

void DoorClose::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  if (source.shape != LevelFileObject::Shape::Rectangle) {
    build.Problem(source, "a closing door is a rectangle: the closed panel's shape");
    return;
  }
  DoorClose& door = object.AddComponent<DoorClose>();
  Scene& scene = object.scene();
  GameObject& doorway = scene.CreateObject("DoorBackGround", &object);
  doorway.AddComponent<MachineRenderer>(MachineRenderer::Look::Doorway, Rect{{}, source.size});
  door.DoorBackGround = &doorway;

  GameObject& panel = scene.CreateObject("Door", &object);
  panel.tag = ObjectTag::Unbreakable;
  panel.SetLayer(Layers::kUnbreakable);
  panel.transform().localPosition = {0, source.size.y};  // one panel height above its place
  panel.AddComponent<BoxCollider2D>(source.size);
  panel.AddComponent<MachineRenderer>(MachineRenderer::Look::DoorPanel, Rect{{}, source.size});
  panel.SetActive(false);
  door.doorTrans = &panel.transform();
}
