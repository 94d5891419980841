/*
 * Flies the player's rocket through small scenes and checks the course of a shot: touch, launch,
 * steering, contact or the edge of the view, explosion, return to the launcher and, with no shots
 * left, the loss. The fixture supplies player, joystick, shot counter and a record of game calls
 * that tests count by name; helpers here fire, wait for the flight's end or explode the rocket at
 * a chosen point. An explosion searches its surroundings one frame late, so tests run another
 * frame before they judge its victims or a failed shot.
 */
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "RocketFixture.h"
#include "objects/GasTank.h"
#include "objects/TNT.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Time.h"
#include "player/ChangeDrill.h"
#include "player/StampController_Qelm.h"

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

class BulletControllerTest : public RocketFixture {
 public:
  // Presses toward `angle` and runs until the rocket has left the launcher.
  void Fire(float angle) {
    input->Press(angle);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(RunUntil([this] { return rocket->IsMoving(); }, 1.0)) << "the rocket did not launch";
  }
  // Runs until the flight ends; the rocket's last position in flight.
  Vector2 FlyToTheEnd(double seconds = 2.0) {
    Vector2 last = RocketPosition();
    EXPECT_TRUE(RunUntil(
        [&] {
          // Kept only while moving: once the flight ends the rocket goes back into the launcher,
          // and its position no longer tells where it stopped.
          if (rocket->IsMoving()) last = RocketPosition();
          return !rocket->IsMoving();
        },
        seconds))
        << "the flight did not end";
    return last;
  }
  // Explodes with the nose at `point`; the area search runs on the next frame.
  void ExplodeAt(Vector2 point) {
    // The transform places the rocket's own origin, so the nose's distance from it is taken off to
    // bring the nose to `point`.
    const Vector2 noseOffset = rocket->ExplosionTrans->position() - RocketPosition();
    rocket->transform().SetPosition(point - noseOffset);
    rocket->DoExplore(true);
  }
  double Now() const { return world->engine->time().time; }
  std::filesystem::path LogFile() const { return world->folder.path() / "log.txt"; }
};

TEST_F(BulletControllerTest, ATouchLaunchesOneShotThatTurnsTowardTheFinger) {
  Fire(90);
  EXPECT_EQ(shots->CurrentNumberOfButtlet, 2);
  EXPECT_EQ(rocket->gameObject().parent(), nullptr) << "off the launcher";
  EXPECT_EQ(Count("sound.Play_RocketStart"), 1);
  EXPECT_EQ(player->anim->CurrentAnimation(), "Attack");
  // Read before another frame can turn the rocket further: a quarter of the 90 degrees from rest
  // (0) to the finger is 22.5.
  const Vector2 first = RocketFacing();
  EXPECT_NEAR(std::atan2(first.y, first.x) * kDegrees, 22.5f, 0.1f) << "a quarter of the way from the launcher's rest";

  world->Run(0.3);
  EXPECT_TRUE(rocket->IsMoving());
  EXPECT_TRUE(rocket->IsTakingControl());
  EXPECT_GT(RocketFacing().y, 0.99f) << "turned to straight up";
  EXPECT_GT(RocketPosition().y, 2.5f);
  EXPECT_EQ(shots->CurrentNumberOfButtlet, 2) << "holding the finger fires nothing more";
}

TEST_F(BulletControllerTest, SmallDeflectionsNeitherSteerNorStopTheRocket) {
  StartLevelAt({-4.5f, 0});
  Fire(0);
  world->Run(0.1);
  // Within the dead band the joystick reads as centred: 0.12² and 0.14² are below 0.02.
  for (const auto& [angle, magnitude] : {std::pair{90.0f, 0.12f}, std::pair{200.0f, 0.14f}}) {
    SCOPED_TRACE(angle);
    ASSERT_TRUE(input->Press(angle, magnitude));
    // Proves that the joystick did receive the small deflection, so the straight flight is not
    // just a lack of input.
    ASSERT_GT(joystick->DirectionSqrMagnitude(), 0.0f);
    const Vector2 before = RocketPosition();
    world->Run(0.1);
    EXPECT_TRUE(rocket->IsMoving());
    EXPECT_NEAR(RocketFacing().x, 1.0f, 1e-4f);
    EXPECT_NEAR(RocketPosition().x - before.x, rocket->moveSpeed * 0.1f, 0.35f) << "flies on at full speed";
  }
  input->Press(90, 1.0f);
  world->Run(0.1);
  EXPECT_GT(RocketFacing().y, 0.5f) << "a full deflection does steer";
}

