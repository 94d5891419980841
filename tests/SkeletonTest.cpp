/*
 * Checks skeleton data and its playback, from JSON text to the shapes a pose draws. Text is parsed
 * into shared, constant SkeletonData, and a SkeletonAnimation component on a scene object plays it
 * and turns it into slot poses. One group of tests loads the character files the game ships and
 * holds them against a table of expected names and body measurements. The others use a tiny arm
 * skeleton whose poses and event times can be worked out by hand. Time moves either through
 * Advance on the component, which gives exact steps, or by running the world, which also brings in
 * the game's time scale.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {

using Names = std::vector<std::string>;

// An arm on a root, two slots, three skins and three animations: small enough to reason about.
constexpr const char* kArm = R"({
  "events": ["step", "change"],
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 10}
  ],
  "slots": [
    {"name": "hand", "bone": "arm", "attachment": "open"},
    {"name": "gun", "bone": "arm"}
  ],
  "skins": {
    "default": {
      "colors": {"cloth": "#ff0000"},
      "attachments": {
        "hand": {"open": {"shape": "circle", "r": 0.1, "color": "cloth"}, "fist": {"shape": "rect", "w": 0.1, "h": 0.1}},
        "gun": {"rifle": {"shape": "rect", "w": 0.5, "h": 0.1, "x": 0.25, "color": "#00ff00"}}
      }
    },
    "blue": {
      "colors": {"cloth": "#0000ff"},
      "attachments": {"hand": {"open": {"shape": "ellipse", "rx": 0.2, "ry": 0.1, "color": "cloth"}}}
    },
    "bare": {"attachments": {"gun": {"rifle": null}}}
  },
  "animations": {
    "swing": {
      "timelines": [
        {"bone": "arm", "rotate": [[0, 0], [1, 90, "ease"], [2, 180, "stepped"], [3, 0]], "translate": [[0, 0, 0], [2, 2, -4]]},
        {"slot": "hand", "color": [[0, "#ffffff"], [2, "#000000"]]}
      ]
    },
    "wave": {
      "duration": 1,
      "timelines": [{"slot": "hand", "attachment": [[0, "fist"], [0.5, "open"]]}],
      "events": [[0, "step"], [0.75, "change"]]
    },
    "still": {"duration": 1}
  }
})";

// The second argument stands in for a file name, and the skeleton takes its name "arm" from it,
// which the test of warnings relies on. A parse error is reported with EXPECT, so the function
// still returns and the pointer may then be null. Each call parses afresh, so tests share no data.
std::shared_ptr<const SkeletonData> ParseArm() {
  SkeletonData::Loaded loaded = SkeletonData::Parse(kArm, "arm.json");
  EXPECT_TRUE(loaded) << loaded.error;
  return loaded.data;
}

// Compares angles modulo a full turn: std::remainder gives a result from -180 to 180. An expected
// 190 against a reported -170 differs by 360, which comes out as 0.
float AngleDifference(float a, float b) { return std::remainder(a - b, 360.0f); }

// Reads the bytes as they are, without newline translation. A file that can't be opened gives an
// empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sends the log to a file while it lives, to read the warnings back.
class WarningLog {
 public:
  // Opens the log through the member, because the parameter has already been moved from by then.
  explicit WarningLog(std::filesystem::path file) : file_(std::move(file)) { Log::OpenFile(file_); }
  ~WarningLog() { Log::CloseFile(); }
  // The log is global, so a copy going out of scope would close it under the object that is still
  // in use.
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;

  // Closes the log first, so that everything written is in the file before it is read. Call it
  // after the code under test, since later warnings no longer reach the file.
  std::string Warnings() {
    Log::CloseFile();
    std::string warnings;
    std::istringstream in(ReadText(file_));
    for (std::string line; std::getline(in, line);)
      if (line.find("[warning]") != std::string::npos) warnings += line + "\n";
    return warnings;
  }

 private:
  std::filesystem::path file_;
};

// Starts inside out, with the minimum at the largest float and the maximum at its negative, so the
// first point added sets all four sides. The later initialisers read minX, so it must stay
// declared first. Without any point the minimum stays above the maximum.
struct Bounds {
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  void Add(Vector2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

// Everything the pose draws, in the object's space.
Bounds PoseBounds(const SkeletonAnimation& animation) {
  Bounds bounds;
  for (const SlotPose& slot : animation.Pose()) {
    for (const ShapePose& drawn : slot.shapes) {
      const SkeletonShape& shape = *drawn.shape;
      // A polygon's corners give its exact extent, because a transformed polygon still has its
      // extremes at corners.
      if (shape.kind == ShapeKind::Polygon) {
        for (Vector2 point : shape.points) bounds.Add(drawn.transform.Apply(point));
      } else {
        // Other shapes are sampled at 32 points, 11.25 degrees apart. On an ellipse the nearest
        // sample is at most 5.625 degrees from the true extreme, which loses less than 0.5% of the
        // half extent.
        for (int i = 0; i < 32; ++i) {
          const float angle = static_cast<float>(i) * 6.2831853f / 32.0f;
          const Vector2 unit{std::cos(angle), std::sin(angle)};
          // An ellipse's size holds its radii, a rectangle's its full width and height, hence the
          // halving. For the rectangle, doubling and clamping pushes the circle out to a square:
          // at 45 degrees both 0.707 values become 1.41 and clamp to 1, which is exactly a corner.
          const Vector2 edge = shape.kind == ShapeKind::Ellipse
                                   ? Vector2{unit.x * shape.size.x, unit.y * shape.size.y}
                                   : Vector2{std::clamp(unit.x * 2, -1.0f, 1.0f) * shape.size.x / 2, std::clamp(unit.y * 2, -1.0f, 1.0f) * shape.size.y / 2};
          bounds.Add(drawn.transform.Apply(edge));
        }
      }
    }
  }
  return bounds;
}

// What one character file must offer. The animation, skin and attachment lists are minimums, so a
// file may hold more, but the event list must match exactly, order included.
struct CharacterAsset {
  const char* file;
  Names animations;
  Names skins;
  Names events;
  std::vector<std::pair<std::string, Names>> attachments;  // slot and the attachments it must offer
  // An empty list also leaves the file out of the test of standing height and ground contact.
  Names deaths;  // end lying on the ground
  std::vector<std::pair<std::string, std::string>> neverTogether;  // skin and animation the game does not combine
};

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid. The name lists come before the asset table because its rows copy them.
const std::vector<CharacterAsset>& CharacterAssets() {
  static const Names guns{"bazooka", "twin", "blaster", "cannon", "drillnose", "plasma", "shark", "candy", "golden"};
  static const Names rockets{"rocketBazooka", "rocketTwin", "rocketBlaster", "rocketCannon", "rocketDrill",
                             "rocketPlasma", "rocketShark", "rocketCandy", "rocketGolden"};
  static const std::vector<CharacterAsset> assets{
      {"player.json",
       {"Idle", "Idle2", "IdleGunOff", "IdleDrill", "IdleDrill2", "Attack", "Attack2", "AttackDrill", "change", "Appear", "Die",
        "Die2", "DieToxic", "Win", "WinLoop", "Win2", "WinLoop2", "Lose", "Lose2"},
       {"default", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"},
       {"change"},
       {{"rocket", [] { Names names = guns; names.push_back("00/drill"); return names; }()},
        {"00/gun", guns},
        {"00/drill1", {"00/drill1"}},
        {"00/drill2", {"00/drill2"}},
        {"face", {"face"}},
        {"bullet", rockets}},
       {"Die", "Die2", "DieToxic"},
       {}},
      {"enemy.json",
       {"Idle", "Idle2", "JetpackIdle", "Scare", "Scare2", "Win", "Win2", "Lose", "Dead", "Dead2", "Dead3", "DeadToxic",
        "JetpackDead", "JetpackFall", "JetpackLand"},
       {"default", "jetpack", "shield"},
       {},
       {{"jetpack", {"jetpack"}}, {"jetpackFlame", {"flame"}}, {"shieldArm", {"shieldArm"}}},
       {"Dead", "Dead2", "Dead3", "DeadToxic", "JetpackLand"},
       {{"jetpack", "Dead"}}},  // lies on its back; jetpack enemies die through the Jetpack* deaths
      {"hostage.json",
       {"Idle", "Idle2", "Scare", "Scare2", "Die", "Die2", "DieToxic", "Win", "WinLoop", "Win2", "WinLoop2", "Lose", "Lose2"},
       {"default"},
       {},
       {},
       {"Die", "Die2", "DieToxic"},
       {}},
      {"drill.json", {"drillIdle", "drillRun"}, {"default"}, {}, {}, {}, {}},
  };
  return assets;
}

}  // namespace

TEST(SkeletonAssets, EachCharacterLoadsWithTheNamesTheGameUses) {
  for (const CharacterAsset& asset : CharacterAssets()) {
    SCOPED_TRACE(asset.file);
    const SkeletonData::Loaded loaded = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / asset.file);
    // An ASSERT in this loop ends the whole test, so the files after a broken one are not checked
    // in that run. The EXPECT checks below let the loop go on.
    ASSERT_TRUE(loaded) << loaded.error;
    const SkeletonData& data = *loaded.data;
    for (const std::string& animation : asset.animations) {
      ASSERT_NE(data.FindAnimation(animation), nullptr) << animation;
      EXPECT_GT(data.Duration(animation), 0.0f) << animation;
    }
    // The index lookups for skins and slots report an unknown name as a negative number.
    for (const std::string& skin : asset.skins) EXPECT_GE(data.FindSkin(skin), 0) << skin;
    EXPECT_EQ(data.events(), asset.events);
    for (const auto& [slotName, attachments] : asset.attachments) {
      const int slot = data.FindSlot(slotName);
      ASSERT_GE(slot, 0) << slotName;
      for (const std::string& attachment : attachments) {
        bool found = false;
        // Searches all skins, because an attachment need not be in the default one: the jetpack
        // shows only with its own skin.
        for (int skin = 0; skin < static_cast<int>(data.skins().size()); ++skin) found |= data.FindAttachment(skin, slot, attachment) != nullptr;
        EXPECT_TRUE(found) << slotName << " / " << attachment;
      }
    }
  }
}

TEST(SkeletonAssets, PlayerGunChangeSkinsAndJetpack) {
  const auto player = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / "player.json");
  ASSERT_TRUE(player) << player.error;
  const SkeletonAnimationData* change = player.data->FindAnimation("change");
  ASSERT_EQ(change->events.size(), 1u);
  EXPECT_EQ(change->events[0].name, "change");
  const SkeletonAnimationData* gunOff = player.data->FindAnimation("IdleGunOff");
  EXPECT_EQ(gunOff->events.size(), 2u) << "the launcher goes off and comes back within one loop";

  // Every named skin but "00" (the starter look) recolours the shirt, each its own way.
  const int body = player.data->FindSlot("body");
  // The shape comes from skin 0, the default, and ShapeColor then resolves its colour for
  // whichever skin is asked about. That way one shape can be compared across all skins.
  const SkeletonShape& shirt = player.data->FindAttachment(0, body, "body")->shapes[0];
  std::vector<std::pair<SkeletonColor, SkeletonColor>> looks;  // shirt and pants of each skin
  const SkeletonShape& pants = player.data->FindAttachment(0, player.data->FindSlot("legFront"), "legFront")->shapes[0];
  // Starts after the default skin, so that one takes no part in the comparison.
  for (int skin = 1; skin < static_cast<int>(player.data->skins().size()); ++skin) {
    const auto look = std::pair{player.data->ShapeColor(skin, shirt), player.data->ShapeColor(skin, pants)};
    const std::string& name = player.data->skins()[static_cast<size_t>(skin)].name;
    // Skin "00" is the reference here and would always equal itself.
    if (name != "00") {
      EXPECT_FALSE(look.first == player.data->ShapeColor(player.data->FindSkin("00"), shirt)) << name;
    }
    // Two skins may share a shirt or a pants colour, but not both. Comparing with the looks
    // gathered so far covers every pair once.
    for (const auto& other : looks) EXPECT_FALSE(other.first == look.first && other.second == look.second) << name;
    looks.push_back(look);
  }

  // The jetpack and the shield arm show only with their skins.
  const auto enemy = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / "enemy.json");
  ASSERT_TRUE(enemy) << enemy.error;
  TestWorld world;
  auto& figure = world.engine->scene().CreateObject("Enemy").AddComponent<SkeletonAnimation>(enemy.data);
  // No skin or animation has been set yet, so this is the setup pose in the default skin. The
  // handle resolves its attachment through the current skin, which is why SetSkin alone changes
  // the answers below.
  EXPECT_EQ(figure.FindSlot("jetpack").attachment(), nullptr);
  EXPECT_NE(figure.FindSlot("armFront").attachment(), nullptr);
  ASSERT_TRUE(figure.SetSkin("jetpack"));
  EXPECT_NE(figure.FindSlot("jetpack").attachment(), nullptr);
  EXPECT_NE(figure.FindSlot("jetpackFlame").attachment(), nullptr);
  ASSERT_TRUE(figure.SetSkin("shield"));
  EXPECT_NE(figure.FindSlot("shieldArm").attachment(), nullptr);
  EXPECT_EQ(figure.FindSlot("armFront").attachment(), nullptr) << "the shield arm replaces the hanging arm";
}

TEST(SkeletonAssets, CharactersStandOneUnitTallAndNeverSinkIntoTheGround) {
  TestWorld world;
  for (const CharacterAsset& asset : CharacterAssets()) {
    // Files without deaths, such as drill.json, are not figures that stand on the ground.
    if (asset.deaths.empty()) continue;
    SCOPED_TRACE(asset.file);
    const auto loaded = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / asset.file);
    ASSERT_TRUE(loaded) << loaded.error;
    auto& figure = world.engine->scene().CreateObject(asset.file).AddComponent<SkeletonAnimation>(loaded.data);
    // Measured before any animation is set, so these are the bounds of the setup pose.
    const Bounds standing = PoseBounds(figure);
    EXPECT_NEAR(standing.minY, 0.0f, 0.01f) << "feet rest on the origin";
    EXPECT_NEAR(standing.maxY, 1.0f, 0.08f);
    EXPECT_NEAR((standing.minX + standing.maxX) / 2, 0.0f, 0.2f);
    // True when the game does use this skin with this animation, that is, when the pair is not in
    // neverTogether.
    const auto combined = [&asset](const std::string& skin, const std::string& animation) {
      return std::find(asset.neverTogether.begin(), asset.neverTogether.end(), std::pair{skin, animation}) == asset.neverTogether.end();
    };

    for (const SkeletonSkin& skin : loaded.data->skins()) {
      ASSERT_TRUE(figure.SetSkin(skin.name));
      for (const auto& [name, animation] : loaded.data->animations()) {
        if (!combined(skin.name, name)) continue;
        // Played as a one-shot, so the last sample is the final pose. A loop would wrap back to
        // its first key there.
        ASSERT_TRUE(figure.SetAnimation(0, name, false));
        // Advance adds to the track time, so the steps of 0 and then four quarters sample a 2
        // second animation at 0, 0.5, 1, 1.5 and 2 seconds.
        for (int quarter = 0; quarter <= 4; ++quarter) {
          figure.Advance(quarter == 0 ? 0.0 : animation.duration / 4);
          EXPECT_GT(PoseBounds(figure).minY, -0.06f) << skin.name << " " << name << " at " << figure.TrackTime() << " s";
        }
      }
      for (const std::string& death : asset.deaths) {
        if (!combined(skin.name, death)) continue;
        ASSERT_TRUE(figure.SetAnimation(0, death, false));
        // One step of the full duration lands on the final pose, whose top must be well below the
        // standing height of about 1.
        figure.Advance(figure.Duration(death));
        EXPECT_LT(PoseBounds(figure).maxY, 0.55f) << skin.name << " " << death << " does not end lying down";
      }
    }
  }
}

TEST(SkeletonData, KeysInterpolateLinearEasedAndStepped) {
  const auto data = ParseArm();
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->Duration("swing"), 3.0f) << "without a duration an animation lasts until its last key";
  // A key's mode governs the stretch that follows it: "ease" on the key at 1 s shapes 1 to 2 s,
  // and "stepped" on the key at 2 s holds until 3 s. At 1.25 s the rotation is 90 + 90 * 0.15625 =
  // 104.0625, plus the setup 10 gives 114.0625. Translation adds to the setup x of 1 and, having
  // its last key at 2 s, stays at (3, -4) from then on.
  struct Case {
    double time;
    float rotation;  // the arm's setup 10 degrees plus the key value
    Vector2 position;
    float red;
  };
  const Case cases[] = {
      {0.0, 10.0f, {1.0f, 0.0f}, 1.0f},
      {0.5, 55.0f, {1.5f, -1.0f}, 0.75f},        // linear half way
      {1.25, 114.0625f, {2.25f, -2.5f}, 0.375f},  // ease: smoothstep of 0.25 is 0.15625
      {1.5, 145.0f, {2.5f, -3.0f}, 0.25f},
      {2.5, 190.0f, {3.0f, -4.0f}, 0.0f},         // stepped holds 180 until the next key
      {3.0, 10.0f, {3.0f, -4.0f}, 0.0f},
      {7.0, 10.0f, {3.0f, -4.0f}, 0.0f},          // a one-shot holds its last pose
  };
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Setting the animation again restarts it at 0, so the case's time counts from the start and
    // not from the case before.
    ASSERT_TRUE(arm.SetAnimation(0, "swing", false));
    arm.Advance(c.time);
    const SkeletonMatrix bone = *arm.BoneWorld("arm");
    EXPECT_NEAR(AngleDifference(bone.rotation(), c.rotation), 0.0f, 1e-3f);
    EXPECT_NEAR(bone.origin().x, c.position.x, 1e-4f);
    EXPECT_NEAR(bone.origin().y, c.position.y, 1e-4f);
    // Entry 0 is the hand, the first slot declared. Its tint runs from white to black over 2 s, so
    // red at 0.5 s is 0.75.
    EXPECT_NEAR(arm.Pose()[0].tint.r, c.red, 1e-4f);
  }
}

TEST(SkeletonData, PoseComposesBonesAttachmentsAndAimInDrawOrder) {
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  // The gun slot has no setup attachment, so without this call it would draw nothing.
  ASSERT_TRUE(arm.FindSlot("gun").SetAttachment("rifle"));
  // The offset is added to the bone's own rotation: 10 + 80 = 90 degrees.
  ASSERT_TRUE(arm.SetBoneRotationOffset("arm", 80.0f));  // the arm now points straight up

  const std::vector<SlotPose>& pose = arm.Pose();
  ASSERT_EQ(pose.size(), 2u);
  EXPECT_EQ(pose[0].slot->name, "hand");
  EXPECT_EQ(pose[1].slot->name, "gun");
  ASSERT_EQ(pose[1].shapes.size(), 1u);
  // The rifle sits 0.25 along the arm and the arm starts at (1, 0). Turned by 90 degrees, that
  // 0.25 points up and gives (1, 0.25).
  const Vector2 rifleCentre = pose[1].shapes[0].transform.origin();
  EXPECT_NEAR(rifleCentre.x, 1.0f, 1e-5f);
  EXPECT_NEAR(rifleCentre.y, 0.25f, 1e-5f);
  EXPECT_EQ(pose[1].shapes[0].color, (SkeletonColor{0, 1, 0, 1}));
  EXPECT_EQ(pose[0].shapes[0].color, (SkeletonColor{1, 0, 0, 1})) << "palette colour of the default skin";
}

TEST(SkeletonAnimation, OneShotEndsAtItsDurationAndHoldsInGameTime) {
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  ASSERT_TRUE(arm.SetAnimation(0, "swing", false));
  world.Run(2.9);
  EXPECT_FALSE(arm.IsComplete());
  // Takes the world to 3.4 s, past the 3 s duration. The track time must stop at exactly 3, not
  // run on.
  world.Run(0.5);
  EXPECT_TRUE(arm.IsComplete());
  EXPECT_DOUBLE_EQ(arm.TrackTime(), 3.0);
  EXPECT_EQ(arm.CurrentAnimation(), "swing");
  EXPECT_NEAR(AngleDifference(arm.BoneWorld("arm")->rotation(), 10.0f), 0.0f, 1e-3f);

  ASSERT_TRUE(arm.SetAnimation(0, "swing", false));
  // Only running the world shows this, because the scale is applied to game time before it reaches
  // the animation.
  Time::SetTimeScale(0.0);
  world.Run(1.0);
  EXPECT_DOUBLE_EQ(arm.TrackTime(), 0.0) << "a frozen game freezes the animation";
  // The scale is not tied to this world object, so it is put back for whatever runs next.
  Time::SetTimeScale(1.0);
}

TEST(SkeletonAnimation, LoopWrapsAndRaisesEachEventOncePerCrossing) {
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  Names heard;
  // Added before the animation starts, since "step" lies at time 0 and would otherwise be easy to
  // miss.
  arm.AddEventListener([&heard](const std::string& event) { heard.push_back(event); });
  ASSERT_TRUE(arm.SetAnimation(0, "wave", true));

  // "step" falls at 0, 1 and 2 s and "change" at 0.75, 1.75 and 2.75 s, which makes six events in
  // 2.9 s.
  for (int frame = 0; frame < 29; ++frame) arm.Advance(0.1);  // to 2.9 s: three loops begun
  EXPECT_EQ(heard, (Names{"step", "change", "step", "change", "step", "change"}));
  EXPECT_NEAR(arm.TrackTime(), 0.9, 1e-6);

  heard.clear();
  // From 2.9 to 3.2 s the only event on the way is the "step" at 3 s.
  arm.Advance(0.3);  // one frame across the wrap
  EXPECT_EQ(heard, (Names{"step"}));
  EXPECT_NEAR(arm.TrackTime(), 0.2, 1e-6);

  heard.clear();
  // From 3.2 to 5.2 s the events lie at 3.75, 4, 4.75 and 5 s, and they must arrive in that order
  // within a single call.
  arm.Advance(2.0);  // a long frame crosses two wraps
  EXPECT_EQ(heard, (Names{"change", "step", "change", "step"}));

  // A listener that switches animation ends the old one's events at once.
  heard.clear();
  // Changes the animation from inside the event callback, while Advance is still working through
  // the old one.
  const int switcher = arm.AddEventListener([&arm](const std::string& event) {
    if (event == "change") arm.SetAnimation(0, "still", true);
  });
  arm.Advance(2.0);
  // The track stood at 0.2 s, so the 2 s step would have raised "change", "step", "change" and
  // "step" again. The switch at the first "change" drops the other three.
  EXPECT_EQ(heard, (Names{"change"}));
  EXPECT_EQ(arm.CurrentAnimation(), "still");
  arm.RemoveEventListener(switcher);
}

TEST(SkeletonAnimation, SkinsOverrideAttachmentsAndColours) {
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  // The handles are taken once and used across the skin changes below, so they must follow the
  // skin and not hold on to an attachment.
  SlotHandle hand = arm.FindSlot("hand");
  SlotHandle gun = arm.FindSlot("gun");
  ASSERT_TRUE(gun.SetAttachment("rifle"));
  EXPECT_EQ(hand.attachment()->shapes[0].kind, ShapeKind::Ellipse);  // a circle
  // A circle is stored as an ellipse with its r as radius, here 0.1.
  EXPECT_EQ(hand.attachment()->shapes[0].size.x, 0.1f);

  ASSERT_TRUE(arm.SetSkin("blue"));
  EXPECT_EQ(arm.SkinName(), "blue");
  EXPECT_EQ(hand.attachment()->shapes[0].size.x, 0.2f) << "the skin's own attachment";
  EXPECT_EQ(arm.Pose()[0].shapes[0].color, (SkeletonColor{0, 0, 1, 1}));
  EXPECT_NE(gun.attachment(), nullptr) << "what the skin lacks comes from the default skin";

  ASSERT_TRUE(arm.SetSkin("bare"));
  // A null entry differs from a missing one: "blue" has no gun entry and falls back to the default
  // skin, while "bare" names the rifle as null and hides it.
  EXPECT_EQ(gun.attachment(), nullptr) << "a null in a skin hides the default attachment";
  // The slot keeps the chosen name even when the skin gives nothing for it, so another skin can
  // show the rifle again.
  EXPECT_EQ(gun.attachmentName(), "rifle");
  // A slot with nothing to draw keeps its entry in the pose, so indices still match the slot
  // order.
  EXPECT_TRUE(arm.Pose()[1].shapes.empty());
  EXPECT_EQ(arm.Pose()[0].shapes[0].color, (SkeletonColor{1, 0, 0, 1})) << "palette falls back to the default skin";

  EXPECT_FALSE(arm.SetSkin("gold"));
  // A refused skin leaves the current one in place.
  EXPECT_EQ(arm.SkinName(), "bare");
}

TEST(SkeletonAnimation, AttachmentSetByCodeHoldsUntilAKeyForItsSlot) {
  TestWorld world;
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  SlotHandle hand = arm.FindSlot("hand");
  SlotHandle gun = arm.FindSlot("gun");
  ASSERT_TRUE(hand && gun);

  ASSERT_TRUE(arm.SetAnimation(0, "wave", true));
  EXPECT_EQ(hand.attachmentName(), "fist") << "keys at time 0 apply when the animation starts";
  arm.Advance(0.1);
  // Clearing counts as a choice made by code: it must outlast the Advance to 0.4 s, as no hand key
  // lies in between.
  hand.ClearAttachment();
  ASSERT_TRUE(gun.SetAttachment("rifle"));
  arm.Advance(0.3);
  EXPECT_EQ(hand.attachmentName(), "");
  arm.Advance(0.2);  // crosses the key at 0.5
  EXPECT_EQ(hand.attachmentName(), "open");
  arm.Advance(0.5);  // wraps onto the key at 0
  EXPECT_EQ(hand.attachmentName(), "fist");
  // Five more loops pass over the hand's keys many times, and the gun must stay untouched by them.
  arm.Advance(5.0);
  EXPECT_EQ(gun.attachmentName(), "rifle") << "no key for the gun slot: it holds across loops";

  ASSERT_TRUE(arm.SetAnimation(0, "still", true));
  // The setup gives the hand "open" and the gun nothing, so both the key's "fist" and the rifle
  // set by code are gone.
  EXPECT_EQ(hand.attachmentName(), "open") << "a new animation starts from the setup attachments";
  EXPECT_EQ(gun.attachmentName(), "");

  EXPECT_FALSE(gun.SetAttachment("sword"));
  EXPECT_EQ(gun.attachment(), nullptr);
  // An unknown slot gives a handle that tests false, so callers can check it before use.
  EXPECT_FALSE(arm.FindSlot("tail"));
}

TEST(SkeletonAnimation, UnknownNamesWarnNamingTheSkeletonAndKeepPlaying) {
  TestWorld world;
  // Declared after the world, so it is destroyed first and closes the file before the world's
  // folder goes.
  WarningLog log(world.folder.path() / "log.txt");
  auto& arm = world.engine->scene().CreateObject("Arm").AddComponent<SkeletonAnimation>(ParseArm());
  ASSERT_TRUE(arm.SetAnimation(0, "wave", true));
  arm.Advance(0.2);

  EXPECT_FALSE(arm.SetAnimation(0, "dance", true));
  EXPECT_EQ(arm.CurrentAnimation(), "wave");
  // The refused animation must not restart the current one either: the track stays at 0.2 s.
  EXPECT_NEAR(arm.TrackTime(), 0.2, 1e-9);
  EXPECT_EQ(arm.Duration("dance"), 0.0f);
  EXPECT_FLOAT_EQ(arm.Duration("wave"), 1.0f);
  EXPECT_FALSE(arm.SetAnimation(1, "wave", true)) << "one track only";

  // Read last, because this closes the log.
  const std::string warnings = log.Warnings();
  EXPECT_NE(warnings.find("skeleton \"arm\": no animation \"dance\""), std::string::npos) << warnings;
}

TEST(SkeletonData, LoadsByNameFromTheEngineAssetsOnce) {
  TestWorld world;
  // A single bone is enough for a valid skeleton, as slots, skins and animations may be left out.
  world.folder.Write("assets/skeletons/tiny.json", R"({"bones": [{"name": "root"}]})");
  const auto first = SkeletonData::Load("tiny");
  ASSERT_TRUE(first) << first.error;
  EXPECT_EQ(first.data->name(), "tiny");
  // Compares the pointers, not the contents: a second load must hand out the same shared data.
  EXPECT_EQ(SkeletonData::Load("tiny").data, first.data);

  const auto missing = SkeletonData::Load("nobody");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("nobody.json"), std::string::npos) << missing.error;
  EXPECT_FALSE(SkeletonData::Load("../tiny"));
}

// An error message has to lead the author of a skeleton file to the faulty entry, so each case
// breaks one thing and lists the fragments the message must contain. Fragments leave the rest of
// the wording free to change.
TEST(SkeletonData, BrokenFilesNameTheFileAndTheEntry) {
  struct Case {
    const char* what;
    const char* text;
    Names mentions;
  };
  const Case cases[] = {
      {"not JSON", R"({"bones": [ {"name": "root"})", {"not valid JSON"}},
      {"unknown parent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "body"}]})",
       {"bones[1] \"arm\"", "parent \"body\""}},
      {"missing slot", R"({"bones": [{"name": "root"}], "animations": {"wave": {"timelines": [{"slot": "hand", "color": [[0, "#ffffff"]]}]}}})",
       {"animation \"wave\"", "slot \"hand\""}},
      {"missing bone", R"({"bones": [{"name": "root"}], "animations": {"wave": {"timelines": [{"bone": "arm", "rotate": [[0, 5]]}]}}})",
       {"animation \"wave\"", "bone \"arm\""}},
      {"typo in a field", R"({"bones": [{"name": "root", "rotaton": 5}]})", {"bones[0] \"root\"", "\"rotaton\""}},
      {"undeclared event", R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [[0.1, "boom"]]}}})", {"animation \"a\"", "\"boom\""}},
      {"keys going back", R"({"bones": [{"name": "root"}], "animations": {"a": {"timelines": [{"bone": "root", "rotate": [[1, 0], [0.5, 3]]}]}}})",
       {"animation \"a\"", "rotate key 1"}},
      {"duration too short", R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 0.5, "timelines": [{"bone": "root", "rotate": [[1, 0]]}]}}})",
       {"animation \"a\"", "duration"}},
      {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})", {"slots[0] \"s\"", "#rrggbb"}},
      {"unknown palette colour",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"attachments": {"s": {"a": {"shape": "circle", "r": 1, "color": "skin"}}}}}})",
       {"skin \"default\" slot \"s\" attachment \"a\"", "colour \"skin\""}},
      {"setup attachment in no skin", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "hat"}]})",
       {"slots[0] \"s\"", "\"hat\""}},
      {"attachment key in no skin",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"timelines": [{"slot": "s", "attachment": [[0, "hat"]]}]}}})",
       {"animation \"a\"", "\"hat\""}},
      {"unknown shape", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"attachments": {"s": {"a": {"shape": "star"}}}}}})",
       {"attachment \"a\"", "\"star\""}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases reuse one path, so LoadFile has to read the file anew each time and not return an
    // earlier result.
    const auto file = folder.Write("skeletons/broken.json", c.text);
    const SkeletonData::Loaded loaded = SkeletonData::LoadFile(file);
    ASSERT_FALSE(loaded);
    // Finding the prefix with rfind at position 0 means the message must start with the full path,
    // not merely contain it.
    EXPECT_EQ(loaded.error.rfind(file.string() + ": ", 0), 0u) << loaded.error;
    for (const std::string& mention : c.mentions) EXPECT_NE(loaded.error.find(mention), std::string::npos) << loaded.error;
  }
}
