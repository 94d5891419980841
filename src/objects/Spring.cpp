#include "objects/Spring.h"

#include <algorithm>

#include "core/LevelObjectKinds.h"
#include "objects/SpringRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
constexpr float kSqueezeSeconds = 0.15f;
constexpr float kKickAfterSeconds = 0.06f;
constexpr float kStretchSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kSqueezedHeight = 0.5f;
constexpr float kStretchedHeight = 1.2f;
const Vector2 kDefaultSize{1.2f, 1.0f};  // world units, for a point object
constexpr float kBaseThickness = 0.12f;
constexpr float kPadThickness = 0.14f;

float Lerp(float a, float b, float k) { return a + (b - a) * std::clamp(k, 0.0f, 1.0f); }

bool Holds(const GameObject& object, const GameObject* wanted) {
  if (&object == wanted) return true;
  for (const auto& child : object.children())
    if (Holds(*child, wanted)) return true;
  return false;
}

// Whether `object` still lives in the scene: a body may be cut away during a kick.
bool InScene(const Scene& scene, const GameObject* object) {
  for (const auto& root : scene.roots())
    if (Holds(*root, object)) return !object->isDestroyed();
  return false;
}
}  // namespace

void Spring::DoAnim(Rigidbody2D& body) {
  if (isDoingAnim) return;
  isDoingAnim = true;
  StartSequence(KickIE(&body.gameObject()));
}

void Spring::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.rigidbody) DoAnim(*collision.rigidbody);
}

void Spring::PlaceSurface() { surface->SetPosition(surfacePos->position()); }

void Spring::Ease(float& height, float target, float duration) {
  timer += static_cast<float>(Time::deltaTime());
  height = Lerp(height, target, timer / duration);
}

Sequence Spring::KickIE(GameObject* kicked) {
  Vector2 scale = spring->localScale;
  bool pushed = false;
  for (timer = 0.0f; timer < kSqueezeSeconds;) {
    Ease(scale.y, kSqueezedHeight, kSqueezeSeconds);
    if (!pushed && timer > kKickAfterSeconds) {
      pushed = true;
      Rigidbody2D* body = InScene(gameObject().scene(), kicked) ? kicked->GetComponent<Rigidbody2D>() : nullptr;
      const Vector2 up = (rotateTrans->TransformPoint({0, 1}) - rotateTrans->position()).Normalized();
      if (body) body->AddForce(up * force, ForceMode2D::Force);
    }
    spring->localScale = scale;
    PlaceSurface();
    co_await EndOfFrame();
  }
  for (timer = 0.0f; timer < kStretchSeconds;) {
    Ease(scale.y, kStretchedHeight, kStretchSeconds);
    spring->localScale = scale;
    PlaceSurface();
    co_await EndOfFrame();
  }
  // The settle eases over the squeeze's length but stops sooner, as the kick always has.
  for (timer = 0.0f; timer < kSettleSeconds;) {
    Ease(scale.y, 1.0f, kSqueezeSeconds);
    spring->localScale = scale;
    PlaceSurface();
    co_await EndOfFrame();
  }
  spring->localScale = scale;
  PlaceSurface();
  isDoingAnim = false;
}

void Spring::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild&) {
  Spring& spring = object.AddComponent<Spring>();
  spring.force = properties.Float("force", 50.0f);  // kick strength, newtons for one physics step
  const Vector2 size = source.shape == LevelFileObject::Shape::Point ? kDefaultSize : source.size;
  const float bottom = -size.y * 0.5f;
  // A point stands on its point; a rectangle fills its box. The base stays level and only the
  // coil and pad turn with the object's rotation.
  Transform& own = object.transform();
  const float turn = own.localRotation;
  own.localRotation = 0.0f;
  if (source.shape == LevelFileObject::Shape::Point) own.localPosition = own.localPosition - Vector2{0, bottom};
  // The spring's body is the one its pad and base belong to, so it hears their contacts.
  object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);

  Scene& scene = object.scene();
  GameObject& base = scene.CreateObject("Base", &object);
  base.transform().localPosition = {0, bottom + kBaseThickness * 0.5f};
  base.AddComponent<BoxCollider2D>(Vector2{size.x, kBaseThickness});

  GameObject& rotate = scene.CreateObject("Rotate", &object);
  rotate.transform().localRotation = turn;
  rotate.transform().localPosition = {0, bottom + kBaseThickness};
  GameObject& pad = scene.CreateObject("Surface", &rotate);
  pad.AddComponent<BoxCollider2D>(Vector2{size.x * 0.9f, kPadThickness}).SetOffset({0, kPadThickness * 0.5f});
  GameObject& coil = scene.CreateObject("Coil", &rotate);
  GameObject& top = scene.CreateObject("SurfacePos", &coil);
  top.transform().localPosition = {0, size.y - kBaseThickness - kPadThickness};

  spring.rotateTrans = &rotate.transform();
  spring.surface = &pad.transform();
  spring.spring = &coil.transform();
  spring.surfacePos = &top.transform();
  spring.PlaceSurface();
  object.AddComponent<SpringRenderer>(base.transform().localPosition, size.x);
}