// A finger exactly behind the rocket, given as the joystick gives it (with float noise in the
// angle), turns it over the player's head whichever way the player faces.
class BulletControllerBackwardTest : public BulletControllerTest, public ::testing::WithParamInterface<bool> {};

// At 180 degrees both ways round are equally short, and float noise in the angle would choose
// between them. One frame is enough to see the choice; the wrong one leads down toward the floor.
TEST_P(BulletControllerBackwardTest, AnOppositeFingerLoopsOverTheHead) {
  const bool faceLeft = GetParam();
  StartLevelAt({0, 0}, faceLeft);
  world->Run(0.6);
  Fire(faceLeft ? 180 : 0);
  world->Run(0.1);
  const float height = RocketPosition().y;
  input->Press(faceLeft ? 0 : 180);
  world->Frame();
  EXPECT_GT(RocketFacing().y, 0.1f) << "the first turn goes up";
  world->Run(0.15);
  EXPECT_TRUE(rocket->IsMoving()) << "not into the floor";
  EXPECT_GT(RocketPosition().y, height + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Facing, BulletControllerBackwardTest, ::testing::Bool(),
                         [](const auto& facing) { return facing.param ? "FacingLeft" : "FacingRight"; });

TEST_F(BulletControllerTest, ASecondTouchDuringTheFlightSteersButLaunchesNothing) {
  StartLevelAt({-4.5f, 0});
  Fire(0);
  input->Release();
  world->Run(0.1);
  EXPECT_NEAR(RocketFacing().x, 1.0f, 1e-4f) << "straight on without a finger";

  input->Press(90);
  world->Run(0.25);
  EXPECT_TRUE(rocket->IsMoving());
  EXPECT_GT(RocketFacing().y, 0.95f);
  EXPECT_EQ(shots->CurrentNumberOfButtlet, 2);
  EXPECT_EQ(Count("sound.Play_RocketStart"), 1);
}

TEST_F(BulletControllerTest, LeavingThePlayAreaEndsTheFlightInAnExplosion) {
  Fire(90);
  float highest = 0;
  // The result is not used, as the ASSERT after it checks the same. The height is the collider's
  // centre, noted only while the rocket still moves.
  RunUntil([&] {
    if (rocket->IsMoving()) highest = std::max(highest, rocket->gameObject().GetComponent<Collider2D>()->bounds().center.y);
    return !rocket->IsMoving();
  });
  ASSERT_FALSE(rocket->IsMoving());
  // The distance flown in one physics step. The last height must lie within one such step below
  // the edge at 10, half of the 20-unit view.
  const float step = rocket->moveSpeed * static_cast<float>(Time::fixedDeltaTime());
  EXPECT_LE(highest, 10.0f) << "stopped before the top edge of the 20-unit view, not a step beyond";
  EXPECT_GT(highest, 10.0f - step);
  EXPECT_EQ(Count("sound.Play_Explore"), 1);
  EXPECT_EQ(&rocket->gameObject().parent()->transform(), player->BulletDad()) << "back in the launcher";
  world->Frame();
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 1) << "the explosion reached nothing";
}

TEST_F(BulletControllerTest, AFingerHeldThroughTheReturnFiresAgainOnlyAfterALift) {
  Fire(90);
  FlyToTheEnd();
  world->Run(1.0);  // ready again after 0.5 s, finger still down
  EXPECT_FALSE(rocket->IsSettingUp());
  EXPECT_FALSE(rocket->IsMoving());
  // Neither flying nor being set up, yet not free: the finger that is still down holds the next
  // shot back.
  EXPECT_FALSE(rocket->IsFree());
  EXPECT_EQ(shots->CurrentNumberOfButtlet, 2);

  input->Release();
  world->Run(0.05);
  EXPECT_TRUE(rocket->IsFree());
  Fire(90);
  EXPECT_EQ(shots->CurrentNumberOfButtlet, 1);
}

