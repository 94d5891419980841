/*
 * Casts a beam as a chain of rays and shows it as one or two line pieces, each followed by an edge
 * trigger. Build creates the first line, its trigger and the sparks, and Start adds the second
 * pair. While the laser is on, each update first casts, which fills a shared list of corner
 * offsets, and then draws from that list. The beam acts in two ways: the ray affects the collider
 * that stops it, and the trigger handler affects bodies that enter the edge pieces.
 */
#include "objects/Laser.h"

#include <algorithm>

#include "audio/SoundManage.h"
#include "core/LevelObjectKinds.h"
#include "objects/Character.h"
#include "objects/CharacterBodies.h"
#include "objects/Explorable.h"
#include "objects/MachineRenderer.h"
#include "objects/SortingOrders.h"
#include "objects/Teleport.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/BulletController.h"
#include "player/Facing.h"

namespace {
bool IsExplosive(ObjectTag tag) { return tag == ObjectTag::TNT || tag == ObjectTag::GasTank; }
// Turns around the part of the direction that runs along the normal, which must have unit length.
// Direction (1, -1) on a floor with normal (0, 1) has a dot product of -1, so the result is (1,
// -1) + (0, 2) = (1, 1).
Vector2 Reflect(Vector2 direction, Vector2 normal) { return direction - normal * (2.0f * Vector2::Dot(direction, normal)); }

// The emitter's housing, behind the start point, in the laser's own units.
constexpr Vector2 kEmitterSize{0.7f, 0.45f};

// A hot pink-white core in a wide red glow: readable over earth, stone and sky.
void StyleBeam(LineRenderer& line) {
  line.width = 0.07f;
  line.color = Color::Hex(0xFFE4E4);
  line.glowWidth = 0.32f;
  line.glowColor = Color::Hex(0xFF2A2A, 0.55f);
  line.sortingOrder = SortingOrders::kLaser;
}

// Copies the style only; the points of the two lines differ and are set by Draw.
void CopyLine(const LineRenderer& from, LineRenderer& to) {
  to.width = from.width;
  to.color = from.color;
  to.glowWidth = from.glowWidth;
  to.glowColor = from.glowColor;
  to.sortingOrder = from.sortingOrder;
}

// Sparks spraying from where the beam ends, left behind in the world as the end moves.
void StyleSparks(ParticleSystem& sparks) {
  sparks.looping = true;
  sparks.duration = 1.0f;
  sparks.rateOverTime = 40.0f;
  sparks.maxParticles = 64;
  sparks.startLifetime = {0.15f, 0.35f};
  sparks.startSpeed = {2.0f, 5.0f};
  sparks.startSize = {0.04f, 0.08f};
  sparks.drag = 2.0f;
  sparks.gravityModifier = 0.3f;
  sparks.simulationSpace = SimulationSpace::World;
  sparks.particleShape = ParticleShape::Spark;
  sparks.sparkStretch = 0.04f;
  sparks.colorOverLifetime.keys = {
      {0.0f, Color::Hex(0xFFFFFF)}, {0.4f, Color::Hex(0xFFB040)}, {1.0f, Color::Hex(0xFF3020, 0.0f)}};
  sparks.sortingOrder = SortingOrders::kLaser;
}
}  // namespace

Vector2 Laser::StartPosition() const { return rayscastStartTrans->position(); }

void Laser::PlayLaserHit() const {
  if (SoundManage::Instance) SoundManage::Instance->Play_LaserHit();
}

// Needs laserLine, edgeCollider and impactEffect to be set, as Build does. The second line made
// here also tells TurnOff that the laser has started.
void Laser::Start() {
  thisTrans = &transform();
  if (!rayscastStartTrans) rayscastStartTrans = thisTrans;
  laserLine->points.assign(2, {});
  laserLineTrans = &laserLine->transform();
  laserLineTrans->SetPosition(StartPosition());
  effectImpactTrans = &impactEffect->transform();

  GameObject& copy = gameObject().scene().CreateObject(laserLine->gameObject().name + "1", &gameObject());
  laserLine1 = &copy.AddComponent<LineRenderer>();
  CopyLine(*laserLine, *laserLine1);
  laserLineTrans1 = &copy.transform();
  // The second piece stays hidden, and its trigger disabled, until a cast passes a teleport.
  copy.SetActive(false);

  edgeCollider1 = &gameObject().AddComponent<EdgeCollider2D>();
  edgeCollider1->SetTrigger(true);
  edgeCollider1->SetEdgeRadius(edgeCollider->edgeRadius());
  edgeCollider1->SetEnabled(false);

  impactEffect->Stop(StopBehavior::StopEmittingAndClear);
  if (isOn) TurnOn();
}

