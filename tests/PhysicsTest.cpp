/*
 * Runs the 2D physics through small scenes and compares the outcome with values worked out by
 * hand. Apart from the convex decomposition test, which needs no scene, each test builds a
 * TestWorld, adds objects with helpers such as Ground and Ball, advances time with Run or Frame,
 * and then reads transforms, bodies, queries or a ContactLog. Simulation settings, the time scale
 * and the layer matrix are changed through static calls, so a test that goes on after such a
 * change must put the setting back before it checks something else.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {

// Expected falls, speeds and impact energies are computed from this value, so it has to match the
// gravity of the simulation.
constexpr float kGravity = 9.81f;
constexpr double kStep = FrameTime::kFixedDeltaTime;  // one frame of exactly one fixed step
constexpr float kStepF = static_cast<float>(kStep);

// Every contact notice its object receives, in order.
class ContactLog : public Component {
 public:
  // Name and tag are copied when the notice arrives, so they can be compared after the other
  // object is destroyed. The pointers inside the collision give no such promise. For trigger
  // notices the collision keeps its default value.
  struct Entry {
    std::string what;  // "enter", "stay", "exit", "trigger enter", ...
    std::string other;
    ObjectTag otherTag = ObjectTag::Untagged;
    Collision2D collision;
    // Whether the receiver, not the other object, was already destroyed when the notice reached
    // it.
    bool receivedWhileDestroyed = false;
  };

  void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
  void OnTriggerEnter2D(Collider2D& other) override { AddTrigger("trigger enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { AddTrigger("trigger stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { AddTrigger("trigger exit", other); }

  int Count(const std::string& what) const {
    // The text has to match in full, so counting "enter" leaves out "trigger enter".
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&what](const Entry& e) { return e.what == what; }));
  }
  // Points into the entries, or is null when there is no such notice. A further notice can move
  // the vector's storage, so use the result before the world runs again.
  const Entry* First(const std::string& what) const {
    const auto it = std::find_if(entries.begin(), entries.end(), [&what](const Entry& e) { return e.what == what; });
    return it == entries.end() ? nullptr : &*it;
  }
  // The notices without the stays, e.g. {"enter", "exit"}.
  std::vector<std::string> Transitions() const {
    std::vector<std::string> out;
    // The search is for a part of the text, which drops "trigger stay" along with "stay".
    for (const Entry& e : entries)
      if (e.what.find("stay") == std::string::npos) out.push_back(e.what);
    return out;
  }

  std::vector<Entry> entries;

 private:
  void Add(const char* what, const Collision2D& c) {
    entries.push_back({what, c.gameObject->name, c.gameObject->tag, c, gameObject().isDestroyed()});
  }
  void AddTrigger(const char* what, Collider2D& other) {
    entries.push_back({what, other.gameObject().name, other.gameObject().tag, {}, gameObject().isDestroyed()});
  }
};

// Runs a function in every fixed step.
class EachStep : public Component {
 public:
  // The function is called once per fixed step, not once per frame. A MovePosition target lasts
  // for one step, so a steady motion has to ask for the next one here.
  explicit EachStep(std::function<void()> f) : f_(std::move(f)) {}
  void FixedUpdate() override { f_(); }

 private:
  std::function<void()> f_;
};

// A static box without a body; by default 20 wide with its top at y = 0.
GameObject& Ground(Scene& scene, Vector2 center = {0, -0.5f}, Vector2 size = {20, 1}, const char* name = "Ground") {
  GameObject& ground = scene.CreateObject(name);
  ground.tag = ObjectTag::Ground;
  ground.transform().localPosition = center;
  ground.AddComponent<BoxCollider2D>(size);
  return ground;
}

// The body is dynamic and the circle is centred on the object, so on a floor at height h the ball
// comes to rest at h plus its radius.
GameObject& Ball(Scene& scene, Vector2 at, float radius = 0.5f, const char* name = "Ball") {
  GameObject& ball = scene.CreateObject(name);
  ball.transform().localPosition = at;
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>(radius);
  return ball;
}

// Dereferences the lookup without a check, so the object itself must carry a Rigidbody2D; one on a
// parent does not count.
Rigidbody2D& Body(GameObject& object) { return *object.GetComponent<Rigidbody2D>(); }
Vector2 At(GameObject& object) { return object.transform().position(); }

}  // namespace

TEST(PhysicsBody, BallFallsUnderGravityAndRestsOnTopOfAStaticBox) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  Ground(scene);
  GameObject& ball = Ball(scene, {0, 3});
  world.Run(0.5);  // 25 steps of semi-implicit Euler, still in the air
  // Semi-implicit Euler adds gravity to the velocity first and moves with the new value, so step n
  // falls n * g * h². Over 25 steps the factors add up to 325, a drop of about 1.28, which leaves
  // the ball near y = 1.72.
  EXPECT_NEAR(At(ball).y, 3.0f - kGravity * kStepF * kStepF * (25 * 26 / 2), 1e-3);
  EXPECT_NEAR(Body(ball).velocity().y, -kGravity * kStepF * 25, 1e-3);
  EXPECT_EQ(Body(ball).position(), At(ball)) << "the transform follows the body";

  world.Run(3.0);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "resting on the box's top";
  EXPECT_NEAR(At(ball).x, 0.0f, 1e-4);
  EXPECT_NEAR(Body(ball).velocity().SqrMagnitude(), 0.0f, 1e-4);
  // Sleep matters for what follows: the move from code has to wake the body, or it would hang at
  // its new place.
  EXPECT_TRUE(Body(ball).IsSleeping());

  // Moving the transform from code teleports the body, which falls again from there.
  ball.transform().SetPosition({4, 2});
  // A single step keeps the ball close to its target, so the check sees the teleport itself as
  // well as the start of the new fall.
  world.Frame(kStep);
  EXPECT_NEAR(Body(ball).position().x, 4.0f, 1e-4);
  EXPECT_LT(At(ball).y, 2.0f);
  world.Run(2.0);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f);
  EXPECT_NEAR(At(ball).x, 4.0f, 1e-3);
}

// Four objects fall side by side at x = -5, 0 and 5, with the child at x = 1, far enough apart not
// to touch. Each resting height then shows how its shape was built.
TEST(PhysicsBody, ScaleParentsAndLateRigidbodiesShapeTheBody) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  Ground(scene);
  // Scale 2 makes a radius-0.5 circle rest one unit up.
  GameObject& big = Ball(scene, {-5, 3}, 0.5f, "Big");
  big.transform().localScale = {2, 2};
  // A collider on a child, offset to the right, moves with its parent's body.
  GameObject& parent = scene.CreateObject("Parent");
  parent.transform().localPosition = {0, 3};
  Rigidbody2D& parentBody = parent.AddComponent<Rigidbody2D>();
  // The only circle hangs one unit to the side of the parent, so landing on it would tip the body
  // over. With rotation frozen the child stays at x = 1 and the parent rests at the circle's
  // radius, 0.25.
  parentBody.SetFreezeRotation(true);
  GameObject& child = scene.CreateObject("Child", &parent);
  child.transform().localPosition = {1, 0};
  CircleCollider2D& childCollider = child.AddComponent<CircleCollider2D>(0.25f);
  // A collider added before its Rigidbody2D is adopted by it.
  GameObject& late = scene.CreateObject("Late");
  late.transform().localPosition = {5, 3};
  CircleCollider2D& lateCollider = late.AddComponent<CircleCollider2D>(0.5f);
  // The null check comes before the body is added, which proves that the later attachment is the
  // work of the new body.
  EXPECT_EQ(lateCollider.attachedRigidbody(), nullptr);
  Rigidbody2D& lateBody = late.AddComponent<Rigidbody2D>();
  EXPECT_EQ(lateCollider.attachedRigidbody(), &lateBody);
  EXPECT_EQ(childCollider.attachedRigidbody(), &parentBody);

  world.Run(3.0);
  EXPECT_NEAR(At(big).y, 1.0f, 0.02f);
  EXPECT_NEAR(At(parent).y, 0.25f, 0.02f) << "the child's circle carries the parent";
  EXPECT_NEAR(At(child).x, 1.0f, 1e-3);
  EXPECT_NEAR(At(late).y, 0.5f, 0.02f);
}

TEST(PhysicsBody, ForcesImpulsesMassAndMoves) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& object = Ball(scene, {0, 0});
  Rigidbody2D& body = Body(object);
  // Without gravity, any change of velocity comes from the forces below.
  body.SetGravityScale(0);
  EXPECT_FLOAT_EQ(body.mass(), 1.0f) << "mass is 1 whatever the collider's size";

  body.AddForce({2, 0}, ForceMode2D::Impulse);
  // An impulse changes the velocity at once, with no step between: 2 / 1 gives 2 here, and 2 / 4
  // gives 0.5 once the mass is 4.
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5);
  body.SetMass(4);
  body.SetVelocity({});
  body.AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.velocity().x, 0.5f, 1e-5);

  // A force acts during one step only: 100 N on 4 kg for 0.02 s.
  body.SetVelocity({});
  body.AddForce({100, 0});
  // 100 / 4 * 0.02 adds 0.5. The second frame must add nothing, or the force would have been kept.
  world.Frame(kStep);
  EXPECT_NEAR(body.velocity().x, 0.5f, 1e-4);
  world.Frame(kStep);
  EXPECT_NEAR(body.velocity().x, 0.5f, 1e-4);

  body.SetUseAutoMass(true);
  EXPECT_NEAR(body.mass(), std::numbers::pi_v<float> * 0.25f, 1e-4) << "density 1 over the circle's area";

  // MovePosition reaches its target in one step and leaves the velocity as it was, for a
  // kinematic body and for a dynamic one under gravity.
  for (const RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    body.SetBodyType(type);
    body.SetGravityScale(1);
    body.SetVelocity({0, 0});
    // Covering 0.3 in one step of 0.02 s takes 15 units per second, so a velocity left over from
    // the move would show clearly. Only x is checked for that, because gravity changes the y
    // velocity of the dynamic body.
    const Vector2 target = body.position() + Vector2{0.3f, 0.1f};
    body.MovePosition(target);
    world.Frame(kStep);
    EXPECT_NEAR(At(object).x, target.x, 1e-4) << static_cast<int>(type);
    EXPECT_NEAR(At(object).y, target.y, 1e-4) << static_cast<int>(type);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4) << static_cast<int>(type);
  }
}

TEST(PhysicsBody, ConstraintsFreezeAxesAndRotation) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  // The spinner has no gravity and the slider starts 5 units below it and falls away, so the two
  // never meet.
  GameObject& spinner = Ball(scene, {0, 5}, 0.5f, "Spinner");
  Rigidbody2D& spin = Body(spinner);
  spin.SetGravityScale(0);
  spin.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  spin.SetAngularVelocity(90);
  GameObject& slider = Ball(scene, {0, 0}, 0.5f, "Slider");
  Rigidbody2D& slide = Body(slider);
  slide.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  slide.SetVelocity({3, 0});
  world.Run(1.0);
  EXPECT_FLOAT_EQ(spinner.transform().rotation(), 0.0f);
  EXPECT_FLOAT_EQ(At(slider).x, 0.0f);
  // One second of free fall covers about 5 units, so -4 leaves room while still ruling out a body
  // frozen on both axes.
  EXPECT_LT(At(slider).y, -4.0f) << "the free axis still falls";

  spin.SetConstraints(RigidbodyConstraints2D::None);
  // The spin is set again because the frozen second before has not turned the object and is not
  // relied on to have kept the speed.
  spin.SetAngularVelocity(90);
  world.Run(1.0);
  // Each step damps the spin by 1 / (1 + 0.02 * 0.05), then turns by it.
  float expected = 0;
  float speed = 90;
  // The division comes first, so a step turns by the already damped speed: 90 / 1.001 * 0.02 is
  // about 1.798 degrees in the first one. Fifty steps add up to about 87.7 degrees instead of 90,
  // well outside the tolerance of 0.01.
  for (int i = 0; i < 50; ++i) expected += (speed /= 1.0f + kStepF * 0.05f) * kStepF;
  EXPECT_NEAR(spinner.transform().rotation(), expected, 0.01f);
}

TEST(PhysicsBody, TimeScaleZeroAndAutoSimulationOffFreezePhysics) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& ball = Ball(scene, {0, 5});
  world.Run(0.2);
  const Vector2 before = At(ball);
  // The ball is in mid-air with some speed when time stops, so even one step would move it and
  // break the exact comparison.
  Time::SetTimeScale(0);
  world.Run(1.0);
  EXPECT_EQ(At(ball), before);

  // Time runs again before the simulation is switched off. That way the second standstill can be
  // due to the simulation switch alone.
  Time::SetTimeScale(1);
  Physics2D::SetAutoSimulation(false);
  world.Run(1.0);
  EXPECT_EQ(At(ball), before);
  Physics2D::SetAutoSimulation(true);
  world.Run(0.2);
  EXPECT_LT(At(ball).y, before.y);
}

// Both objects keep a log, so one landing is seen from the two sides. Each side must get the
// other's identity, and relative velocity and normal must be mirrored between them.
TEST(PhysicsContacts, CollisionNoticesCarryTheOtherTagRelativeVelocityAndPoints) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& ground = Ground(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& ball = Ball(scene, {0, 2.5f});  // the ball's bottom 2 units above the ground
  ball.tag = ObjectTag::Enemy;
  ContactLog& ballLog = ball.AddComponent<ContactLog>();
  world.Run(1.5);

  ASSERT_EQ(ballLog.Count("enter"), 1);
  ASSERT_EQ(groundLog.Count("enter"), 1);
  // Refers into the log's vector. It is read before the world runs again, as new notices could
  // move the entries.
  const ContactLog::Entry& hit = *ballLog.First("enter");
  EXPECT_EQ(hit.other, "Ground");
  EXPECT_EQ(hit.otherTag, ObjectTag::Ground);
  EXPECT_EQ(hit.collision.rigidbody, nullptr) << "the ground is static";
  // The otherCollider is the receiver's own collider, while gameObject, tag and rigidbody describe
  // the object it met.
  EXPECT_EQ(hit.collision.otherCollider, ball.GetComponent<Collider2D>());
  // The fall is 2 units, so v² is about 39.2, or 6.3 units per second. Steps of fixed length do
  // not end exactly at the surface, hence the wide tolerance.
  EXPECT_NEAR(hit.collision.relativeVelocity.SqrMagnitude(), 2 * kGravity * 2, 3.0f) << "v² = 2gh at impact";
  // The value is the other's velocity minus the receiver's: 0 - (-6.3) is positive for the ball,
  // and the ground sees the same number with a minus sign.
  EXPECT_GT(hit.collision.relativeVelocity.y, 0.0f) << "the ground comes up at the ball";
  ASSERT_GE(hit.collision.contactCount, 1);
  EXPECT_NEAR(hit.collision.contacts[0].point.y, 0.0f, 0.02f);
  EXPECT_NEAR(hit.collision.contacts[0].normal.y, 1.0f, 1e-3) << "pointing at the receiver";

  const ContactLog::Entry& felt = *groundLog.First("enter");
  EXPECT_EQ(felt.otherTag, ObjectTag::Enemy);
  EXPECT_EQ(felt.collision.rigidbody, ball.GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(felt.collision.relativeVelocity.y, -hit.collision.relativeVelocity.y);
  EXPECT_NEAR(felt.collision.contacts[0].normal.y, -1.0f, 1e-3);
  EXPECT_GT(ballLog.Count("stay"), 3);
  EXPECT_GT(groundLog.Count("stay"), 3);

  // Lifting the ball away ends the contact for both.
  ball.transform().SetPosition({0, 5});
  // In 0.1 s the ball drops only about 0.06 from y = 5, so it cannot land again and add a second
  // enter.
  world.Run(0.1);
  EXPECT_EQ(ballLog.Transitions(), (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter", "exit"}));
}

TEST(PhysicsContacts, ReshapingATouchingColliderKeepsItsContact) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& ground = Ground(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& ball = Ball(scene, {0, 1});
  world.Run(1.0);
  ASSERT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter"}));

  // A new radius has to rebuild the shape, yet the contact must survive that. The ball ends at y =
  // 0.6, so the larger circle really is in use.
  ball.GetComponent<CircleCollider2D>()->SetRadius(0.6f);
  // The resting ball may be asleep by now, and a sleeping body would not be pushed up to its new
  // height.
  Body(ball).WakeUp();
  world.Run(0.5);
  EXPECT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter"})) << "no exit and re-enter";
  EXPECT_NEAR(At(ball).y, 0.6f, 0.02f);

  // Becoming a trigger is a different contact: the collision ends, a trigger overlap begins.
  ball.transform().SetPosition({0, 0.3f});
  // At y = 0.3 with radius 0.6 the circle reaches down to -0.3 and still overlaps the ground. A
  // trigger is not held up by it, so gravity and velocity are set to zero to keep the overlap in
  // place.
  ball.GetComponent<Collider2D>()->SetTrigger(true);
  Body(ball).SetGravityScale(0);
  Body(ball).SetVelocity({});
  world.Run(0.1);
  EXPECT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter", "exit", "trigger enter"}));
}

// Each mover crosses the area completely within the run, so both logs must hold exactly one entry
// and one exit, whichever of the two is the trigger.
TEST(PhysicsContacts, TriggersReportEnterAndExitForEveryKindOfBody) {
  struct Case {
    const char* name;
    std::function<GameObject&(Scene&)> mover;  // passes through the area at the origin
    bool areaIsTrigger;                        // else the mover is the trigger
  };
  const std::vector<Case> cases = {
      {"dynamic ball falls through a static trigger",
       [](Scene& scene) -> GameObject& { return Ball(scene, {0, 2}, 0.25f, "Mover"); }, true},
      {"kinematic trigger moved by MovePosition through a static box",
       [](Scene& scene) -> GameObject& {
         GameObject& mover = Ball(scene, {-3, 0}, 0.25f, "Mover");
         Rigidbody2D& body = Body(mover);
         body.SetIsKinematic(true);
         mover.GetComponent<Collider2D>()->SetTrigger(true);
         // At 0.1 per step the mover goes from x = -3 to 3 in the 60 steps of 1.2 s. It overlaps
         // the area while |x| < 0.5 + 0.25, roughly steps 23 to 37.
         mover.AddComponent<EachStep>([&body] { body.MovePosition(body.position() + Vector2{0.1f, 0}); });
         return mover;
       },
       false},
      {"kinematic box with a velocity through a static trigger",
       [](Scene& scene) -> GameObject& {
         GameObject& mover = scene.CreateObject("Mover");
         mover.transform().localPosition = {-3, 0};
         Rigidbody2D& body = mover.AddComponent<Rigidbody2D>();
         body.SetBodyType(RigidbodyType2D::Kinematic);
         mover.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
         // Five units per second for 1.2 s also end at x = 3. This body is moved by its velocity
         // alone, with no call in each step.
         body.SetVelocity({5, 0});
         return mover;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps one mover's contacts out of the next one's logs.
    TestWorld world;
    Scene& scene = world.engine->scene();
    GameObject& area = scene.CreateObject("Area");
    area.AddComponent<BoxCollider2D>(Vector2{1, 1}).SetTrigger(c.areaIsTrigger);
    ContactLog& areaLog = area.AddComponent<ContactLog>();
    GameObject& mover = c.mover(scene);
    ContactLog& moverLog = mover.AddComponent<ContactLog>();
    // The falling ball is the case without a set speed: it enters after 1.25 units, about 0.5 s,
    // and leaves after 2.75 units, about 0.75 s.
    world.Run(1.2);
    EXPECT_EQ(areaLog.Transitions(), (std::vector<std::string>{"trigger enter", "trigger exit"}));
    EXPECT_EQ(moverLog.Transitions(), (std::vector<std::string>{"trigger enter", "trigger exit"}));
    ASSERT_FALSE(areaLog.entries.empty());
    EXPECT_EQ(areaLog.entries.front().other, "Mover");
    EXPECT_EQ(moverLog.entries.front().other, "Area");
    EXPECT_GT(areaLog.Count("trigger stay"), 0);
  }
}

// The ball does not move when the trigger appears, so the entry has to come from the change to the
// trigger. Both ways of appearing are tried: enabling a collider and giving it new points.
TEST(PhysicsContacts, ATriggerThatAppearsOverASleepingBodyReportsTheEntry) {
  struct Case {
    const char* name;
    std::function<Collider2D&(GameObject& area)> build;  // a trigger not over the ball yet
    std::function<void(Collider2D& trigger)> appear;     // now over it
  };
  const std::vector<Case> cases = {
      {"a box trigger switched on",
       [](GameObject& area) -> Collider2D& {
         BoxCollider2D& box = area.AddComponent<BoxCollider2D>(Vector2{0.4f, 0.4f});
         // Puts the small box around (0, 0.5), the centre of the resting ball. It lies wholly
         // inside the circle, so it overlaps as soon as it is enabled.
         box.SetOffset({0, 0.5f});
         box.SetEnabled(false);
         return box;
       },
       [](Collider2D& trigger) { trigger.SetEnabled(true); }},
      {"an edge trigger laid across",
       [](GameObject& area) -> Collider2D& {
         EdgeCollider2D& edge = area.AddComponent<EdgeCollider2D>();
         // The edge starts 4 units to the right, out of the ball's reach, and is later laid
         // through the ball's centre at y = 0.5.
         const std::vector<Vector2> away{{4, 4}, {5, 4}};
         edge.SetPoints(away);
         return edge;
       },
       [](Collider2D& trigger) {
         const std::vector<Vector2> across{{-1, 0.5f}, {1, 0.5f}};
         static_cast<EdgeCollider2D&>(trigger).SetPoints(across);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    Scene& scene = world.engine->scene();
    Ground(scene);
    GameObject& ball = Ball(scene, {0, 0.5f});
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    world.Run(2.0);
    // If the ball were still awake, its own motion could produce the entry and the case would
    // prove nothing.
    ASSERT_TRUE(Body(ball).IsSleeping());
    GameObject& area = scene.CreateObject("Area");
    Collider2D& trigger = c.build(area);
    trigger.SetTrigger(true);
    ContactLog& areaLog = area.AddComponent<ContactLog>();
    // One step with the trigger in place but not over the ball, so the change below meets a
    // simulation that already knows the collider.
    world.Frame(kStep);
    c.appear(trigger);
    // Five steps follow, and the count must still be exactly one: a lasting overlap is not entered
    // again.
    world.Run(0.1);
    EXPECT_EQ(areaLog.Count("trigger enter"), 1);
    EXPECT_EQ(ballLog.Count("trigger enter"), 1);
  }
}

// Stays are measured only for pairs with a listener; a listener on either side, or on the body
// that a child collider belongs to, still hears every one.
TEST(PhysicsContacts, StaysReachAListenerOnOneSideOrOnTheBodyOfAChildCollider) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  Ground(scene);
  GameObject& ball = scene.CreateObject("Ball");
  ball.transform().localPosition = {0, 0.5f};
  ball.AddComponent<Rigidbody2D>();
  GameObject& shape = scene.CreateObject("Shape");
  // With false the child keeps its local position of zero, which centres the circle on the ball;
  // keeping its world position would leave it at the origin, half a unit too low.
  shape.SetParent(&ball, false);
  shape.AddComponent<CircleCollider2D>(0.5f);
  // The log sits on the body's object and the collider on its child, so a search for listeners on
  // the collider's object alone would miss it.
  ContactLog& bodyLog = ball.AddComponent<ContactLog>();
  world.Run(1.0);
  EXPECT_EQ(bodyLog.Count("enter"), 1);
  // One a step until the resting ball falls asleep, after half a second.
  EXPECT_GT(bodyLog.Count("stay"), 20);
}

// Stays are sent only for pairs with a listener; a listener that arrives later, on the object
// or as the new body of a touching collider, hears the pair from then on.
TEST(PhysicsContacts, StaysReachListenersThatArriveWhileAPairTouches) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  Ground(scene);
  GameObject& ball = Ball(scene, {-3, 0.5f});
  GameObject& cart = scene.CreateObject("Cart");
  cart.transform().localPosition = {3, 0.5f};
  cart.AddComponent<Rigidbody2D>();
  GameObject& foot = scene.CreateObject("Foot", &cart);
  foot.AddComponent<CircleCollider2D>(0.5f);
  GameObject& carrier = scene.CreateObject("Carrier");
  carrier.transform().localPosition = {3, 2};
  carrier.AddComponent<Rigidbody2D>().SetGravityScale(0);  // floats above the ground
  ContactLog& carrierLog = carrier.AddComponent<ContactLog>();
  // The contacts with the ground begin here, while neither the ball nor the cart has a listener.
  world.Run(0.1);

  ContactLog& ballLog = ball.AddComponent<ContactLog>();
  // Ten steps, of which more than five must report a stay. In all 0.3 s have passed, less than the
  // half second after which a resting ball falls asleep and its stays end.
  world.Run(0.2);
  EXPECT_GT(ballLog.Count("stay"), 5) << "a listener added to a touching object";
  ASSERT_NE(ballLog.First("stay"), nullptr);
  EXPECT_EQ(ballLog.First("stay")->collision.contactCount, 1) << "a collision stay is measured";

  // The foot keeps its world position and so goes on touching the ground under its new body. The
  // carrier has no collider of its own, so stays in its log come from the foot.
  foot.SetParent(&carrier);
  world.Run(0.2);
  EXPECT_GT(carrierLog.Count("stay"), 5) << "a touching collider moved onto a listening body";
}

TEST(PhysicsContacts, LayerMatrixKeepsIgnoredLayersApart) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  Ground(scene);  // layer 0
  GameObject& ghost = Ball(scene, {-2, 1}, 0.5f, "Ghost");
  ghost.SetLayer(8);
  GameObject& solid = Ball(scene, {2, 1}, 0.5f, "Solid");
  solid.SetLayer(9);
  // Set as (8, 0) and asked for as (0, 8) below, so an entry stored in one direction only would be
  // noticed.
  Physics2D::IgnoreLayerCollision(8, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 8)) << "the matrix is symmetric";
  EXPECT_FALSE(Physics2D::GetLayerCollisionMask(0).Contains(8));
  world.Run(1.0);
  // In one second a free fall covers about 5 units, from y = 1 to about -4, so -1 separates
  // falling through from resting.
  EXPECT_LT(At(ghost).y, -1.0f);
  EXPECT_NEAR(At(solid).y, 0.5f, 0.02f);

  // Moving a resting object onto an ignored layer lets it drop through.
  solid.SetLayer(8);
  // The ball may be asleep on the ground, and a sleeping body does not start to fall by itself.
  Body(solid).WakeUp();
  world.Run(1.0);
  EXPECT_LT(At(solid).y, -1.0f);

  // Passing false lets the two layers collide again. The new ball is on layer 8 as well, so its
  // landing can only be due to this call.
  Physics2D::IgnoreLayerCollision(8, 0, false);
  GameObject& again = Ball(scene, {0, 1}, 0.5f, "Again");
  again.SetLayer(8);
  world.Run(1.0);
  EXPECT_NEAR(At(again).y, 0.5f, 0.02f);
}

TEST(PhysicsQueries, OverlapCircleTestsShapesNotBoundingBoxes) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& diamond = scene.CreateObject("Diamond");
  // Turned by 45 degrees, the square has its corners on the axes at 1.41 and its sides on |x| +
  // |y| = 1.41. Its bounding box therefore has four empty corners to probe.
  diamond.transform().localRotation = 45;
  diamond.AddComponent<BoxCollider2D>(Vector2{2, 2});
  GameObject& disc = scene.CreateObject("Disc");
  disc.transform().localPosition = {5, 0};
  disc.AddComponent<CircleCollider2D>(1.0f);
  // There is more room than any case needs, so a wrong extra hit shows in the count instead of
  // being cut off.
  std::array<Collider2D*, 4> buffer{};

  struct Case {
    Vector2 center;
    float radius;
    const char* expected;  // object found, or nullptr
  };
  // (1.2, 1.2) lies about 0.70 from the nearest side, beyond the radius of 0.3. For the disc, an
  // offset of (0.85, 0.85) is 1.20 from its centre, more than 1 + 0.1.
  for (const Case& c : {Case{{1.2f, 1.2f}, 0.3f, nullptr},     // in the diamond's box, off its sides
                        Case{{0.9f, 0.0f}, 0.6f, "Diamond"},   // reaches its corner at x = 1.41
                        Case{{5.85f, 0.85f}, 0.1f, nullptr},   // in the disc's box, off its rim
                        Case{{5.6f, 0.6f}, 0.2f, "Disc"}}) {
    // No step has run since the objects were made, so the query itself must see new colliders.
    const int count = Physics2D::OverlapCircle(c.center, c.radius, LayerMask::All(), buffer);
    ASSERT_EQ(count, c.expected ? 1 : 0) << c.center.x << "," << c.center.y;
    if (c.expected) {
      EXPECT_EQ(buffer[0]->gameObject().name, c.expected);
    }
  }
}

TEST(PhysicsQueries, OverlapCircleFillsTheCallersBufferAndHonoursMaskTriggersAndActivity) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  std::vector<GameObject*> pebbles;
  // The pebbles stand at x = 0, 0.3, 0.6, 0.9 and 1.2. The farthest are 0.6 from the query's
  // centre, so a radius of 1 takes in all five.
  for (int i = 0; i < 5; ++i) {
    GameObject& pebble = scene.CreateObject("Pebble" + std::to_string(i));
    pebble.transform().localPosition = {0.3f * static_cast<float>(i), 0};
    pebble.AddComponent<CircleCollider2D>(0.1f);
    pebble.SetLayer(4);
    pebbles.push_back(&pebble);
  }
  pebbles[4]->GetComponent<Collider2D>()->SetTrigger(true);
  const Vector2 center{0.6f, 0};

  // Five colliders match but the buffer holds three: the query must stop at its end, return the
  // number written and not list one collider twice.
  std::array<Collider2D*, 3> small{};
  ASSERT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::All(), small), 3);
  EXPECT_NE(small[0], small[1]);
  EXPECT_NE(small[1], small[2]);
  EXPECT_NE(small[0], small[2]);
  std::array<Collider2D*, 8> large{};
  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::All(), large), 5);
  EXPECT_EQ(Physics2D::OverlapCircleAll(center, 1.0f).size(), 5u);

  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, ~LayerMask::Of({4}), large), 0);
  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::Of({4}), large), 5);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::All(), large), 4);
  // Back on before the next change, so that the count of 3 is explained by the two pebbles
  // switched off below and nothing else.
  Physics2D::SetQueriesHitTriggers(true);
  pebbles[0]->SetActive(false);
  pebbles[1]->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::All(), large), 3) << "at once, not after a step";
  pebbles[0]->SetActive(true);
  // Four and not five: the object of pebble 0 is active again, but the collider of pebble 1 is
  // still disabled.
  EXPECT_EQ(Physics2D::OverlapCircle(center, 1.0f, LayerMask::All(), large), 4);
}

TEST(PhysicsQueries, RaycastReportsTheFirstHitOnTheMask) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& near = scene.CreateObject("Near");
  near.transform().localPosition = {3, 0};
  near.AddComponent<BoxCollider2D>();
  GameObject& far = scene.CreateObject("Far");
  far.transform().localPosition = {6, 0};
  far.AddComponent<BoxCollider2D>();
  far.SetLayer(5);
  GameObject& wall = scene.CreateObject("Wall");
  wall.AddComponent<EdgeCollider2D>().SetPoints(std::vector<Vector2>{{-2, -1}, {-2, 1}});

  // The direction has length 3, yet 10 remains a distance in world units. The box's face is at 3 -
  // 0.5 = 2.5, which gives a fraction of 2.5 / 10 = 0.25.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {3, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-5);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5);
  EXPECT_EQ(hit.rigidbody, nullptr);

  // The mask holds layer 5 alone, so the ray passes through the nearer box and stops at 6 - 0.5 =
  // 5.5.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::Of({5}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4);
  // The range of 2 ends before the face at 2.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));

  // Edges are hit from both sides, each time facing the ray.
  hit = Physics2D::Raycast({0, 0}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.x, 1.0f, 1e-5);
  hit = Physics2D::Raycast({-4, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &wall);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5);

  // From inside a collider: a hit at the origin, or, when switched off, the next one out.
  hit = Physics2D::Raycast({3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5);
  Physics2D::SetQueriesStartInColliders(false);
  hit = Physics2D::Raycast({3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &far);

  // Triggers are hit unless switched off.
  GameObject& mist = scene.CreateObject("Mist");
  mist.transform().localPosition = {1.5f, 0};
  // The trigger's rim is at x = 1.25, in front of the near box, so it is the first hit as long as
  // triggers count. Its circle does not contain the ray's origin, so the start-in-collider switch
  // left off above plays no part.
  mist.AddComponent<CircleCollider2D>(0.25f).SetTrigger(true);
  EXPECT_EQ(&Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), &mist);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(&Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), &near);
}

TEST(PhysicsDecomposition, PiecesAreSmallConvexAndCoverTheOutline) {
  // A comb: a base with three teeth, 12 points.
  std::vector<Vector2> comb{{0, 0}, {6, 0}, {6, 3}, {5, 3}, {5, 1}, {4, 1},
                                  {4, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  // The same outline in the opposite order, which must still give counter-clockwise pieces.
  std::vector<Vector2> clockwiseComb(comb.rbegin(), comb.rend());
  std::vector<Vector2> star;
  for (int i = 0; i < 20; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 10;
    // Radii of 3 and 1 take turns, which makes every second corner a concave one.
    const float r = i % 2 ? 1.0f : 3.0f;
    star.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  std::vector<Vector2> roundish;
  // Convex already, but with 24 points it must still be split to keep to the limit of 8 points per
  // piece.
  for (int i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 12;
    roundish.push_back({2 * std::cos(angle), 2 * std::sin(angle)});
  }
  for (const std::vector<Vector2>* outline : {&comb, &clockwiseComb, &star, &roundish}) {
    const auto pieces = DecomposeConvex(*outline);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (const auto& piece : pieces) {
      ASSERT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i];
        const Vector2 b = piece[(i + 1) % piece.size()];
        const Vector2 c = piece[(i + 2) % piece.size()];
        // The cross product of two successive edges is positive for a left turn. Being strict, the
        // test also rejects repeated points and points in a straight line.
        EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0.0f) << "convex and counter-clockwise";
      }
      area += SignedDoubleArea(piece) / 2;
    }
    // The pieces must add up to the whole outline, which for the comb is 6 for the base and 8 for
    // the teeth, 14 in all. The absolute value is needed because a clockwise outline has a
    // negative signed area.
    EXPECT_NEAR(area, std::abs(SignedDoubleArea(*outline)) / 2, 1e-3);
  }

  // Slivers are dropped: a needle alone, and a needle sticking out of a square.
  EXPECT_TRUE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {2, 0}, {1, 0.001f}}).empty());
  // These points all lie on one line and one is repeated, so there is no area to make a piece
  // from.
  EXPECT_TRUE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0}, {2, 0}}).empty());
  const auto spiked =
      DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0.5f}, {3, 0.501f}, {1, 0.502f}, {1, 1}, {0, 1}});
  float area = 0;
  for (const auto& piece : spiked) {
    // The spike is at most 0.002 wide, below this limit. Its area is only about 0.002 too, so
    // losing it leaves the square's area of 1 within the tolerance.
    EXPECT_GE(ConvexWidth(piece), 0.005f);
    area += SignedDoubleArea(piece) / 2;
  }
  EXPECT_NEAR(area, 1.0f, 0.01f);
}

TEST(PhysicsShapes, ConcavePolygonsWithManyPointsCollideAndSliversAreDropped) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& comb = scene.CreateObject("Comb");
  PolygonCollider2D& polygon = comb.AddComponent<PolygonCollider2D>();
  polygon.SetPoints(std::vector<Vector2>{{0, 0}, {6, 0}, {6, 3}, {5, 3}, {5, 1}, {4, 1},
                                         {4, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_GE(polygon.pieceCount(), 3);
  std::array<Collider2D*, 2> found{};
  // The gap spans x from 1 to 2 above y = 1, and the probe stays 0.4 clear of the teeth on either
  // side. A hit would mean that the outline had been filled in.
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 2}, 0.1f, LayerMask::All(), found), 0) << "in a gap between teeth";
  EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 2}, 0.1f, LayerMask::All(), found), 1) << "in a tooth";

  // A ball dropped into a gap lands on the gap's floor.
  GameObject& ball = Ball(scene, {4.5f, 5}, 0.4f);
  // A dynamic body with a 16-point round polygon, more than Box2D takes in one shape.
  GameObject& wheel = scene.CreateObject("Wheel");
  wheel.transform().localPosition = {-3, 3};
  wheel.AddComponent<Rigidbody2D>();
  std::vector<Vector2> round;
  for (int i = 0; i < 16; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 8;
    round.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
  }
  wheel.AddComponent<PolygonCollider2D>().SetPoints(round);
  // Reaches from x = -5 to -1, under the wheel but clear of the comb that begins at x = 0.
  Ground(scene, {-3, -0.5f}, {4, 1}, "Floor");
  world.Run(3.0);
  EXPECT_NEAR(At(ball).y, 1.4f, 0.03f);
  EXPECT_NEAR(At(ball).x, 4.5f, 0.05f);
  EXPECT_NEAR(At(wheel).y, 0.5f, 0.05f);

  GameObject& needle = scene.CreateObject("Needle");
  PolygonCollider2D& sliver = needle.AddComponent<PolygonCollider2D>();
  sliver.SetPoints(std::vector<Vector2>{{10, 0}, {12, 0}, {11, 0.001f}});
  // A polygon of slivers has no pieces at all. The query finds nothing there, and the last frame
  // checks that a collider without shapes does not upset a step.
  EXPECT_EQ(sliver.pieceCount(), 0);
  EXPECT_EQ(Physics2D::OverlapCircle({11, 0}, 0.1f, LayerMask::All(), found), 0);
  world.Frame();
}

TEST(PhysicsShapes, ClosedEdgeLoopsAreSolidFromOutsideWhateverTheirWinding) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    TestWorld world;
    Scene& scene = world.engine->scene();
    std::vector<Vector2> square{{-2, -1}, {2, -1}, {2, 0}, {-2, 0}};
    // Reversing the points turns a counter-clockwise loop into a clockwise one with the same
    // sides; the ball must land on the outside of the top either way.
    if (clockwise) std::reverse(square.begin(), square.end());
    GameObject& block = scene.CreateObject("Block");
    EdgeCollider2D& edge = block.AddComponent<EdgeCollider2D>();
    edge.SetPoints(square);
    // Joins the last point to the first. In both orders the joining side is the left one, so the
    // top that the ball lands on is among the given points.
    edge.SetLoop(true);
    GameObject& ball = Ball(scene, {0, 2});
    world.Run(2.0);
    EXPECT_NEAR(At(ball).y, 0.5f, 0.03f);
  }
}

// The bar's centre starts 1 unit from the pin and is 2 long, so its left end lies on the pin.
// While it is held, the centre must stay at distance 1 however it swings.
TEST(PhysicsJoints, HingeHoldsABodyUntilItsConnectedBodyIsCleared) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  // A static pin holds a bar by its left end, as a level's pins hold wooden bars.
  GameObject& pin = scene.CreateObject("Pin");
  pin.transform().localPosition = {0, 3};
  pin.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
  HingeJoint2D& hinge = pin.AddComponent<HingeJoint2D>();
  GameObject& bar = scene.CreateObject("Bar");
  bar.transform().localPosition = {1, 3};
  Rigidbody2D& barBody = bar.AddComponent<Rigidbody2D>();
  bar.AddComponent<BoxCollider2D>(Vector2{2, 0.2f});
  // The joint already exists on the pin and only now gets its second body, so connecting must work
  // after creation as well.
  hinge.SetConnectedBody(&barBody);

  world.Run(2.0);
  EXPECT_NEAR((At(bar) - Vector2{0, 3}).Magnitude(), 1.0f, 0.02f) << "swinging about the pin";
  EXPECT_LT(At(bar).y, 2.9f);
  EXPECT_EQ(At(pin), (Vector2{0, 3}));
  EXPECT_NE(hinge.jointAngle(), 0.0f);

  // Clearing the body lets the bar go. What remains is a hinge between the pin and the world,
  // which changes nothing for a static body.
  hinge.SetConnectedBody(nullptr);
  const float released = At(bar).y;
  world.Run(0.5);
  EXPECT_LT(At(bar).y, released - 1.0f) << "let go, it falls";

  // Without a connected body a hinge pins its own body to the world.
  GameObject& hung = Ball(scene, {5, 5});
  // The anchor is the top of the ball, (5, 5.5) in the world. The centre hangs straight below it,
  // so the ball is in balance and must stay where it is.
  hung.AddComponent<HingeJoint2D>().SetAnchor({0, 0.5f});
  world.Run(1.0);
  EXPECT_NEAR(At(hung).x, 5.0f, 0.02f);
  EXPECT_NEAR(At(hung).y, 5.0f, 0.02f);
}

TEST(PhysicsJoints, DistanceJointsActAsRodsOrRopes) {
  struct Case {
    bool maxDistanceOnly;
    Vector2 start;        // of a ball under a world point at (0, 4)
    float expectedDistance;
  };
  // The rod starts level with its anchor, 2 units away, and swings at that length. The rope starts
  // 0.5 below its anchor with 1.5 allowed, so the ball first falls freely and is then caught at
  // 1.5.
  for (const Case& c : {Case{false, {2, 4}, 2.0f}, Case{true, {0, 3.5f}, 1.5f}}) {
    SCOPED_TRACE(c.maxDistanceOnly ? "rope" : "rod");
    TestWorld world;
    Scene& scene = world.engine->scene();
    GameObject& ball = Ball(scene, c.start);
    DistanceJoint2D& joint = ball.AddComponent<DistanceJoint2D>();
    // Switched off before the anchor is set, so that the chosen world point is used and not one
    // worked out from the ball's position.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor({0, 4});
    joint.SetMaxDistanceOnly(c.maxDistanceOnly);
    // Only the rope is given a length. The rod is left to measure its own, the 2 units between its
    // start and the anchor.
    if (c.maxDistanceOnly) joint.SetDistance(1.5f);
    world.Run(2.0);
    EXPECT_NEAR((At(ball) - Vector2{0, 4}).Magnitude(), c.expectedDistance, 0.03f);
    if (!c.maxDistanceOnly) {
      EXPECT_NEAR(joint.distance(), 2.0f, 1e-4) << "measured when built";
    }
  }
}

TEST(PhysicsLifetime, DeactivatedObjectsLeaveAndReturn) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& ground = Ground(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  GameObject& ball = Ball(scene, {0, 0.6f});
  world.Run(1.0);
  ASSERT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter"}));

  std::array<Collider2D*, 2> found{};
  ball.SetActive(false);
  // No step lies between the deactivation and the query, so the collider has to leave the queries
  // at once. The exit notice is checked after the steps that follow.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.1f, LayerMask::All(), found), 0);
  world.Run(0.5);
  EXPECT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter", "exit"}));
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "an inactive body does not move";

  ball.SetActive(true);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.1f, LayerMask::All(), found), 1);
  world.Run(0.5);
  // Coming back counts as a new contact: the ball is where it was, touching the ground, and the
  // ground still gets a second enter.
  EXPECT_EQ(groundLog.Transitions(), (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST(PhysicsLifetime, HandlersMayDestroyAndChangeObjectsInsideTheirOwnCallbacks) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  // Passes the enter notice to a function chosen by the test. It has to be set before the first
  // contact, since an empty std::function throws when called.
  struct Reactor : Component {
    std::function<void(const Collision2D&)> onEnter;
    void OnCollisionEnter2D(const Collision2D& c) override { onEnter(c); }
  };
  GameObject& ground = Ground(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();

  // Two balls land in the same step. The first destroys itself and the second; neither is sent
  // anything once destroyed, and the ground hears both leave.
  GameObject& first = Ball(scene, {-1, 1}, 0.5f, "First");
  GameObject& second = Ball(scene, {1, 1}, 0.5f, "Second");
  // Both balls start at the same height and so land in the same step, which means the second
  // ball's notice can be waiting when this handler destroys it.
  first.AddComponent<Reactor>().onEnter = [&scene, &first, &second](const Collision2D&) {
    scene.Destroy(first);
    scene.Destroy(second);
  };
  // A third one reshapes itself, switches off a collider and creates a body while handling.
  GameObject& third = Ball(scene, {4, 1}, 0.5f, "Third");
  GameObject& bystander = scene.CreateObject("Bystander");
  bystander.transform().localPosition = {8, 0};
  // This collider has no body and stands apart from the falling balls. It exists to be switched
  // off from another object's handler.
  Collider2D& bystanderCollider = bystander.AddComponent<CircleCollider2D>(0.5f);
  third.AddComponent<Reactor>().onEnter = [&scene, &third, &bystanderCollider](const Collision2D&) {
    third.GetComponent<CircleCollider2D>()->SetRadius(0.25f);
    bystanderCollider.SetEnabled(false);
    // Creates a body and a collider while contacts are being handled. The new ball falls 1.5 units
    // in about 0.55 s, well before the run ends, and must come to rest like any other.
    Ball(scene, {6, 2}, 0.5f, "Spawned");
  };

  world.Run(1.5);
  // Looked up by name, because the references to the two balls must not be used once they are
  // destroyed.
  EXPECT_EQ(scene.Find("First"), nullptr);
  EXPECT_EQ(scene.Find("Second"), nullptr);
  for (const char* name : {"First", "Second"}) {
    // The ground's log mixes the notices about every ball that landed, so each name is picked out
    // to check its own order of enter and exit.
    std::vector<std::string> heard;
    for (const auto& e : groundLog.entries)
      if (e.other == name && e.what != "stay") heard.push_back(e.what);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"})) << name;
  }
  EXPECT_NEAR(At(third).y, 0.25f, 0.02f) << "rests on its new radius";
  std::array<Collider2D*, 2> found{};
  // The probe is inside the bystander's circle and stays 0.2 above the ground, so it would find
  // the bystander if that were still enabled.
  EXPECT_EQ(Physics2D::OverlapCircle({8, 0.3f}, 0.1f, LayerMask::All(), found), 0);
  GameObject* spawned = scene.Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(At(*spawned).y, 0.5f, 0.02f);
}

TEST(PhysicsLifetime, ADestroyedObjectIsNotSentPendingNotices) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& ground = Ground(scene);
  ContactLog& groundLog = ground.AddComponent<ContactLog>();
  // Kept outside the victim, because a log in one of its own components would go away with it.
  std::vector<ContactLog::Entry> heardByVictim;
  struct Witness : Component {
    explicit Witness(std::vector<ContactLog::Entry>& out) : heard(out) {}
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c); }
    void Note(const char* what, const Collision2D& c) {
      heard.push_back({what, c.gameObject->name, c.gameObject->tag, c, gameObject().isDestroyed()});
    }
    std::vector<ContactLog::Entry>& heard;
  };
  // The killer lands in the same step as the victim and destroys it while handling its enter;
  // in one long frame the victim stays in the scene for the steps after the landing.
  GameObject& killer = Ball(scene, {-1, 0.7f}, 0.5f, "Killer");
  GameObject& victim = Ball(scene, {1, 0.7f}, 0.5f, "Victim");
  victim.AddComponent<Witness>(heardByVictim);
  struct Kill : Component {
    GameObject* target = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override { gameObject().scene().Destroy(*target); }
  };
  // The target is set before the world runs; the handler dereferences it without a check.
  killer.AddComponent<Kill>().target = &victim;
  // One frame made of many steps: the victim is marked as destroyed in the middle of it, and later
  // steps still run before the frame ends. The assertion below confirms that the landing fell
  // within it.
  world.Frame(FrameTime::kMaximumDeltaTime);
  ASSERT_EQ(scene.Find("Victim"), nullptr) << "the killer has landed";
  for (const auto& e : heardByVictim) EXPECT_FALSE(e.receivedWhileDestroyed) << e.what;

  // An exit left pending by a deactivation goes out when its object is destroyed.
  GameObject& leaver = Ball(scene, {4, 0.5f}, 0.5f, "Leaver");
  world.Run(0.5);
  leaver.SetActive(false);
  // Follows the deactivation with no step between, so the exit has not been sent yet. The ground
  // must hear it once, neither lost nor repeated.
  scene.Destroy(leaver);
  world.Frame();
  std::vector<std::string> heard;
  for (const auto& e : groundLog.entries)
    if (e.other == "Leaver" && e.what != "stay") heard.push_back(e.what);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
  // Further steps after the removal would come upon any contact that still referred to the
  // destroyed ball.
  world.Run(0.2);
}

// The step reads only what changed since it last looked: every change made by code to a
// resting scene must still reach the shapes before the next step.
TEST(PhysicsSync, ChangesToASleepingSceneReachItsShapesBeforeTheNextStep) {
  // Plain pointers to objects owned by the scene of the current case; they are filled in anew for
  // each world.
  struct Scenery {
    GameObject* crate;   // a body resting on the ground, its box on its own object
    GameObject* handle;  // a collider-only child of the crate
    GameObject* stand;   // a bodiless parent of a static post and of a resting ball
    GameObject* post;
    GameObject* ball;
    GameObject* cart;  // another resting body, far to the right
  };
  // The change is made while the scene sleeps, one step follows, and check then compares the
  // shapes with the new transforms.
  struct Case {
    const char* name;
    std::function<void(Scenery&)> change;
    std::function<void(Scenery&)> check;
  };
  // The collider's box in world axes, which shows where the shape really is, whatever the
  // transform says. The object must have a collider of its own.
  const auto bounds = [](GameObject* object) { return object->GetComponent<Collider2D>()->bounds(); };
  const std::vector<Case> cases = {
      {"scaling a sleeping body's object resizes its box",
       [](Scenery& s) { s.crate->transform().localScale = {2, 2}; },
       [&](Scenery& s) { EXPECT_NEAR(bounds(s.crate).size.x, 2.0f, 0.05f); }},
      {"moving a sleeping body by code moves its box",
       [](Scenery& s) { s.crate->transform().localPosition.x += 3; },
       [&](Scenery& s) {
         // The crate slept at x = 0, so it is now at 3, and the handle at 3 + 0.8.
         EXPECT_NEAR(Body(*s.crate).position().x, 3.0f, 1e-4f);
         EXPECT_NEAR(bounds(s.crate).center.x, 3.0f, 1e-3f);
         EXPECT_NEAR(bounds(s.handle).center.x, 3.8f, 1e-3f) << "its child's collider rides along";
       }},
      {"turning a sleeping body by code turns its box",
       [](Scenery& s) { s.crate->transform().localRotation = 45; },
       [&](Scenery& s) { EXPECT_NEAR(bounds(s.crate).size.x, std::sqrt(2.0f), 0.05f); }},
      {"moving a collider-only child moves its shape on the body",
       [](Scenery& s) { s.handle->transform().localPosition = {-0.8f, 0}; },
       [&](Scenery& s) { EXPECT_NEAR(bounds(s.handle).center.x, -0.8f, 1e-3f); }},
      {"moving a bodiless parent moves its static child and its sleeping body",
       [](Scenery& s) { s.stand->transform().localPosition.x += 2; },
       [&](Scenery& s) {
         // The post stood at -4 - 2 = -6 and the ball at -4; moving the stand by 2 brings them to
         // -4 and -2.
         EXPECT_NEAR(bounds(s.post).center.x, -4.0f, 1e-3f);
         EXPECT_NEAR(Body(*s.ball).position().x, -2.0f, 1e-3f);
       }},
      {"a collider moved under another body follows that body",
       [](Scenery& s) { s.handle->SetParent(s.cart); },
       [&](Scenery& s) {
         // The handle stays at x = 0.8 when it changes parents. Moving the cart by 1 then carries
         // it to 1.8, which shows that it follows the new body and not the crate.
         EXPECT_EQ(s.handle->GetComponent<Collider2D>()->attachedRigidbody(), &Body(*s.cart));
         Body(*s.cart).transform().localPosition.x += 1;
         Physics2D::OverlapCircleAll({0, 0}, 0.01f);  // a query brings the shapes in line too
         EXPECT_NEAR(bounds(s.handle).center.x, 1.8f, 1e-3f) << "kept where it was, then carried by the cart";
       }},
      {"a sleeping body put on an ignored layer drops through the ground",
       [](Scenery& s) { s.crate->SetLayer(8); },
       [&](Scenery& s) {
         // The layer change is not relied on to wake the crate. It then gets 30 steps, 0.6 s, to
         // sink, run on the current engine because the check has no access to the world.
         Body(*s.crate).WakeUp();
         for (int i = 0; i < 30; ++i) Engine::Current().physics().Step(kStepF);
         EXPECT_LT(Body(*s.crate).position().y, -0.5f);
       }},
      {"a collider switched off, moved and switched on again is built where it is now",
       [](Scenery& s) {
         s.post->GetComponent<Collider2D>()->SetEnabled(false);
         s.post->transform().localPosition.y += 2;
         // A step while the collider is off, so the simulation really drops the shape. Switching
         // it on must then build a new one at 0.5 + 2 = 2.5 and not bring back the old place.
         Engine::Current().physics().Step(kStepF);
         s.post->GetComponent<Collider2D>()->SetEnabled(true);
       },
       [&](Scenery& s) { EXPECT_NEAR(bounds(s.post).center.y, 2.5f, 1e-3f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    Scene& scene = world.engine->scene();
    // Set in each new world for the layer case; in the others the objects stay off layer 8.
    Physics2D::IgnoreLayerCollision(8, 0);
    Ground(scene);
    Scenery s{};
    s.crate = &scene.CreateObject("Crate");
    s.crate->transform().localPosition = {0, 0.5f};
    s.crate->AddComponent<Rigidbody2D>();
    s.crate->AddComponent<BoxCollider2D>();
    s.handle = &scene.CreateObject("Handle", s.crate);
    // The circle covers x from 0.7 to 0.9, outside the crate's half width of 0.5, so its bounds
    // can be told from those of the box.
    s.handle->transform().localPosition = {0.8f, 0};
    s.handle->AddComponent<CircleCollider2D>(0.1f);
    s.stand = &scene.CreateObject("Stand");
    s.stand->transform().localPosition = {-4, 0};
    s.post = &scene.CreateObject("Post", s.stand);
    s.post->transform().localPosition = {-2, 0.5f};
    s.post->AddComponent<BoxCollider2D>();
    s.ball = &Ball(scene, {0, 0.5f});
    // The ball keeps its local position under the stand, which puts it at (-4, 0.5) in the world,
    // already at rest height.
    s.ball->SetParent(s.stand, false);
    s.cart = &scene.CreateObject("Cart");
    s.cart->transform().localPosition = {6, 0.5f};
    s.cart->AddComponent<Rigidbody2D>();
    s.cart->AddComponent<BoxCollider2D>();
    world.Run(3.0);
    // The cases are about sleeping bodies, so a body still awake would make them meaningless; the
    // test stops here instead.
    ASSERT_TRUE(Body(*s.crate).IsSleeping());
    ASSERT_TRUE(Body(*s.ball).IsSleeping());
    ASSERT_NEAR(Body(*s.crate).position().x, 0.0f, 1e-4f);

    c.change(s);
    // A single step, called directly instead of through a frame, so the change has to reach the
    // shapes within this one call.
    Engine::Current().physics().Step(kStepF);
    c.check(s);
  }
}
