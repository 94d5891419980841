#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RocketFixture.h"
#include "player/Facing.h"

namespace {

class PlayerControllerTest : public RocketFixture {
 public:
  static constexpr float kHeadTop = 0.95f;

  std::string Slot(std::string_view slot) { return player->anim->FindSlot(slot).attachmentName(); }
  std::string Animation() const { return player->anim->CurrentAnimation(); }
};

// A box of each tag dropped onto the player's head, once the shield has run out.
struct ContactCase {
  ObjectTag tag;
  float drop;  // gap between the box and the head, units: v² ≈ 2 × 9.81 × drop
  bool lethal;
};

void PrintTo(const ContactCase& c, std::ostream* out) {
  *out << ToString(c.tag) << " from " << c.drop << (c.lethal ? ", lethal" : ", harmless");
}

class PlayerControllerContactTest : public PlayerControllerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(PlayerControllerContactTest, KillsOnlyAboveTheLimitOfTheOtherBodysTag) {
  const ContactCase& c = GetParam();
  world->Run(0.5);
  ASSERT_LE(player->shieldTimer, 0);
  Drop(c.tag, {0, kHeadTop + c.drop + 0.1f});
  world->Run(0.6);
  EXPECT_EQ(player->bIsAlive, !c.lethal);
  EXPECT_EQ(controller().isCalledLose, c.lethal);
  if (c.lethal) {
    EXPECT_EQ(Animation(), c.tag == ObjectTag::Water_Toxic ? "DieToxic" : "Die");
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerControllerTags, PlayerControllerContactTest,
    ::testing::Values(ContactCase{ObjectTag::Ground, 0.1f, false}, ContactCase{ObjectTag::Ground, 0.45f, true},
                      ContactCase{ObjectTag::Rock, 0.1f, false}, ContactCase{ObjectTag::Rock, 0.45f, true},
                      ContactCase{ObjectTag::TNT2, 0.02f, false}, ContactCase{ObjectTag::TNT2, 0.15f, true},
                      ContactCase{ObjectTag::GasTank, 0.02f, false}, ContactCase{ObjectTag::GasTank, 0.15f, true},
                      ContactCase{ObjectTag::Enemy, 0.05f, false}, ContactCase{ObjectTag::Enemy, 0.3f, true},
                      ContactCase{ObjectTag::EnemyDead, 0.3f, true}, ContactCase{ObjectTag::Water_Toxic, 0.02f, true},
                      ContactCase{ObjectTag::Untagged, 0.6f, false}));

TEST_F(PlayerControllerTest, ALandingKillsOnlyWhenFast) {
  world->Run(0.5);
  // v² = 2 g h: 0.2 units give about 3.9, 0.45 about 8.8, against the limit of 4.5.
  player->transform().SetPosition({0, 0.2f});
  world->Run(0.6);
  EXPECT_TRUE(player->bIsAlive);
  player->transform().SetPosition({0, 0.45f});
  world->Run(0.6);
  EXPECT_FALSE(player->bIsAlive);
  EXPECT_TRUE(controller().isCalledLose);
  EXPECT_EQ(Count("sound.Play_Dead"), 1);
}

TEST_F(PlayerControllerTest, TheFirstFourTenthsOfALevelAreShielded) {
  StartLevelAt({0, 0});
  GameObject& early = Drop(ObjectTag::Rock, {0, kHeadTop + 0.55f});  // lands after about 0.3 s
  world->Run(0.6);
  EXPECT_TRUE(player->bIsAlive);
  scene().Destroy(early);
  Drop(ObjectTag::Rock, {0, kHeadTop + 0.55f});
  world->Run(0.6);
  EXPECT_FALSE(player->bIsAlive) << "the same rock kills once the shield is gone";
}

TEST_F(PlayerControllerTest, AimingFacesTheShotAndTurnsTheLauncher) {
  const struct {
    Vector2 direction;
    bool facesLeft;
  } cases[] = {{{0, 1}, true}, {{1, 0.2f}, false}, {{-1, 0.5f}, true}, {{0.05f, -1}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
    const Vector2 want = c.direction.Normalized();
    player->isAimed = false;
    player->DoAim(c.direction);
    player->Attack();
    EXPECT_EQ(player->isFlipLeft, c.facesLeft);
    EXPECT_EQ(player->transform().localScale.x < 0, c.facesLeft);
    EXPECT_FALSE(player->isAimed) << "completes on the next frame";
    world->Frame();
    EXPECT_TRUE(player->isAimed);
    const Vector2 arm = Facing::Of(*player->aimTrans);
    EXPECT_NEAR(arm.x, want.x, 1e-4f);
    EXPECT_NEAR(arm.y, want.y, 1e-4f);
    const Vector2 marker = Facing::Of(*player->BulletTrans);
    EXPECT_NEAR(marker.x, want.x, 1e-4f);
    EXPECT_NEAR(marker.y, want.y, 1e-4f);
    EXPECT_LT((player->BulletTrans->position() - player->BulletStartPosition()).Magnitude(), 1e-4f);
    // The skeleton's gun bone points the same way on screen (give or take the firing recoil).
    const SkeletonMatrix gun = *player->anim->BoneWorld("gun");
    const Transform& body = player->transform();
    const Vector2 drawn = (body.TransformPoint(gun.Apply({1, 0})) - body.TransformPoint(gun.origin())).Normalized();
    EXPECT_GT(Vector2::Dot(drawn, want), std::cos(15.0f * std::numbers::pi_v<float> / 180));
    world->Run(0.6);  // the firing animation ends
  }
}

// A short tap toward each direction from either facing. The launcher is drawn along the shot and
// empty while the rocket is out; back in the launcher the rocket lies at the drawn muzzle along
// the drawn launcher, its own picture (flame and all) hidden behind the loaded launcher.
struct AimCase {
  bool startsLeft;
  float angle;  // degrees of the finger, 0 right, 90 up
};

void PrintTo(const AimCase& c, std::ostream* out) { *out << (c.startsLeft ? "left" : "right") << ", " << c.angle << " degrees"; }

class PlayerControllerAimTest : public PlayerControllerTest, public ::testing::WithParamInterface<AimCase> {
 public:

  // The skeleton's gun bone on screen: its origin, and the mouth where the rocket waits.
  Vector2 DrawnLauncher() const { return DrawnOnGun({1, 0}) - DrawnOnGun({0, 0}); }
  Vector2 DrawnMuzzle() const { return DrawnOnGun(player->bulletStartTrans->localPosition); }
  Vector2 DrawnOnGun(Vector2 point) const { return player->transform().TransformPoint(player->anim->BoneWorld("gun")->Apply(point)); }
  static float AngleBetween(Vector2 a, Vector2 b) { return std::abs(std::remainder(Facing::Degrees(a) - Facing::Degrees(b), 360.0f)); }

  void ExpectRocketInTheLauncher() {
    EXPECT_EQ(&rocket->gameObject().parent()->transform(), player->BulletDad());
    EXPECT_LT((RocketPosition() - DrawnMuzzle()).Magnitude(), 0.03f);
    EXPECT_LT(AngleBetween(RocketFacing(), DrawnLauncher()), 3.0f);
    EXPECT_FALSE(rocket->imageOb->activeSelf()) << "the rocket's own picture sticks out of the launcher";
    EXPECT_FALSE(rocket->DrillObject->activeSelf());
    EXPECT_EQ(Slot("rocket"), "bazooka") << "the launcher is drawn loaded";
    EXPECT_EQ(Slot("00/gun"), "");
  }
};

TEST_P(PlayerControllerAimTest, TheLauncherIsDrawnAlongTheShotAndHoldsTheRocketAtItsMuzzle) {
  const AimCase& c = GetParam();
  scene().Find("Floor")->tag = ObjectTag::Untagged;  // a shot down flies on to the play area's edge
  StartLevelAt({0, 0}, c.startsLeft);
  world->Run(0.6);
  ExpectRocketInTheLauncher();

  const Vector2 aim = Facing::FromDegrees(c.angle);
  input->Press(c.angle);
  ASSERT_TRUE(RunUntil([this] { return rocket->IsMoving(); }, 0.1));
  input->Release();  // a tap: the finger is gone before the rocket has turned
  EXPECT_EQ(player->isFlipLeft, !(aim.x > 1e-3f)) << "faces right only for a shot to the right";
  EXPECT_LT(AngleBetween(DrawnLauncher(), aim), 6.0f) << "the firing recoil kicks a few degrees at most";
  world->Frame();
  EXPECT_TRUE(rocket->imageOb->activeSelf()) << "the flying rocket is seen";
  EXPECT_EQ(Slot("rocket"), "") << "and the launcher is drawn empty";
  EXPECT_EQ(Slot("00/gun"), "bazooka");

  ASSERT_TRUE(RunUntil([this] { return !rocket->IsMoving(); }, 2.0));
  world->Run(1.0);  // ready again, the arm back at rest
  EXPECT_LT(AngleBetween(DrawnLauncher(), {player->isFlipLeft ? -1.0f : 1.0f, 0}), 3.0f) << "rests pointing the way the player faces";
  ExpectRocketInTheLauncher();
}

INSTANTIATE_TEST_SUITE_P(DirectionsAndFacings, PlayerControllerAimTest, [] {
  std::vector<AimCase> cases;
  for (const bool startsLeft : {false, true})
    for (const float angle : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, -135.0f, -90.0f, -89.0f, -45.0f}) cases.push_back({startsLeft, angle});
  return ::testing::ValuesIn(cases);
}());

TEST_F(PlayerControllerTest, ASecondPlayerRemovesItself) {
  GameObject& extra = scene().CreateObject("Player");
  extra.AddComponent<PlayerController>();
  EXPECT_TRUE(extra.isDestroyed());
  world->Frame();
  EXPECT_EQ(PlayerController::Instance, player);
  EXPECT_EQ(GameLinks::Get().player, player);
}

TEST_F(PlayerControllerTest, TheDrillLauncherIsGoodForOneShot) {
  rocket->TurnOnDrill();  // as the HUD's drill button does
  player->ChangeToDrill();
  EXPECT_EQ(Animation(), "change");
  EXPECT_TRUE(rocket->IsSettingUp());
  EXPECT_EQ(Count("sound.PLay_ReloadGun"), 1);
  world->Run(0.9);
  EXPECT_EQ(Animation(), "IdleDrill");
  EXPECT_EQ(Slot("rocket"), "00/drill");
  EXPECT_EQ(Slot("00/drill1"), "00/drill1");

  input->Press(20);
  ASSERT_TRUE(RunUntil([this] { return rocket->IsMoving(); }, 0.5));
  EXPECT_EQ(Animation(), "AttackDrill");
  world->Run(player->anim->Duration("AttackDrill") + 0.05);
  EXPECT_EQ(Animation(), "change") << "back to the normal launcher";
  EXPECT_FALSE(player->hasDrillGun);
  EXPECT_EQ(Count("sound.PLay_ReloadGun"), 2);
  EXPECT_EQ(Count("effects.TurnOnChangeWeapon"), 2);
  world->Run(player->anim->Duration("change"));
  EXPECT_EQ(Animation(), "Idle");
  EXPECT_EQ(Slot("rocket"), "bazooka");
  EXPECT_EQ(Slot("00/drill1"), "");
}

TEST_F(PlayerControllerTest, TheGunOffEventTakesTheRocketOffTheLauncherAndPutsItBack) {
  player->idles = {"IdleGunOff"};
  StartLevelAt({0, 0});
  world->Run(0.7);  // its first "change" event is at 0.6 s
  EXPECT_TRUE(player->isOffGun);
  EXPECT_EQ(Slot("rocket"), "");
  EXPECT_EQ(Slot("00/gun"), "bazooka");
  world->Run(1.9);  // the second at 2.4 s
  EXPECT_FALSE(player->isOffGun);
  EXPECT_EQ(Slot("rocket"), "bazooka");
  EXPECT_FALSE(player->isChangedGun) << "only the change clip's event changes the gun";
}

// The laughing win animation (index 1) laughs 0.2 s later only if the outcome is still a win.
class PlayerControllerWinTest : public PlayerControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerControllerWinTest, LaughsAndLoopsOnlyWhileTheOutcomeIsAWin) {
  const bool stillWin = GetParam();
  random().pick = 1;
  controller().isWin = true;
  player->Win();
  EXPECT_EQ(player->indexWinAnimation, 1);
  EXPECT_EQ(Animation(), "Win2");
  world->Run(0.1);
  if (!stillWin) controller().isWin = false;
  world->Run(0.15);
  EXPECT_EQ(Count("sound.Play_Laugh"), stillWin ? 1 : 0);
  world->Run(player->anim->Duration("Win2"));
  EXPECT_EQ(Animation(), stillWin ? "WinLoop2" : "Win2");
  EXPECT_FALSE(player->canIdle);
}

INSTANTIATE_TEST_SUITE_P(PlayerControllerOutcome, PlayerControllerWinTest, ::testing::Bool());

}  // namespace
