/*
 * Checks the animated figures of the shop and the home screen: previews of skins and guns, the
 * rocket they fire, the change of idle animations and the gun's move between two slots. The
 * fixture builds on the shop fixture, adds real sound components over a recording device, and
 * takes the figure and its rocket from the shop. Most tests open the shop with Active, run the
 * world for measured times and compare animation, rocket and logged sound calls. The home figure
 * has a test of its own with two linked characters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingAudio.h"
#include "ShopFixture.h"
#include "audio/SoundManage.h"
#include "audio/Sound_Character.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "player/RocketRenderer.h"
#include "ui/HomeSpineAnimationCharacter.h"
#include "ui/PlayerShopController.h"
#include "ui/ShopBullet.h"

namespace {

class CharacterDisplayTest : public ShopFixture {
 public:
  void SetUp() override {
    // The scene, the shop and the catalogue come from the base fixture, so it has to be set up
    // before anything here is added.
    ShopFixture::SetUp();
    // The voice plays only with the sound manager's switch on; other sounds go to the stand-in.
    scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
    voice = &scene().CreateObject("Sound_Character").AddComponent<Sound_Character>(bank, device);
    world->Frame();
    // Calls made through this link end up in the journal as text such as "sound.Play_RocketStart",
    // which Journaled counts.
    GameLinks::Get().sound = &links;
    figure = shop->playerShop;
    rocket = figure->shopBullet;
    ASSERT_NE(rocket, nullptr);
  }

  bool RocketShown() const { return rocket->bulletImg->gameObject().activeSelf(); }
  // The rocket in the figure's space, where it flies.
  Vector2 RocketAt() const { return rocket->transform().localPosition; }
  Vector2 StartPoint() const {
    // The muzzle's world position is converted into the space the rocket flies in, so that it can
    // be compared directly with RocketAt.
    return rocket->flightSpace->InverseTransformPoint(figure->bulletStartTrans->position());
  }
  int Journaled(const std::string& call) const { return static_cast<int>(std::count(journal.begin(), journal.end(), call)); }
  std::string Slot(const char* name) { return figure->anim->FindSlot(name).attachmentName(); }

  SoundBank bank{TinyRecipes()};
  RecordingDevice device;
  Sound_Character* voice = nullptr;
  PlayerShopController* figure = nullptr;
  ShopBullet* rocket = nullptr;
};

TEST_F(CharacterDisplayTest, ASkinPreviewDropsInWithItsVoiceAndFiresARocketTenUnitsIn2_5Seconds) {
  shop->Active();  // previews the skin in use
  EXPECT_EQ(figure->anim->CurrentAnimation(), figure->startAnim);
  EXPECT_EQ(Recorded(voice->audioSource).oneShots.size(), 1u);

  // The launch must fall between 0.55 s and 0.65 s after the preview starts, so the rocket is
  // looked for on both sides of that window.
  world->Run(0.55);
  EXPECT_FALSE(RocketShown());
  world->Run(0.1);
  ASSERT_TRUE(RocketShown());
  EXPECT_EQ(Journaled("sound.Play_RocketStart"), 1);
  const Vector2 start = StartPoint();
  EXPECT_LT((RocketAt() - start).Magnitude(), 1.0f);
  EXPECT_EQ(rocket->bulletImg->PictureName(), "rocketBazooka");

  // Total time is now 3.0 s. A launch at 0.55 to 0.65 s plus 2.5 s of flight ends between 3.05 and
  // 3.15 s, so the rocket is still out here and gone after the next 0.2 s.
  world->Run(2.35);
  EXPECT_TRUE(RocketShown()) << "still on its way";
  EXPECT_LT(RocketAt().x, start.x + ShopBullet::kFlightDistance);
  world->Run(0.2);
  EXPECT_FALSE(RocketShown());
  // A hidden rocket stays where its flight ended, so the full distance can still be measured, with
  // no change in height.
  EXPECT_NEAR(RocketAt().x, start.x + ShopBullet::kFlightDistance, 1e-3);
  EXPECT_NEAR(RocketAt().y, start.y, 1e-3);
}

TEST_F(CharacterDisplayTest, AGunPreviewAttacksAndFiresAfter0_32SecondsWithThatGunsMaskAndRocket) {
  GameObject& mask0 = *figure->listSpriteMask.front();
  GameObject& mask1 = scene().CreateObject("gun mask 1", &figure->gameObject());
  Transform& start1 = scene().CreateObject("rocket start 1", &figure->gameObject()).transform();
  // Shifted by 0.2 so that the second start differs in position from the first.
  start1.localPosition = figure->listBulletStartPos.front()->localPosition + Vector2{0.2f, 0};
  figure->listSpriteMask.push_back(&mask1);
  figure->listBulletStartPos.push_back(&start1);
  shop->Active();
  shop->SelectType(ShopSkinPanel::kGunsTab);
  world->Run(4.0);  // the opening rocket has landed

  struct Case {
    int gun;
    GameObject* mask;
    Transform* start;
    const char* picture;
  };
  // Gun 1 uses the entries just added. Gun 2 has none of its own and falls back to the first mask
  // and start, though it still has its own rocket picture.
  for (const Case& c : {Case{1, &mask1, &start1, "rocketTwin"},
                        Case{2, &mask0, figure->listBulletStartPos.front(), "rocketBlaster"}}) {
    SCOPED_TRACE(::testing::Message() << "gun " << c.gun);
    // Cleared for each gun, so the launch counts below do not include earlier rockets.
    journal.clear();
    Cell(c.gun).CheckShowPreview();
    EXPECT_EQ(figure->anim->CurrentAnimation(), figure->attackAnimation);
    EXPECT_TRUE(c.mask->activeSelf());
    EXPECT_FALSE((c.mask == &mask0 ? mask1 : mask0).activeSelf());
    EXPECT_EQ(figure->bulletStartTrans, c.start);
    // The checks at 0.30 s and 0.35 s enclose the expected delay of 0.32 s.
    world->Run(0.3);
    EXPECT_EQ(Journaled("sound.Play_RocketStart"), 0);
    world->Run(0.05);
    EXPECT_EQ(Journaled("sound.Play_RocketStart"), 1);
    EXPECT_TRUE(RocketShown());
    EXPECT_EQ(rocket->bulletImg->PictureName(), c.picture);
    // Longer than the 2.5 s flight, so the rocket has landed before the next gun is previewed.
    world->Run(3.0);
  }
}

TEST_F(CharacterDisplayTest, ASingleIdleLoopsForFourToFourteenWholeSeconds) {
  figure->idleAnims = {"Idle"};
  shop->Active();
  std::vector<float> stays;
  float before = figure->waitChangeTimer;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    world->Frame();
    // The timer counts down, so a rise from one frame to the next means a new stay was drawn. Its
    // value on that frame is the full length, which is why the checks below can demand whole
    // seconds.
    if (figure->waitChangeTimer > before) {
      stays.push_back(figure->waitChangeTimer);
      EXPECT_EQ(figure->anim->CurrentAnimation(), "Idle");
      EXPECT_TRUE(figure->anim->IsLooping());
    }
    before = figure->waitChangeTimer;
  }
  ASSERT_GE(stays.size(), 8u) << "two minutes hold at least eight stays of at most 14 s";
  for (float stay : stays) {
    EXPECT_GE(stay, 4.0f);
    EXPECT_LE(stay, 14.0f);
    EXPECT_EQ(stay, std::round(stay));
  }
}

// Times halfway between the animation's "change" events, and after the last.
std::vector<float> BetweenChanges(const SkeletonAnimation& anim, const char* animation) {
  std::vector<float> times;
  // Events at 1.0 s and 2.0 s, for example, give the times 0.5, 1.5 and 2.1. There is always one
  // time more than there are changes, so index i is also the number of changes that have happened
  // by then.
  float last = 0.0f;
  for (const EventKey& event : anim.data()->FindAnimation(animation)->events) {
    if (event.name != "change") continue;
    times.push_back((last + event.time) * 0.5f);
    last = event.time;
  }
  times.push_back(last + 0.1f);
  return times;
}

TEST_F(CharacterDisplayTest, TheChangeEventMovesTheGunBetweenItsTwoSlots) {
  shop->Active();
  world->Run(1.0);
  figure->canChange = false;
  figure->anim->SetAnimation(0, "IdleGunOff", false);
  const std::vector<float> times = BetweenChanges(*figure->anim, "IdleGunOff");
  ASSERT_EQ(times.size(), 3u) << "the gun goes off and comes back";
  double elapsed = 0.0;
  for (size_t i = 0; i < times.size(); ++i) {
    // The times count from the start of the animation, so each step runs just the difference from
    // the previous one.
    world->Run(times[i] - elapsed);
    elapsed = times[i];
    // Each change toggles the gun: after one it is off, after two it is back. Both slots are
    // checked, since it must leave one as it appears in the other.
    const bool off = i % 2 == 1;
    EXPECT_EQ(Slot("rocket"), off ? "" : "bazooka") << "at " << times[i] << " s";
    EXPECT_EQ(Slot("00/gun"), off ? "bazooka" : "") << "at " << times[i] << " s";
  }
}

TEST_F(CharacterDisplayTest, TheHomeFigureKeepsOneChangeListenerAndSharesItsGunOffState) {
  GameObject& object = scene().CreateObject("home character");
  SkeletonAnimation& anim = object.AddComponent<SkeletonAnimation>(catalogue().animDataAsset);
  HomeSpineAnimationCharacter& home = object.AddComponent<HomeSpineAnimationCharacter>();
  GameObject& dailyObject = scene().CreateObject("daily character");
  dailyObject.AddComponent<SkeletonAnimation>(catalogue().animDataAsset);
  HomeSpineAnimationCharacter& daily = dailyObject.AddComponent<HomeSpineAnimationCharacter>();
  // This link lets the home figure pass its gun-off state on to the daily one, which is checked
  // through daily.isOffGun below.
  home.spineDailyRw = &daily;
  home.idleAnims = {"Idle", "IdleGunOff"};
  world->Frame();
  EXPECT_EQ(catalogue().homeAnim, &home);
  EXPECT_EQ(anim.CurrentAnimation(), home.startAnim);

  // The catalogue re-applies the selection; the next draw of idle 1 renews the listener.
  catalogue().CheckSkinAndGun();
  // Applying the selection again clears the flag, and the listener counts as missing until the
  // next idle draw adds it.
  EXPECT_FALSE(home.didAddEvent);
  while (anim.CurrentAnimation() != "IdleGunOff") world->Frame();
  EXPECT_TRUE(home.didAddEvent);
  const float firstChange = anim.data()->FindAnimation("IdleGunOff")->events.front().time;
  world->Run(firstChange + 0.1);
  // Just past the first change one listener has toggled the flag to true. A leftover second one
  // would have toggled it back to false.
  EXPECT_TRUE(home.isOffGun) << "one listener toggles once";
  EXPECT_TRUE(daily.isOffGun);
  EXPECT_EQ(anim.FindSlot("00/gun").attachmentName(), "bazooka");

  home.isHome = false;
  // The flag now says the gun is on while the slots still show it off. On the home screen that
  // mismatch could be corrected in the next frame; here the slot must stay untouched.
  home.isOffGun = false;
  world->Frame();
  EXPECT_EQ(anim.FindSlot("rocket").attachmentName(), "") << "off the home screen the gun is left as it is";
}

}  // namespace