TEST_F(BulletControllerTest, HittingAnEnemyKillsItWithTheRocketsTagAndPushesIt) {
  LogCapture log(LogFile());
  Enemy& enemy = SpawnEnemy("Target", {3, 0});
  world->Run(0.6);
  Fire(0);
  input->Release();
  ASSERT_TRUE(RunUntil([&] { return !enemy.bIsAlive; }, 1.0));
  EXPECT_FALSE(rocket->IsMoving()) << "the contact ends the flight";
  EXPECT_TRUE(log.Has("Target was killed by Bullet"));
  // `dirTemp` still holds the direction of the hit. The velocity is compared at once, before later
  // steps can change it through gravity and collisions.
  const Vector2 expected = rocket->dirTemp * rocket->force;
  EXPECT_GT(rocket->dirTemp.x, 0) << "from the rocket toward the enemy";
  EXPECT_NEAR(enemy.rgbd->velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(enemy.rgbd->velocity().y, expected.y, 1e-3f);
  world->Frame();
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 0) << "the dead enemy is out of the explosion's search, yet was hit";
}

TEST_F(BulletControllerTest, ARockHitDirectlyTakesFiftyTimesTheForceFactor) {
  // The first pair is the centre and the second the full size: the rock fills x 2.8 to 3.2 and y
  // 0.5 to 0.9.
  GameObject& rock = StaticBox("Rock", ObjectTag::Rock, Layers::kRock, {3, 0.7f}, {0.4f, 0.4f});
  Rigidbody2D& body = rock.AddComponent<Rigidbody2D>();
  body.SetIsKinematic(true);  // hangs in the air until hit
  world->Frame();
  Fire(0);
  input->Release();
  // Single physics steps, so that the push is measured after exactly one.
  for (int i = 0; i < 100 && rocket->IsMoving(); ++i) world->Frame(Time::fixedDeltaTime());
  ASSERT_FALSE(rocket->IsMoving());
  EXPECT_FALSE(body.isKinematic());
  EXPECT_EQ(body.velocity(), Vector2{}) << "the force acts in the next step";
  world->Frame(Time::fixedDeltaTime());

  const float dt = static_cast<float>(Time::fixedDeltaTime());
  // The velocity gained in one step is force x time / mass, with the factor 50 on the rocket's
  // force. Gravity then takes 9.81 x dt off the vertical part, since the hit made the body
  // dynamic.
  const Vector2 pushed = rocket->dirTemp * (rocket->force * 50 * dt / body.mass());
  EXPECT_NEAR(body.velocity().x, pushed.x, 0.01f);
  EXPECT_NEAR(body.velocity().y, pushed.y - 9.81f * dt, 0.01f);
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 1) << "a rock hit is a failed shot";
}

TEST_F(BulletControllerTest, ADrillingRocketBoresThroughGroundAndExplodesOnUnbreakable) {
  StartLevelAt({-4.5f, 0});
  GameObject& block = scene().CreateObject("Block");
  block.tag = ObjectTag::Ground;
  block.SetLayer(Layers::kGround);
  // A block 1 wide and 2 high across the path, between the start at x -4.5 and the wall's face at
  // 3.5.
  auto& ground = block.AddComponent<DestructibleSprite>(
      std::vector<std::vector<Vector2>>{{{-2, 0}, {-1, 0}, {-1, 2}, {-2, 2}}}, false);
  StaticBox("Wall", ObjectTag::Unbreakable, Layers::kUnbreakable, {3.6f, 1}, {0.2f, 2});
  rocket->TurnOnDrill();
  world->Frame();

  Fire(0);
  input->Release();
  const Vector2 last = FlyToTheEnd();
  EXPECT_GT(last.x, -1.0f) << "through the ground";
  EXPECT_LT(last.x, 3.5f) << "stopped at the wall";
  EXPECT_EQ(Count("sound.Play_Explore"), 1);
  EXPECT_FALSE(rocket->IsDrill()) << "drill mode ends with the flight";
  // The tunnel is centred on the flight height and reaches 0.3 to each side, so a point 0.45 above
  // must still be solid.
  const float height = last.y;
  EXPECT_FALSE(ground.shape().Contains({-1.5f, height})) << "a tunnel along the path";
  EXPECT_TRUE(ground.shape().Contains({-1.5f, height + 0.45f})) << "0.6 wide";
}

