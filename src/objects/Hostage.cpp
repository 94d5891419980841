/*
 * Runs a hostage's animations and its death. Update counts a timer down and lets ChangeIdle pick
 * the next idle or scare; Win stops those changes and chains into a looping cheer. Harmful
 * collisions go through TakeDamage to Dead, which clears bIsAlive; the other animation methods
 * check that flag, so none of them replaces the death animation.
 */
#include "objects/Hostage.h"

#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/Layers.h"
#include "objects/SortingOrders.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {
constexpr float kFromAboveHeight = 0.2f;
}

// `names` must not be empty, or the upper bound would be -1; the callers check this first.
int Hostage::RandomIndex(const std::vector<std::string>& names) const {
  return Engine::Current().random().Between(0, static_cast<int>(names.size()) - 1);
}

void Hostage::Start() {
  Init();
  thisTrans = &transform();
  if (!anim) anim = gameObject().GetComponent<SkeletonAnimation>();
  Idle();
  thisCollider2D = gameObject().GetComponent<Collider2D>();
  canChangeIdle = true;
}

void Hostage::Update() {
  if (!bIsAlive) return;
  // The timer starts at 0, so the first Update already calls ChangeIdle.
  if (changeIdleTimer > 0)
    changeIdleTimer -= static_cast<float>(Time::deltaTime());
  else
    ChangeIdle();
}

void Hostage::Idle() {
  if (bIsAlive && anim && !idles.empty()) anim->SetAnimation(0, idles[static_cast<size_t>(RandomIndex(idles))], true);
}

void Hostage::Lose() {
  if (bIsAlive && anim && !loses.empty()) anim->SetAnimation(0, loses[static_cast<size_t>(RandomIndex(loses))], true);
}

void Hostage::Scared() {
  if (!bIsAlive || !anim || scares.empty()) return;
  randScare = RandomIndex(scares);
  const std::string& scare = scares[static_cast<size_t>(randScare)];
  anim->SetAnimation(0, scare, true);
  // Replaces the wait that ChangeIdle has just set, so the next change comes when the scare ends.
  changeIdleTimer = anim->Duration(scare);
}

void Hostage::ChangeIdle() {
  if (!canChangeIdle) return;
  Random& random = Engine::Current().random();
  // Waits 5 to 10 seconds; a random value of 0.4 gives 7. It must be set before the choice below,
  // because Scared puts its own length in its place.
  changeIdleTimer = 5.0f + random.Value() * 5.0f;
  // Once a scare has played, every later change picks an idle.
  if (isScare) {
    Idle();
  } else if (random.Value() > 0.5f) {
    Scared();
    isScare = true;
  } else {
    Idle();
    isScare = false;
  }
}

void Hostage::Win() {
  if (!bIsAlive || !anim || wins.empty()) return;
  // Keeps Update's idle changes from cutting into the cheer.
  canChangeIdle = false;
  indexWin = RandomIndex(wins);
  const std::string& win = wins[static_cast<size_t>(indexWin)];
  anim->SetAnimation(0, win, true);
  Invoke([this] { WinLoop(); }, anim->Duration(win));
}

// Runs when the win animation ends, so it checks again that the hostage lives and the game is won;
// a win without a matching loop entry starts no loop.
void Hostage::WinLoop() {
  const bool won = GameController::Instance && GameController::Instance->isWin;
  if (bIsAlive && won && anim && static_cast<size_t>(indexWin) < winsLoop.size())
    anim->SetAnimation(0, winsLoop[static_cast<size_t>(indexWin)], true);
}

void Hostage::Dead(ObjectTag killerTag) {
  if (!bIsAlive) return;
  // Cleared before anyone is told, so a repeated call during OnKilled or LoseLevel returns at
  // once.
  bIsAlive = false;
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnKilled(gameObject().name, killerTag);
  if (thisCollider2D) thisCollider2D->SetEnabled(false);
  const auto& pool = killerTag == ObjectTag::Water_Toxic ? dieToxics : dies;
  if (anim && !pool.empty()) anim->SetAnimation(0, pool[static_cast<size_t>(RandomIndex(pool))], false);
  if (GameController::Instance) GameController::Instance->LoseLevel();
}

void Hostage::OnCollisionEnter2D(const Collision2D& collision) {
  if (!bIsAlive) return;
  const ObjectTag other = collision.gameObject->tag;
  const float v2 = collision.relativeVelocity.SqrMagnitude();
  const Vector2 position = transform().position();
  // Measured from the object's origin, which Build puts at the feet: with the hostage at y 1, a
  // first contact point at 1.3 counts as from above and one at 1.1 does not.
  const bool fromAbove = collision.contactCount > 0 && collision.contacts[0].point.y > position.y + kFromAboveHeight;
  // The limits below are squared speeds: 2 means about 1.41 units per second, 3 about 1.73.
  switch (other) {
    case ObjectTag::Ground:
      if (fromAbove || v2 > 2.0f) TakeDamage(other);
      break;
    case ObjectTag::IceBar:
      if (fromAbove || v2 > 2.0f) {
        TakeDamage(other);
        BurnIceBar(*collision.gameObject);
      }
      break;
    case ObjectTag::Rock:
    case ObjectTag::TNT2:
      if (v2 > 1.0f) TakeDamage(other);
      break;
    case ObjectTag::Water_Toxic:
    case ObjectTag::EnemyDead:
      TakeDamage(other);
      break;
    case ObjectTag::Enemy:
      if (v2 > 3.0f) TakeDamage(ObjectTag::EnemyDead);
      break;
    default:
      break;
  }
}

void Hostage::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  if (object.name.empty()) object.name = "Hostage";
  // An empty name has been replaced above; any other name without the word is reported, and the
  // build goes on.
  if (object.name.find("Hostage") == std::string::npos)
    build.Problem(source, "a hostage's name must contain \"Hostage\" (the game recognises hostages by it)");
  Hostage& hostage = object.AddComponent<Hostage>();
  object.tag = ObjectTag::Hostage;
  object.SetLayer(Layers::kHostage);
  object.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  object.AddComponent<BoxCollider2D>(kCharacterBodySize).SetOffset({0, kCharacterBodySize.y / 2});
  SkeletonData::Loaded skeleton = SkeletonData::Load("hostage");
  if (skeleton.data) {
    hostage.anim = &object.AddComponent<SkeletonAnimation>(skeleton.data);
    object.AddComponent<SkeletonRenderer>().sortingOrder = SortingOrders::kCharacter;
  } else {
    // Without a skeleton the hostage stays in play undrawn, and the checks on `anim` skip its
    // animations.
    Log::Error("hostage \"{}\": {}", object.name, skeleton.error);
  }
}
