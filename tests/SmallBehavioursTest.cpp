// The small behaviours of level objects and interface pieces: the background switch, the
// tutorial hints, the screen-shape adapters and the idle changer.

#include <set>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "objects/BackGroundController.h"
#include "objects/ChangeAnimation.h"
#include "objects/MoveWithChild.h"
#include "objects/MoveWithChildFull.h"
#include "objects/OnCollisionSetEvent.h"
#include "objects/Spawner.h"
#include "objects/TurnOffTut.h"
#include "platform/Prefs.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/UIRect.h"
#include "ui/ScaleCustom2.h"

namespace {

// Builds on GameFixture, whose world is used for all objects; the helpers here place a patrolling
// object with its child and read back positions and shown backgrounds.
class SmallBehavioursTest : public GameFixture {
 public:
  Scene& scene() { return world->engine->scene(); }

  // A mover of kind `Mover` at `start` whose first child stands at `child`.
  template <typename Mover>
  Mover& Patrol(Vector2 start, Vector2 child) {
    // The order matters. The parent is placed first, because the child gets a world position and
    // would be carried along by a later move of the parent. The mover component comes last, so
    // that the child is already there when it looks for one.
    GameObject& object = scene().CreateObject("mover");
    object.transform().localPosition = start;
    scene().CreateObject("end", &object).transform().SetPosition(child);
    return object.AddComponent<Mover>();
  }
  Vector2 At(const Component& component) { return component.transform().position(); }