TEST_F(BulletControllerTest, BeforeSteeringBeginsTheRocketPassesThroughThePlayer) {
  StartLevelAt({-4.5f, 0});
  // Were the shield still up, the player's survival would prove nothing about the rocket.
  world->Run(0.5);  // past the player's shield
  Fire(0);
  input->Release();  // a tap: the rocket is never steered
  player->transform().SetPosition({RocketPosition().x + 1.2f, 0});
  world->Run(0.3);
  EXPECT_TRUE(player->bIsAlive);
  EXPECT_TRUE(rocket->IsMoving());
  EXPECT_GT(RocketPosition().x, player->transform().position().x + 0.5f) << "passed through";
}

TEST_F(BulletControllerTest, OnceSteeringTheRocketCanHitItsOwnPlayer) {
  world->Run(0.5);
  Fire(90);
  world->Run(0.3);
  // Then the finger steers the rocket back down at the player's chest.
  ASSERT_TRUE(RunUntil(
      [&] {
        const Vector2 toPlayer = player->transform().position() + Vector2{0, 0.5f} - RocketPosition();
        // Aims afresh at each check, as the rocket's movement keeps changing the direction to the
        // chest, 0.5 above the feet.
        input->Press(std::atan2(toPlayer.y, toPlayer.x) * kDegrees);
        return !player->bIsAlive;
      },
      3.0));
  EXPECT_FALSE(rocket->IsMoving());
  EXPECT_TRUE(controller().isCalledLose);
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 1);
}

TEST_F(BulletControllerTest, ATeleportedDrillLeavesNoTunnelAcrossTheJump) {
  StartLevelAt({-4.5f, 0});
  GameObject& block = scene().CreateObject("Block");
  block.tag = ObjectTag::Ground;
  block.SetLayer(Layers::kGround);
  auto& ground = block.AddComponent<DestructibleSprite>(
      std::vector<std::vector<Vector2>>{{{-3, 1}, {3, 1}, {3, 3}, {-3, 3}}}, false);
  rocket->TurnOnDrill();
  world->Frame();
  Fire(0);  // below the block
  input->Release();
  world->Frame();
  // The jump ends inside the block. A cut begun at the launch point would slant up through its
  // lower part, where (-1, 1.45) lies; the right one runs level at height 2 and, being 0.6 wide,
  // spans 1.7 to 2.3.
  rocket->Tele({-2, 2});
  world->Run(0.3);  // the next tunnel cut, 0.25 s after the launch
  EXPECT_FALSE(ground.shape().Contains({0, 2})) << "tunnel from where it came out";
  EXPECT_TRUE(ground.shape().Contains({-1, 1.45f})) << "nothing cut on the line from the launcher";
}

TEST_F(BulletControllerTest, ASecondRocketRemovesItself) {
  GameObject& extra = scene().CreateObject("Rocket 2");
  // The component gives way as soon as it is added, because another rocket already holds
  // `Instance`.
  extra.AddComponent<BulletController>();
  EXPECT_TRUE(extra.isDestroyed());
  // Gives the removal a frame to take effect: the second rocket's going must not clear the links
  // to the first.
  world->Frame();
  EXPECT_EQ(BulletController::Instance, rocket);
  EXPECT_EQ(GameLinks::Get().rocket, rocket);
}