// Brings back only the first piece's trigger and the sparks; ShowBeam decides in the next update
// whether the second piece is needed.
void Laser::TurnOn() {
  isOn = true;
  impactEffect->gameObject().SetActive(true);
  impactEffect->Play();
  edgeCollider->SetEnabled(true);
}

void Laser::TurnOff() {
  if (!isOn) return;
  isOn = false;
  if (!laserLine1) return;  // not started yet: there is no beam to take down
  // Both ends fall on the laser's own position, so the first line has no length while the laser is
  // off.
  laserLine->points.assign(2, laserLineTrans->InverseTransformPoint(thisTrans->position()));
  impactEffect->Stop(StopBehavior::StopEmittingAndClear);
  impactEffect->gameObject().SetActive(false);
  edgeCollider->SetEnabled(false);
  laserLine1->gameObject().SetActive(false);
  edgeCollider1->SetEnabled(false);
}

void Laser::ChangeState() {
  if (isOn)
    TurnOff();
  else
    TurnOn();
}

void Laser::Update() {
  if (!isOn) return;
  CastBeam();
  ShowBeam();
}

// Follows the beam from hit to hit and leaves at least two entries in listVectorPoint, which
// ShowBeam relies on.
void Laser::CastBeam() {
  const Vector2 start = StartPosition();
  laserLineTrans->SetPosition(start);
  laserLineTrans1->SetPosition(start);
  // The first corner is the start point itself, at offset zero.
  listVectorPoint.assign(1, {});
  bounce = 0;
  reflectVector = Facing::Of(*rayscastStartTrans);
  reflectPos = start;
  hasLine2 = false;
  listInstanceID.clear();

  bool goOn = true;
  while (goOn) {
    // Starting a little past the origin keeps the ray from meeting the surface it has just left.
    const RaycastHit2D hit = Physics2D::Raycast(reflectPos + reflectVector.Normalized() * kRayStartGap, reflectVector,
                                                kRayLength, GroundAndOtherObjectLayer);
    // A trigger collider or a listed teleport exit ends the beam without adding a corner.
    if (!hit || hit.collider->isTrigger() ||
        std::find(listInstanceID.begin(), listInstanceID.end(), hit.collider) != listInstanceID.end())
      break;
    listVectorPoint.push_back(hit.point - start);
    ++bounce;
    // The reflection is prepared before Hit is called, because a teleport passage replaces both
    // the origin and the direction. The next ray uses whatever Hit leaves in them.
    reflectVector = Reflect(reflectVector, hit.normal);
    reflectPos = hit.point;
    // Hit runs even for the last hit allowed. With a limit of 6, the sixth mirror still becomes a
    // corner, but 6 < 6 fails and no seventh ray is cast.
    goOn = Hit(hit, reflectPos, reflectVector) && bounce < bounceLimit;
  }

  // Nothing was hit, so only the start is in the list; a second point 5 units ahead gives the line
  // something to draw.
  if (listVectorPoint.size() == 1)
    listVectorPoint.push_back(thisTrans->position() + Facing::Of(*thisTrans) * kMissLength - start);
}

// On entry, origin and direction already hold the mirror reflection, so the mirror case has
// nothing to compute. Only a teleport with a usable exit changes them.
bool Laser::Hit(const RaycastHit2D& hit, Vector2& origin, Vector2& direction) {
  GameObject& touched = hit.collider->gameObject();
  switch (touched.tag) {
    case ObjectTag::ReflectLaser:
      return true;
    case ObjectTag::TNT:
    case ObjectTag::GasTank:
      if (Explorable* explosive = touched.GetComponentInParent<Explorable>()) explosive->Explore();
      return false;
    case ObjectTag::Enemy:
      if (Character* character = touched.GetComponentInParent<Character>()) {
        PlayLaserHit();
        character->TakeDamage(gameObject().tag);
      }
      return false;
    case ObjectTag::Teleport: {
      // The collider sits on a child of the teleport, so the component is looked up on the parent.
      Teleport* mouth = touched.parent() ? touched.parent()->GetComponent<Teleport>() : nullptr;
      Teleport* partner = mouth ? mouth->other : nullptr;
      if (partner && partner->outPosLaser) {
        hasLine2 = true;
        // Without this entry the ray leaving the exit could hit the exit's own collider and enter
        // the teleport again.
        listInstanceID.push_back(partner->colliderSelf);
        // Taken before the exit point is added, so it is that point's index. With the start and
        // one teleport hit in the list it is 2: the first piece is points 0 and 1, the second
        // begins at 2. A later passage overwrites it, which moves the split to the last teleport.
        lastLine1Index = static_cast<int>(listVectorPoint.size());
        startTeleVector = partner->outPosLaser->position();
        listVectorPoint.push_back(startTeleVector - StartPosition());
        origin = startTeleVector;
        direction = Facing::Of(partner->transform());
        lastReflectVector = direction;
      }
      // A mouth without a partner or an exit point acts like a mirror, since origin and direction
      // keep their reflected values.
      return true;
    }
    default:
      return false;
  }
}

