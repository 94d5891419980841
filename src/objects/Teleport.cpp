/*
 * Moves what touches or enters one mouth to its partner's exit. The two DoTele overloads filter by
 * tag and block the mouths; the rocket then moves itself through Tele, while other bodies go
 * through Carry, which shrinks them, places them at the partner's ArrivalPoint and starts
 * GrowBackIE. Update counts down the time that Block sets. Build leaves the partner and the exits
 * to a link, and until that has run `other` is null and nothing passes.
 */
#include "objects/Teleport.h"

#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/RoundShape.h"
#include "objects/Teleee.h"
#include "objects/Teleportable.h"
#include "objects/TeleportRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Tween.h"
#include "player/BulletController.h"
#include "water/PourLanes.h"

namespace {

// What a passage moves: the body a collider belongs to, else the collider's own object.
GameObject& Moved(const Collider2D& collider) {
  Rigidbody2D* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}

Sequence GrowBackIE(Transform& body, Vector2 scale, double seconds, Teleportable* told) {
  const Vector2 start = body.localScale;
  // Growth starts from a tenth of full size: a scale of 1 passes 0.55 when t is 0.5.
  co_await TweenValue(seconds, Ease::OutQuad, TweenClock::Game,
                      [&body, start, scale](float t) { body.localScale = start + (scale - start) * t; });
  // Told only when the growth has finished, so a touching TNT crate drops requests to explode
  // until then.
  if (told) told->OnDoneTele();
}

}  // namespace

Vector2 Teleport::ExitPosition() const { return (outPos ? *outPos : transform()).position(); }

void Teleport::SetCollidersEnabled(bool enabled) {
  if (colliderBase) colliderBase->SetEnabled(enabled);
  if (colliderSelf) colliderSelf->SetEnabled(enabled);
}

void Teleport::Block() {
  // A repeated call starts the half second again.
  blockTimer = kBlockSeconds;
  isBlock = true;
  SetCollidersEnabled(false);
}

void Teleport::Update() {
  if (!isBlock) return;
  // With steps of 0.2 seconds the timer goes 0.5, 0.3, 0.1, -0.1, and the mouth reopens on the
  // fourth update, one after the timer runs out.
  if (blockTimer > 0) {
    blockTimer -= static_cast<float>(Time::deltaTime());
  } else {
    isBlock = false;
    SetCollidersEnabled(true);
  }
}

void Teleport::DoTele(const Collision2D& collision) {
  const ObjectTag tag = collision.gameObject->tag;
  // The rocket is left to the trigger overload.
  if (isBlock || !other || tag == ObjectTag::Bullet || tag == ObjectTag::Untagged) return;
  if (tag != ObjectTag::Water_Toxic) Block();
  other->Block();
  GameObject& body = Moved(*collision.collider);
  Teleportable* told = body.GetComponent<Teleportable>();
  if (told) told->OnStartTele();
  Component& owner = collision.rigidbody ? static_cast<Component&>(*collision.rigidbody) : *collision.collider;
  Carry(body, owner, kBodyGrowSeconds, told);
}

void Teleport::DoTele(Collider2D& collider) {
  if (isBlock || !other) return;
  const ObjectTag tag = collider.gameObject().tag;
  if (tag == ObjectTag::Bullet) {
    Block();
    other->Block();
    // The touched collider may sit on a child of the rocket, so its parents are searched.
    if (BulletController* rocket = collider.gameObject().GetComponentInParent<BulletController>()) {
      rocket->Tele(other->ExitPosition());
      NotePassage(rocket->gameObject());
    }
    return;
  }
  if (tag == ObjectTag::Untagged) return;
  if (tag != ObjectTag::Water_Toxic) Block();
  other->Block();
  // The tag was read from the collider's object, but the body it belongs to is what moves; with no
  // Teleportable passed, none is notified.
  Carry(Moved(collider), collider, kOtherGrowSeconds, nullptr);
}

void Teleport::Carry(GameObject& body, Component& owner, double seconds, Teleportable* told) {
  Transform& moved = body.transform();
  // Saved before shrinking, as GrowBackIE needs the full size for its target.
  const Vector2 scale = moved.localScale;
  moved.localScale = scale * kArrivalScale;
  moved.SetPosition(other->ArrivalPoint(body));
  owner.StartSequence(GrowBackIE(moved, scale, seconds, told));
  NotePassage(body);
}

Vector2 Teleport::ArrivalPoint(const GameObject& body) {
  const ObjectTag tag = body.tag;
  if (tag != ObjectTag::Water && tag != ObjectTag::Water_Toxic && tag != ObjectTag::Water_Axit) return ExitPosition();
  // Counted on the receiving mouth; each water drop takes the next index, starting from 0.
  return ExitPosition() + Vector2{PourLanes::Offset(waterArrivals_++), 0.0f};
}

void Teleport::NotePassage(const GameObject& body) const {
  // Callers have already checked `other`; the events link may be absent.
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnTeleport(body.name, gameObject().name, other->gameObject().name);
}

void Teleport::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  const float radius = RoundShapeRadius(source, kDefaultSize, build);
  Teleport& mouth = object.AddComponent<Teleport>();
  object.tag = ObjectTag::Teleport;

  GameObject& opening = object.scene().CreateObject("Teleee", &object);
  opening.tag = ObjectTag::Teleport;
  mouth.colliderSelf = &opening.AddComponent<CircleCollider2D>(radius);
  opening.AddComponent<Teleee>().dad = &mouth;
  object.AddComponent<TeleportRenderer>(mouth, radius);

  const LevelFileObject* partner = properties.Object("other", true, {"Teleport"});  // the partner mouth
  const LevelFileObject* out = properties.Object("outPos", false);  // where things come out; default the centre
  const LevelFileObject* outLaser = properties.Object("outPosLaser", false);  // where beams come out; default below
  if (partner && partner->id == source.id) build.Problem(source, "\"other\" must name the partner mouth, not this one");
  // Without exits of its own, a beam leaves just outside the opening, ahead along the mouth's
  // right: a beam starting inside the opening would stop there.
  GameObject& laserExit = object.scene().CreateObject("LaserExit", &object);
  // A mouth of the default size has radius 0.6, which puts this exit 0.7 from the centre.
  laserExit.transform().localPosition = {radius + kLaserExitGap, 0};
  // The named objects may be built after this mouth, so they are looked up when the links run.
  build.links.push_back([&mouth, &laserExit, partner, out, outLaser](LevelBuild& built) {
    if (GameObject* found = built.Built(partner)) mouth.other = found->GetComponent<Teleport>();
    GameObject* outObject = built.Built(out);
    mouth.outPos = outObject ? &outObject->transform() : &mouth.transform();
    GameObject* laserObject = built.Built(outLaser);
    // Its own laser exit comes first, then outPos, then the default exit.
    mouth.outPosLaser = laserObject ? &laserObject->transform() : outObject ? mouth.outPos : &laserExit.transform();
  });
}