TEST_F(BulletControllerTest, TheDeveloperToggleSwitchesDrillModeAndItsCollider) {
  ChangeDrill& toggle = scene().CreateObject("DrillToggle").AddComponent<ChangeDrill>();
  // Fetched once and read after both clicks: the same collider is resized and shifted, not
  // exchanged.
  const auto* circle = rocket->gameObject().GetComponent<CircleCollider2D>();
  toggle.OnClick();
  EXPECT_TRUE(rocket->IsDrill());
  EXPECT_EQ(toggle.text, "Drill: On");
  EXPECT_FLOAT_EQ(circle->radius(), BulletController::kDrillRadius);
  EXPECT_EQ(circle->offset(), BulletController::kDrillOffset);
  toggle.OnClick();
  EXPECT_FALSE(rocket->IsDrill());
  EXPECT_EQ(toggle.text, "Drill: Off");
  EXPECT_FLOAT_EQ(circle->radius(), BulletController::kNormalRadius);
  EXPECT_EQ(circle->offset(), BulletController::kNormalOffset);
}

// The out-of-shots loss, after the last rocket settles: 1.5 s, or 2.5 s on slow-ending levels.
class BulletControllerOutOfShotsTest : public BulletControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BulletControllerOutOfShotsTest, TheLossComesAFixedTimeAfterTheLastRocketSettles) {
  const bool longEnding = GetParam();
  controller().isWaitEndLevelLongTime = longEnding;
  // With a single shot, the next flight uses up the last one and its end starts the wait.
  shots->SetupStart(1);
  Fire(90);
  input->Release();
  FlyToTheEnd();
  const double settled = Now();
  const double wait = longEnding ? 2.5 : 1.5;
  // Closes in from both sides: for a wait of 1.5 s there is no loss yet at 1.4 s, and it must come
  // by about 1.7 s.
  world->Run(wait - 0.1);
  EXPECT_FALSE(controller().isCalledLose);
  ASSERT_TRUE(RunUntil([&] { return controller().isCalledLose; }, 0.3));
  EXPECT_NEAR(Now() - settled, wait, 0.05);
  EXPECT_EQ(Count("OpenLosePanel"), 1);
}

INSTANTIATE_TEST_SUITE_P(BulletControllerEnding, BulletControllerOutOfShotsTest, ::testing::Bool());

TEST_F(BulletControllerTest, APauseHoldsTheOutOfShotsWait) {
  shots->SetupStart(1);
  Fire(90);
  input->Release();
  FlyToTheEnd();
  world->Run(1.0);
  controller().PauseGame();
  // Longer than the 0.5 s left of the wait, so a timer that ran on through the pause would already
  // have brought the loss.
  world->Run(2.0);
  controller().ContinueGame();
  EXPECT_FALSE(controller().isCalledLose);
  const double resumed = Now();
  ASSERT_TRUE(RunUntil([&] { return controller().isCalledLose; }, 1.0));
  EXPECT_NEAR(Now() - resumed, 0.5, 0.05) << "the rest of the 1.5 s";
}

// The explosion's area half, one frame after the blast.
class BulletControllerExplosionTest : public BulletControllerTest {};

TEST_F(BulletControllerExplosionTest, AWallBetweenTheBlastAndAnEnemyProtectsIt) {
  LogCapture log(LogFile());
  // Fills x 1.9 to 2.3 and is 2 units high, with the enemy placed behind it at 2.6.
  StaticBox("Wall", ObjectTag::Ground, Layers::kGround, {2.1f, 1}, {0.4f, 2});
  Enemy& enemy = SpawnEnemy("Behind", {2.6f, 0});
  world->Run(0.6);
  Fire(0);
  input->Release();
  FlyToTheEnd();
  world->Frame();
  // The enemy is within the blast's reach, so what saves it is the wall in between, not distance.
  EXPECT_TRUE(log.Has("Found enemy: 1"));
  EXPECT_TRUE(log.Has("block enemy :  Wall"));
  EXPECT_TRUE(enemy.bIsAlive);
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 1);
}