void Laser::ShowBeam() {
  const Vector2 start = StartPosition();
  if (!hasLine2) {
    laserLine1->gameObject().SetActive(false);
    edgeCollider1->SetEnabled(false);
    Draw(*laserLine, *edgeCollider, 0, listVectorPoint.size());
  } else {
    const auto split = static_cast<size_t>(lastLine1Index);
    // Nothing hit beyond the exit: the second piece reaches out from it.
    if (listVectorPoint.size() == split + 1)
      listVectorPoint.push_back(startTeleVector + lastReflectVector * kMissLength - start);
    // The ranges exclude their end, so the entry point closes the first piece, the exit point
    // opens the second, and no line joins them.
    Draw(*laserLine, *edgeCollider, 0, split);
    Draw(*laserLine1, *edgeCollider1, split, listVectorPoint.size());
    laserLine1->gameObject().SetActive(true);
    edgeCollider1->SetEnabled(true);
  }
  effectImpactTrans->SetPosition(start + listVectorPoint.back());
}

// Converts each corner twice: into the line object's space for drawing, and into the laser's space
// for the edge trigger, which is a component of the laser object itself.
void Laser::Draw(LineRenderer& line, EdgeCollider2D& edge, size_t first, size_t last) {
  const Vector2 start = StartPosition();
  const Transform& lineTrans = line.transform();
  line.points.clear();
  edgePoints_.clear();
  for (size_t i = first; i < last; ++i) {
    const Vector2 world = start + listVectorPoint[i];
    line.points.push_back(lineTrans.InverseTransformPoint(world));
    edgePoints_.push_back(thisTrans->InverseTransformPoint(world));
  }
  // Rebuilding the trigger costs a fixture each time: only when the beam has moved.
  if (edgePoints_ != edge.points()) edge.SetPoints(edgePoints_);
}

// Also reaches what the ray mask leaves out, such as rockets and water, because the edge triggers
// lie along the drawn beam.
void Laser::OnTriggerEnter2D(Collider2D& other) {
  GameObject& body = other.gameObject();
  if (body.tag == ObjectTag::Bullet) {
    // A rocket that is not moving is left alone.
    if (BulletController::Instance && BulletController::Instance->IsMoving()) BulletController::Instance->DoExploreWin();
  } else if (body.tag == ObjectTag::Enemy || IsPlayerBody(body) || IsHostageBody(body)) {
    PlayLaserHit();
    if (Character* character = body.GetComponentInParent<Character>()) character->TakeDamage(gameObject().tag);
  } else if (body.tag == ObjectTag::Water_Toxic) {
    body.SetActive(false);
  } else if (IsExplosive(body.tag)) {
    if (Explorable* explosive = body.GetComponentInParent<Explorable>()) explosive->Explore();
  }
}

void Laser::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  Laser& laser = object.AddComponent<Laser>();
  // The sensor layer is not in kBeamLayers, so the beam's rays pass through its own edge triggers.
  object.SetLayer(Layers::kSensor);
  laser.isOn = properties.Bool("isOn", true);            // the beam is cast from the start
  laser.bounceLimit = properties.Int("bounceLimit", 6);  // most hits per beam
  // A problem is reported, but the laser is still built to the end.
  if (laser.bounceLimit < 1) build.Problem(source, "bounceLimit must be at least 1");
  if (source.shape != LevelFileObject::Shape::Point) build.Problem(source, "a laser is a point object: its beam starts there");
  // The box is given by centre and size: centred at x = -0.35 and 0.7 wide, it spans -0.7 to 0,
  // which puts the front of the housing at the beam's start.
  object.AddComponent<MachineRenderer>(MachineRenderer::Look::LaserEmitter,
                                       Rect{{-kEmitterSize.x / 2, 0}, kEmitterSize});

  Scene& scene = object.scene();
  GameObject& line = scene.CreateObject("LaserLine", &object);
  laser.laserLine = &line.AddComponent<LineRenderer>();
  StyleBeam(*laser.laserLine);

  laser.edgeCollider = &object.AddComponent<EdgeCollider2D>();
  laser.edgeCollider->SetTrigger(true);
  laser.edgeCollider->SetEdgeRadius(kEdgeRadius);
  // Stays disabled until TurnOn, which Start calls when isOn is set.
  laser.edgeCollider->SetEnabled(false);

  GameObject& impact = scene.CreateObject("Impact", &object);
  laser.impactEffect = &impact.AddComponent<ParticleSystem>();
  StyleSparks(*laser.impactEffect);
}