  // The entries of the background list that are shown.
  static std::vector<int> Shown(const BackGroundController& controller) {
    std::vector<int> shown;
    for (size_t i = 0; i < controller.listBG.size(); ++i)
      if (controller.listBG[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
};

TEST_F(SmallBehavioursTest, SettingALevelUpShowsItsBackgroundAlone) {
  // Forty-one levels, because the highest one played below is 41.
  AddLevels("Normal", 41);
  Launch();
  const BackGroundController& controller = BackGroundController::Build(scene());
  ASSERT_EQ(GameLinks::Get().background, &controller);
  struct Case {
    int level, entry;
  };
  // The expected entries fit blocks of ten levels that repeat after four backgrounds, (level - 1)
  // / 10 % 4: level 40 gives 3, level 41 gives 4 % 4 = 0, level 11 gives 1. The cases sit on both
  // sides of the block edges, and 40 before 41 makes the wrap a real change.
  for (const Case& c : {Case{40, 3}, Case{41, 0}, Case{10, 0}, Case{11, 1}, Case{21, 2}, Case{31, 3}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayLevel(kLevelModeNormal, c.level);
    // Compares the full list of shown entries, so a background left on from the level before fails
    // as well.
    EXPECT_EQ(Shown(controller), std::vector<int>{c.entry});
  }
}

TEST_F(SmallBehavioursTest, ATutorialHintShowsOnTheFirstPlayOfItsLevelOnly) {
  // Mode and level are set after the component is added but before the next frame, and it is in
  // that frame that the hint decides whether to stay.
  const auto hint = [this](int mode, int level) -> GameObject& {
    GameObject& object = scene().CreateObject("hint");
    TurnOffTut& tut = object.AddComponent<TurnOffTut>();
    tut.mode = mode;
    tut.level = level;
    return object;
  };
  GameObject& first = hint(0, 5);
  world->Frame();
  EXPECT_TRUE(first.activeSelf());
  // Showing the hint also marks it as seen, under a key made of the mode and the level.
  EXPECT_EQ(Prefs::GetInt("TUT0_5", 0), 1);

  // Three hints start in the same frame. The first shares mode 0 and level 5 with the one already
  // seen and hides; the others differ in one of the two numbers, so each has a key of its own that
  // is still unset.
  GameObject& again = hint(0, 5);
  GameObject& otherLevel = hint(0, 6);
  GameObject& otherMode = hint(1, 5);
  world->Frame();
  EXPECT_FALSE(again.activeSelf()) << "shown already";
  EXPECT_TRUE(otherLevel.activeSelf());
  EXPECT_TRUE(otherMode.activeSelf());
}

TEST_F(SmallBehavioursTest, ScaleCustom2TakesTheEntryOfTheScreenShape) {
  struct Case {
    int width, height, entry;
  };
  // Ordered from the tallest screen to the widest, with height over width of about 2.22, 2.11,
  // 2.0, 1.78 and 1.6 for the entries 0 to 4.
  for (const Case& screen : {Case{1080, 2400, 0}, Case{1080, 2280, 1}, Case{1080, 2160, 2}, Case{1080, 1920, 3},
                             Case{1200, 1920, 4}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    // The size has to be in place before the frame that starts the adapter.
    Camera::SetScreenSize(screen.width, screen.height);
    GameObject& object = scene().CreateObject("panel");
    UIRect& rect = object.AddComponent<UIRect>();
    ScaleCustom2& adapter = object.AddComponent<ScaleCustom2>();
    adapter.bScale = true;
    adapter.bChangePosition = true;
    // Gives each entry values that identify it: entry 3 has a scale of 4 and an offset of 30, so a
    // wrong choice shows which entry was taken.
    for (int i = 0; i < ScaleCustom2::kEntries; ++i) {
      adapter.scales[static_cast<size_t>(i)] = {1.0f + static_cast<float>(i), 1.0f};
      adapter.positions[static_cast<size_t>(i)] = {0, 10.0f * static_cast<float>(i)};
    }
    world->Frame();
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 1.0f + static_cast<float>(screen.entry));
    EXPECT_FLOAT_EQ(rect.offset.y, 10.0f * static_cast<float>(screen.entry));
  }
  // The screen size is static and outlasts this test, so it is set to 540 x 960 for whatever runs
  // next.
  Camera::SetScreenSize(540, 960);
}

TEST_F(SmallBehavioursTest, MoveWithChildFullPatrolsToItsChildAndBackWithPauses) {
  struct Case {
    Vector2 start, child;
    Vector2 firstEnd;  // where it goes first: the child's start, or its own when that is lower or further left
  };
  // All three routes are 2 units long, the diagonal too, since 1.2 squared plus 1.6 squared is 4.
  // One timetable therefore fits every case.
  const Case cases[] = {
      {{0, 0}, {2, 0}, {2, 0}},   // horizontal
      {{0, 2}, {0, 0}, {0, 0}},   // vertical, starting at the upper end: it goes down first
      {{0, 0}, {1.2f, 1.6f}, {1.2f, 1.6f}},  // diagonal: arrives on reaching the point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.child.x) + ", " + std::to_string(c.child.y));
    // The child hangs on the mover and travels with it, so the two ends have to be fixed from the
    // positions at the start and not read again on the way.
    MoveWithChildFull& mover = Patrol<MoveWithChildFull>(c.start, c.child);
    world->Run(1.1);  // 2 units at 2 units per second, then the pause begins
    EXPECT_NEAR(At(mover).x, c.firstEnd.x, 1e-3);
    EXPECT_NEAR(At(mover).y, c.firstEnd.y, 1e-3);
    // Now 1.9 s in: the mover arrived after about 1 s and must still be waiting there.
    world->Run(0.8);
    EXPECT_NEAR(At(mover).x, c.firstEnd.x, 1e-3) << "pausing";
    // At 3.1 s the way back is done as well. With a pause of one second it leaves at about 2 s and
    // arrives at about 3 s, a little before this check.
    world->Run(1.2);
    // The other end is whichever point was not the first goal; in the cases above the first goal
    // is the child's place, so this is the start.
    const Vector2 other = c.firstEnd == c.child ? c.start : c.child;
    EXPECT_NEAR(At(mover).x, other.x, 1e-3) << "back at the other end";
    EXPECT_NEAR(At(mover).y, other.y, 1e-3);
    scene().Destroy(mover.gameObject());
  }
}

TEST_F(SmallBehavioursTest, MoveWithChildPatrolsToTheChildsMirrorAndNeverMovesUpright) {
  // With the start at 0 and the child at 1, the far end is 2 * 1 - 0 = 2, twice as far as the
  // child itself.
  MoveWithChild& mover = Patrol<MoveWithChild>({0, 0}, {1, 0});
  // The child stands straight above the start, so there is no sideways distance to patrol and the
  // object stays at (5, 0) throughout.
  MoveWithChild& upright = Patrol<MoveWithChild>({5, 0}, {5, 1});
  world->Run(1.1);
  EXPECT_NEAR(At(mover).x, 2.0f, 1e-3) << "B mirrors the start through the child";
  world->Run(0.8);
  EXPECT_NEAR(At(mover).x, 2.0f, 1e-3) << "pausing";
  world->Run(1.3);
  EXPECT_NEAR(At(mover).x, 0.0f, 1e-3);
  EXPECT_EQ(At(upright), (Vector2{5, 0}));
}

TEST_F(SmallBehavioursTest, OnCollisionSetEventFiresOnceForTheFirstBodyOfItsTag) {
  struct Case {
    bool isCompareTag;
    ObjectTag tagz;
    int fired;
  };
  // Without the comparison any body fires the event, although the tag field says Untagged. With
  // it, rocks fire a zone set to Rock and leave one set to Enemy silent.
  for (const Case& c : {Case{false, ObjectTag::Untagged, 1}, Case{true, ObjectTag::Rock, 1}, Case{true, ObjectTag::Enemy, 0}}) {
    SCOPED_TRACE(std::string(ToString(c.tagz)));
    GameObject& zone = scene().CreateObject("zone");
    // A trigger reports bodies without stopping them. It is 4 wide, so the rocks at -1 and 1 both
    // fall into it.
    zone.AddComponent<BoxCollider2D>(Vector2{4, 1}).SetTrigger(true);
    OnCollisionSetEvent& relay = zone.AddComponent<OnCollisionSetEvent>();
    relay.isCompareTag = c.isCompareTag;
    relay.tagz = c.tagz;
    int fired = 0;
    relay.eventz = [&fired] { ++fired; };
    // Both rocks start at the same height and reach the zone together, so a count of one shows
    // that the second is ignored.
    for (float x : {-1.0f, 1.0f}) {  // two rocks fall through it
      GameObject& rock = scene().CreateObject("rock");
      rock.tag = ObjectTag::Rock;
      rock.transform().localPosition = {x, 1.5f};
      rock.AddComponent<Rigidbody2D>();
      rock.AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
    }
    world->Run(1.0);
    EXPECT_EQ(fired, c.fired);
    // A body with the wrong tag does not use up the single shot: didCheck stays false when nothing
    // fired.
    EXPECT_EQ(relay.didCheck, c.fired > 0);
    // Only the zone is removed. The old rocks fall on, and the next case's rocks meet a single
    // zone.
    scene().Destroy(zone);
  }
}

TEST_F(SmallBehavioursTest, ChangeAnimationRaisesIsChangeForOneFrameEverySixToTwelveGameSeconds) {
  GameObject& character = scene().CreateObject("character");
  StateAnimator& animator = character.AddComponent<StateAnimator>();
  const ChangeAnimation& change = character.AddComponent<ChangeAnimation>();
  constexpr double kFrame = TestWorld::kFrame;
  // Frames until the flag goes up, in seconds.
  const auto untilChange = [&] {
    double waited = 0.0;
    do {
      world->Frame();
      waited += kFrame;
    } while (!animator.GetBool("isChange") && waited < 20.0);
    return waited;
  };

  // The first change is 5 s off; until then every frame lowers the flag, whoever raised it.
  for (double waited = 0.0; waited < 4.9; waited += kFrame) {
    animator.SetBool("isChange", true);
    world->Frame();
    ASSERT_FALSE(animator.GetBool("isChange"));
  }
  // About 4.9 s of the first 5 have passed, which leaves 0.1 s. The tolerance of two and a half
  // frames covers the rounding to whole frames here and in the loop below.
  EXPECT_NEAR(untilChange(), 0.1, 2.5 * kFrame);

  std::set<int> indices;
  std::set<float> waits;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("change " + std::to_string(round));
    ASSERT_TRUE(animator.GetBool("isChange"));
    // On the frame of a change the timer already holds the full wait until the next one, and the
    // index belongs to the change just made. Both are read before another frame runs the timer
    // down.
    const float wait = change.timer;
    const int index = change.curIndex;
    EXPECT_GE(wait, 6.0f);
    EXPECT_LE(wait, 12.0f);
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 12);
    EXPECT_EQ(animator.GetInteger("index"), index);
    indices.insert(index);
    waits.insert(wait);

    world->Frame();
    EXPECT_FALSE(animator.GetBool("isChange")) << "up for one frame";
    EXPECT_EQ(animator.GetInteger("index"), index);
    // The frame run just above to see the flag fall is part of the wait, hence the added kFrame.
    // The call returns with the flag up again, which is what the next round asserts first.
    EXPECT_NEAR(kFrame + untilChange(), wait, 2.5 * kFrame) << "the next change comes after the drawn wait";
  }
  EXPECT_GT(indices.size(), 5u) << "the variation is drawn, not fixed";
  EXPECT_GT(waits.size(), 5u);

  // The wait is game time: frozen, it never runs out.
  Time::SetTimeScale(0.0);
  // The last round ended with the flag up and a new wait drawn. Fifteen seconds would outlast any
  // wait of up to 12 s, yet the timer must not change at all, while the flag is lowered even with
  // game time stopped.
  const float frozen = change.timer;
  world->Run(15.0);
  EXPECT_EQ(change.timer, frozen);
  EXPECT_FALSE(animator.GetBool("isChange"));
}

TEST_F(SmallBehavioursTest, ChangeAnimationStartsTheIdleVariationOfItsIndex) {
  // A character's animator as a scene sets it up: a looping idle, and variations 1 to 12 of a
  // second each that the change starts and that end back in the idle.
  GameObject& character = scene().CreateObject("character");
  StateAnimator& animator = scene().CreateObject("body", &character).AddComponent<StateAnimator>();
  StateAnimator::Clip idle;
  idle.duration = 2.0;
  idle.loop = true;
  animator.AddClip("idle", idle);
  StateAnimator::Clip variation;
  variation.duration = 1.0;
  // One clip for each index that a change can draw, so whichever comes up has a clip of its own.
  // The condition captures the index by value, because the loop variable is gone when it is
  // evaluated.
  for (int index = 1; index <= 12; ++index) {
    const std::string name = "idle" + std::to_string(index);
    animator.AddClip(name, variation);
    animator.AddTransition({"", name, [index](const StateAnimator& a) {
                              return a.GetBool("isChange") && a.GetInteger("index") == index;
                            }});
    // The way back to the idle opens when the clip has run out; a variation does not loop, so that
    // happens after its one second.
    animator.AddTransition({name, "idle", [](const StateAnimator& a) { return !a.IsPlaying(); }});
  }
  animator.Play("idle");
  ChangeAnimation& change = character.AddComponent<ChangeAnimation>();
  // Set before the first frame, so the flag and index go to the child's animator from the start.
  change.animator = &animator;  // on a child, not its own object

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("change " + std::to_string(round));
    // The limit on frames turns a change that never comes into a failed assertion below.
    for (int frame = 0; frame < 800 && !animator.GetBool("isChange"); ++frame) world->Frame();
    ASSERT_TRUE(animator.GetBool("isChange")) << "changed within 12 s";
    // The flag rises in one frame and the clip is looked at after the next, which gives the
    // animator a frame to act on it.
    world->Frame();
    EXPECT_EQ(animator.CurrentClip(), "idle" + std::to_string(change.curIndex));
    // Long enough for the variation of 1 s to end, and well short of the next change, which is at
    // least 6 s away.
    world->Run(1.1);
    EXPECT_EQ(animator.CurrentClip(), "idle");
  }
}

// Each copy is an empty object.
class EmptyTemplate : public Template {
 public:
  // Keeps no state, so one template can serve both spawners in the test below.
  GameObject& Instantiate(GameObject& parent) const override { return parent.scene().CreateObject("drop", &parent); }
};

TEST_F(SmallBehavioursTest, TheSpawnerFillsItsStockEveryFourFramesUntilFullOrToldToSpawn) {
  Spawner& spawner = scene().CreateObject("spawner").AddComponent<Spawner>();
  spawner.toxicDrop = std::make_shared<EmptyTemplate>();
  spawner.defaultDropCount = 3;
  // The sequence runs up to its first wait at once: one drop is in stock before any frame has
  // passed, and it is inactive.
  spawner.StartSequence(spawner.FillIE());
  EXPECT_EQ(spawner.listToxicDrops.size(), 1u);
  EXPECT_FALSE(spawner.listToxicDrops[0]->activeSelf());
  for (int frame = 0; frame < 3; ++frame) world->Frame();
  EXPECT_EQ(spawner.listToxicDrops.size(), 1u);
  // Three frames added nothing and the fourth brings the second drop, which pins the interval at
  // four.
  world->Frame();
  EXPECT_EQ(spawner.listToxicDrops.size(), 2u);
  // Twenty frames would be enough for five more drops at that pace, but the stock stops at
  // defaultDropCount, which is 3.
  for (int frame = 0; frame < 20; ++frame) world->Frame();
  EXPECT_EQ(spawner.listToxicDrops.size(), 3u) << "full";

  Spawner& stopped = scene().CreateObject("stopped").AddComponent<Spawner>();
  stopped.toxicDrop = spawner.toxicDrop;
  stopped.StartSequence(stopped.FillIE());
  // Called before any frame has run, when the stock holds the one drop made at the start. Filling
  // ends with that, and twenty more frames add nothing.
  stopped.SpawnToxic(5);
  for (int frame = 0; frame < 20; ++frame) world->Frame();
  EXPECT_EQ(stopped.listToxicDrops.size(), 1u);
}

}  // namespace