TEST_F(BulletControllerExplosionTest, ABlastBetweenTwoEnemiesHurtsBoth) {
  LogCapture log(LogFile());
  StartLevelAt({-4.5f, 0});
  Enemy& left = SpawnEnemy("Left", {-0.45f, 0});
  Enemy& right = SpawnEnemy("Right", {0.45f, 0});
  world->Run(0.6);
  // Above the corpses that the first death switches on (0.3 high), which would block the second ray.
  ExplodeAt({0, 0.6f});
  EXPECT_TRUE(left.bIsAlive) << "the area acts on the next frame";
  world->Frame();
  EXPECT_TRUE(log.Has("Found enemy: 2"));
  EXPECT_FALSE(left.bIsAlive);
  EXPECT_FALSE(right.bIsAlive);
  EXPECT_LT(left.rgbd->velocity().x, 0) << "pushed away from the blast";
  EXPECT_GT(right.rgbd->velocity().x, 0);
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 0);
}

TEST_F(BulletControllerExplosionTest, ABlastSetsOffTheCrateAndTheGasTankItSees) {
  StartLevelAt({-4.5f, 0});
  TNT& crate = Spawn<TNT>("Crate", {0.45f, 0.3f});
  GasTank& tank = Spawn<GasTank>("Tank", {-0.45f, 0.4f});
  world->Run(0.3);
  ExplodeAt({0, 0.6f});
  world->Frame();
  EXPECT_TRUE(crate.didExplore);
  EXPECT_TRUE(tank.didExplore);
  EXPECT_EQ(Count("effects.TurnOnExploreBomb"), 2);
}

TEST_F(BulletControllerExplosionTest, ReachingThePlayerFirstEndsTheList) {
  Enemy& enemy = SpawnEnemy("Neighbour", {0.9f, 0});
  world->Run(0.6);  // past the player's shield
  // The search lists the collider added last first: make that the player's.
  Collider2D& body = *player->gameObject().GetComponent<Collider2D>();
  body.SetEnabled(false);
  body.SetEnabled(true);
  // Half the enemy's x of 0.9, so that the blast reaches both bodies.
  const Vector2 point{0.45f, 0.3f};
  std::array<Collider2D*, 10> found{};
  // Runs the area search beforehand to pin down the order of its list: with the enemy listed
  // first, the test could not show that the player ends it.
  const int count = Physics2D::OverlapCircle(point, BulletController::kNormalRadius * 0.5f, rocket->EnemyLayer, found);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(&found[0]->gameObject(), &player->gameObject()) << "this scene must list the player first";

  ExplodeAt(point);
  world->Frame();
  EXPECT_FALSE(player->bIsAlive);
  EXPECT_TRUE(enemy.bIsAlive) << "the list ended at the player";
  EXPECT_TRUE(controller().isCalledLose);
  EXPECT_EQ(Count("level.OnPlayerShotFailed"), 1) << "no enemy was hit";
}

// Blasts anywhere between two enemies near the player: the corpses are thrown a body height or
// two, never across the level into the player.
class BulletControllerBlastSweepTest : public BulletControllerTest,
                                       public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(BulletControllerBlastSweepTest, CorpsesFlyAShortWayAndSpareThePlayer) {
  StartLevelAt({-3.5f, 0});
  Enemy& left = SpawnEnemy("Left", {-0.6f, 0});
  Enemy& right = SpawnEnemy("Right", {0.6f, 0});
  world->Run(0.6);
  const auto [x, y] = GetParam();
  ExplodeAt({x, y});
  float highest = 0;
  for (double t = 0; t < 3.0; t += TestWorld::kFrame) {
    world->Frame();
    // Noted frame by frame, as a corpse may have come down again by the end.
    for (const Enemy* enemy : {&left, &right}) highest = std::max(highest, enemy->transform().position().y);
  }
  // Holds when at least one has died; which of them may depend on the point.
  EXPECT_FALSE(left.bIsAlive && right.bIsAlive) << "the blast kills";
  EXPECT_TRUE(player->bIsAlive);
  EXPECT_FALSE(controller().isCalledLose);
  EXPECT_LT(highest, 2.0f) << "feet at most two body heights up";
}

