/*
 * Handles a button's contact and lays out its parts. BuildArea creates the sensor and the two
 * pictures, in the order OnTriggerEnter2D relies on when it swaps them. A press then passes
 * through the sound and the event to PressTargets, which the concrete button supplies.
 */
#include "objects/FloorButton.h"

#include <algorithm>

#include "audio/SoundManage.h"
#include "core/GameLinks.h"
#include "objects/Layers.h"
#include "objects/MachineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"

bool FloorButton::Presses(ObjectTag tag) {
  static constexpr ObjectTag kPressing[] = {
      ObjectTag::Bullet, ObjectTag::Water_Toxic, ObjectTag::Rock,        ObjectTag::Ground,  ObjectTag::EnemyDead,
      ObjectTag::Enemy,  ObjectTag::Player,      ObjectTag::Hostage,     ObjectTag::TNT,     ObjectTag::TNT2,
      ObjectTag::Unbreakable, ObjectTag::KillCharacter, ObjectTag::GasTank,
  };
  return std::find(std::begin(kPressing), std::end(kPressing), tag) != std::end(kPressing);
}

void FloorButton::OnTriggerEnter2D(Collider2D& other) {
  if (isClicked || !Presses(other.gameObject().tag)) return;
  // Set before anything else happens, so a further contact, even one caused by the targets, cannot
  // press the button again.
  isClicked = true;
  // The indexes follow the order of creation in BuildArea; a child added before the pictures would
  // shift them.
  const auto& children = gameObject().children();
  children[1]->SetActive(true);
  children[0]->SetActive(false);
  if (SoundManage::Instance) SoundManage::Instance->Play_Switch();
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnButtonPressed(gameObject().name, other.gameObject().tag);
  PressTargets();
}

void FloorButton::BuildArea(GameObject& object, const LevelFileObject& source) {
  // A point object's button stands on the point; a rectangle is the button's area.
  const bool point = source.shape == LevelFileObject::Shape::Point;
  // For a point the box is raised by half its height, 0.2, so it spans 0 to 0.4 above the point. A
  // rectangle stays centred on its object.
  const Rect box{point ? Vector2{0, kDefaultSize.y / 2} : Vector2{}, point ? kDefaultSize : source.size};
  object.SetLayer(Layers::kSensor);
  BoxCollider2D& area = object.AddComponent<BoxCollider2D>(box.size);
  area.SetOffset(box.center);
  area.SetTrigger(true);

  Scene& scene = object.scene();
  scene.CreateObject("Raised", &object).AddComponent<MachineRenderer>(MachineRenderer::Look::ButtonRaised, box);
  GameObject& pressed = scene.CreateObject("Pressed", &object);
  pressed.AddComponent<MachineRenderer>(MachineRenderer::Look::ButtonPressed, box);
  pressed.SetActive(false);
}
