// Tutorial hints that hide themselves once the player has done what they ask, in small level
// files played headless.

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "SimulatedPlay.h"
#include "core/LevelManage.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace fixture;

TEST(TutorialHintTest, AHintHidesOnceTheRocketHasDoneWhatItAsks) {
  struct Case {
    const char* hintClass;
    const char* link;
    std::string target;  // in the rocket's path along the floor
  };
  // Both targets carry id 5, the id the hint's link property names below, so the same level text
  // serves either hint class.
  const Case cases[] = {
      {"CheckTut_Door", "buttonDoor", Box(5, "Button", "ButtonDoor", 150, 470, 32, 42)},
      {"CheckTut_Rope", "rope", R"({"id": 5, "name": "Rope", "type": "Rope", "x": 160, "y": 420,
          "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": 84}], "properties": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hintClass);
    SimulatedPlay play;
    play.world.folder.Write(
        "hint.tmj", Level({Box(1, "floor", "Ground", 0, 512, 352, 128)},
                          {Point(3, "PlayerPosition", "", 64, 512), c.target,
                           Point(4, "Hint", c.hintClass, 160, 380, {String("text", "Shoot!"), Link(c.link, 5)})},
                          {Point(9, "Enemy", "Enemy", 300, 512)}));
    // The hint is looked up in the current level at each call, so no pointer is kept from one Play
    // to the next.
    const auto hint = [] { return LevelManage::Instance->currentLevelMap->FindChild("Dad_Object")->FindChild("Hint"); };
    // This script only waits, which shows that the passing of time alone does not hide the hint.
    play.Play("hint.tmj", "wait 0.5\n", 0.5);
    EXPECT_TRUE(hint()->activeSelf()) << "shown until the rocket does it";
    // The same level again, now with a press held for 0.1 s and released; the rest of the second
    // gives the rocket time to reach the target.
    play.Play("hint.tmj", "wait-ready\npress 0\nwait 0.1\nrelease\n", 1.0);
    EXPECT_FALSE(hint()->activeSelf());
  }
}

}  // namespace