INSTANTIATE_TEST_SUITE_P(BlastPoints, BulletControllerBlastSweepTest,
                         ::testing::Values(std::pair{-0.4f, 0.6f}, std::pair{-0.2f, 0.3f}, std::pair{0.0f, 0.6f},
                                           std::pair{0.0f, 0.9f}, std::pair{0.2f, 0.3f}, std::pair{0.4f, 0.6f}));

// Terrain cuts along a segment.
class BulletControllerCutTest : public BulletControllerTest {
 public:
  DestructibleSprite& Slab() {
    GameObject& slab = scene().CreateObject("Slab");
    slab.tag = ObjectTag::Ground;
    slab.SetLayer(Layers::kGround);
    // 8 wide and 4 high, so the full area is 32, from which the cuts are taken off.
    return slab.AddComponent<DestructibleSprite>(
        std::vector<std::vector<Vector2>>{{{-4, -6}, {4, -6}, {4, -2}, {-4, -2}}}, false);
  }
};

TEST_F(BulletControllerCutTest, ADrillCutIsSixTenthsWideAndAsLongAsItsPath) {
  DestructibleSprite& slab = Slab();
  // The path is 3 long and the cut 0.6 wide, which takes 1.8 off the 32. The cut ends with the
  // path at x 1.5 and reaches 0.3 to each side, hence the probes just inside and just outside both
  // borders.
  rocket->StampDrill({-1.5f, -4}, {1.5f, -4});
  // Angles are counted from straight up, with turns to the right negative.
  EXPECT_FLOAT_EQ(rocket->lastAngle, -90.0f) << "a path to the right";
  EXPECT_NEAR(slab.Area(), 32 - 0.6f * 3, 1e-3f);
  EXPECT_FALSE(slab.shape().Contains({1.45f, -4}));
  EXPECT_TRUE(slab.shape().Contains({1.55f, -4}));
  EXPECT_FALSE(slab.shape().Contains({0, -4.25f}));
  EXPECT_TRUE(slab.shape().Contains({0, -4.35f}));

  // A cut at one point keeps the last turn: 0.6 across, Size.y (1) along the old path.
  rocket->StampDrill({0, -3}, {0, -3});
  EXPECT_FLOAT_EQ(rocket->lastAngle, -90.0f);
  EXPECT_FALSE(slab.shape().Contains({0.45f, -3}));
  EXPECT_TRUE(slab.shape().Contains({0, -3.35f}));
}

TEST_F(BulletControllerCutTest, TheStandAloneCutterStretchesItsStampButNotTheExplosivesOne) {
  DestructibleSprite& slab = Slab();
  StampController_Qelm& cutter = scene().CreateObject("Cutter").AddComponent<StampController_Qelm>();
  cutter.StampTex = StampKind::Box;
  cutter.Stamp({-3, -3}, {-3, -5});  // 1 wide, 2 long, pointing down
  // Straight down is half a turn either way, so the sign is left open.
  EXPECT_FLOAT_EQ(std::abs(cutter.lastAngle), 180.0f);
  EXPECT_NEAR(slab.Area(), 32 - 2, 1e-3f);
  // Centred between the two points at (2, -4), the square covers x 1.6 to 2.4, clear of the first
  // cut at -3.5 to -2.5, so the areas simply add up: 2 + 0.64.
  cutter.StampTNT({1, -4}, {3, -4}, 0.8f);
  EXPECT_NEAR(slab.Area(), 32 - 2 - 0.64f, 1e-3f) << "0.8 square whatever the segment";
  EXPECT_FALSE(slab.shape().Contains({2, -4}));
  EXPECT_TRUE(slab.shape().Contains({2.5f, -4}));
}

TEST_F(BulletControllerCutTest, AnExplosionOnTheGroundLeavesACrater) {
  DestructibleSprite& slab = Slab();
  const float before = slab.Area();
  // The nose sits on the slab's top edge, so only the lower half of the circle meets ground:
  // radius 0.5 gives pi x 0.25 / 2, about 0.39. The crater is there at once, without another
  // frame.
  ExplodeAt({0, -2});
  EXPECT_NEAR(before - slab.Area(), std::numbers::pi_v<float> * 0.25f / 2, 0.01f) << "half of a unit circle";
}

}  // namespace
