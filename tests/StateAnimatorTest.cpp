// The animator's parameters and the transitions they drive.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/StateAnimator.h"

namespace {

// A looping clip doesn't play out, so only a transition's condition can take the animator away
// from it.
StateAnimator::Clip Looping(double seconds) {
  StateAnimator::Clip clip;
  clip.duration = seconds;
  clip.loop = true;
  return clip;
}

}  // namespace

TEST(StateAnimatorTest, ParametersReadFalseAndZeroUntilSetAndKeepTheirKindsApart) {
  TestWorld world;
  StateAnimator& animator = world.engine->scene().CreateObject("animated").AddComponent<StateAnimator>();
  EXPECT_FALSE(animator.GetBool("isChange"));
  EXPECT_EQ(animator.GetInteger("index"), 0);
  // One name is used for both kinds on purpose: setting the number must not change the flag, and
  // the later of two numbers replaces the earlier.
  animator.SetBool("index", true);
  animator.SetInteger("index", 7);
  animator.SetInteger("index", 4);
  EXPECT_TRUE(animator.GetBool("index"));
  EXPECT_EQ(animator.GetInteger("index"), 4);
  EXPECT_FALSE(animator.GetBool("isChange"));
}

TEST(StateAnimatorTest, TransitionsFollowTheParametersFromAnyClipOrANamedOne) {
  TestWorld world;
  StateAnimator& animator = world.engine->scene().CreateObject("animated").AddComponent<StateAnimator>();
  int jumpStarts = 0;
  animator.AddClip("idle", Looping(1.0));
  animator.AddClip("walk", Looping(1.0));
  StateAnimator::Clip jump;
  // Not set to loop, so it plays out after half a second and IsPlaying turns false, which the way
  // back to idle depends on.
  jump.duration = 0.5;
  jump.atStart = [&jumpStarts] { ++jumpStarts; };
  animator.AddClip("jump", jump);
  // An empty source name means that the transition may leave any clip. It is added first, so it
  // wins over the others when several conditions hold.
  animator.AddTransition({"", "jump", [](const StateAnimator& a) { return a.GetBool("jump"); }});
  animator.AddTransition({"idle", "walk", [](const StateAnimator& a) { return a.GetInteger("speed") > 0; }});
  animator.AddTransition({"walk", "idle", [](const StateAnimator& a) { return a.GetInteger("speed") == 0; }});
  animator.AddTransition({"jump", "idle", [](const StateAnimator& a) { return !a.IsPlaying(); }});

  animator.Play("idle");
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), "idle") << "walk→idle leaves walk only";
  animator.SetInteger("speed", 2);
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), "walk");
  animator.SetInteger("speed", 0);
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), "idle");

  // Both the any-clip jump and idle→walk hold: the one added first wins.
  animator.SetInteger("speed", 2);
  animator.SetBool("jump", true);
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), "jump");
  world.Run(0.3);
  EXPECT_EQ(jumpStarts, 1) << "a condition that keeps holding does not restart the clip";
  EXPECT_EQ(animator.CurrentClip(), "jump") << "idle→walk leaves idle only";
  EXPECT_TRUE(animator.IsPlaying());

  // Once the jump has played out it goes back to idle.
  animator.SetBool("jump", false);
  animator.SetInteger("speed", 0);
  // Together with the 0.3 s above this passes the jump's 0.5 s.
  world.Run(0.25);
  EXPECT_EQ(animator.CurrentClip(), "idle");
  animator.SetInteger("speed", 2);
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), "walk");
  EXPECT_EQ(jumpStarts, 1);
}
