/*
 * Exercises the water spawners, the particles they pour and the pickers that recolour them, mostly
 * by playing small levels in a simulated game. WaterLevel builds the map text, Pour writes it to
 * the game's folder and plays it for a set time, and the tests then read the returned report or
 * the live scene. The scene outlives the play, so a test can go on stepping `world` and calling
 * the spawner directly. Particles come from a pool in the single Hydrel_ObjectManager and are lent
 * again from level to level, so pool sizes and particle state depend on what the same test played
 * before.
 */
#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "SimulatedPlay.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "water/Hydrel_ObjectManager.h"
#include "water/Hydrel_Spawner.h"
#include "water/MetaballParticleClass.h"
#include "water/WaterColorScheme.h"
#include "water/WaterMaterial.h"

namespace {

using namespace LevelFixture;

// At the fixture's delay of 0.03 s, twelve particles take about 0.36 s to pour, so a play of half
// a second sees all of them out.
constexpr int kDrops = 12;

// The opening bracket alone has size 1, so a comma goes in only once something follows it. No
// properties give "[]", which leaves a spawner at its own defaults.
std::string PropertyList(const std::vector<std::string>& properties) {
  std::string list = "[";
  for (const std::string& property : properties) list += (list.size() > 1 ? "," : "") + property;
  return list + "]";
}

// A floor whose top is at y = -8, the player on its left, an enemy at `enemyX` and, above
// x = 3, a spout of `kDrops` small particles with `spoutProperties`; `objects` go with them,
// and `water` beside the spout.
std::string WaterLevel(std::vector<std::string> spoutProperties, float enemyX = 3,
                       std::vector<std::string> objects = {}, std::vector<std::string> water = {}) {
  // The fixture's own values, unless given.
  for (const std::string& property :
       {Int("water_Count", kDrops), Float("delayBetweenParticles", 0.03f), Float("size", 0.2f)}) {
    // The name is everything before the property text's first comma, so this relies on the fixture
    // helpers writing the name ahead of that comma.
    const std::string name = property.substr(0, property.find(','));
    // A fixture value is added only when the caller gave none of that name, so a test can pass
    // water_Count -1 and have it reach the loader. The comma in the comparison makes the whole
    // name match, not just its beginning.
    if (std::none_of(spoutProperties.begin(), spoutProperties.end(),
                     [&](const std::string& given) { return given.starts_with(name + ","); }))
      spoutProperties.push_back(property);
  }
  objects.push_back(Point(2, "PlayerPosition", "", {-4, -8}));
  // The spout has id 4 and the enemy id 3, and the pickers' Link properties refer to these
  // numbers. Objects added by a test need other ids, such as 5, 6 or 10. With the default `enemyX`
  // of 3 the enemy stands right under the spout.
  water.push_back(Point(4, "Spout", "Hydrel_Spawner", {3, -5}, 0, PropertyList(spoutProperties)));
  return Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
              {"Dad_Object", objects},
              {"Dad_Enemy", {Point(3, "Enemy", "Enemy", {enemyX, -8})}},
              {"Dad_Water", water}});
}

// A colour-scheme helper that records each call it gets.
class RecordingScheme : public WaterColorScheme {
 public:
  // Calls in the order they arrive, as text. A test clears the list between two rounds to see only
  // what the second one sent.
  std::vector<std::string> calls;

  // Like the other overrides, records first and then forwards to the base class, so the scheme
  // still does its real work on the material while being watched.
  void SetFresnelColor(Color strokeColor) override {
    calls.push_back(fmt::format("SetFresnelColor {}", Text(strokeColor)));
    WaterColorScheme::SetFresnelColor(strokeColor);
  }
  void SetSorting(int sortingID) override {
    calls.push_back(fmt::format("SetSorting {}", sortingID));
    WaterColorScheme::SetSorting(sortingID);
  }
  void SetColorScheme(int scheme, WaterMaterial* material, Color fill, Color stroke, float cutoff, float width) override {
    calls.push_back(fmt::format("SetColorScheme {} {} {} {} {} {}", scheme, material ? "material" : "none", Text(fill),
                                Text(stroke), cutoff, width));
    WaterColorScheme::SetColorScheme(scheme, material, fill, stroke, cutoff, width);
  }

  // fmt writes a float in its shortest form, so a channel of 1.0f reads "1" and opaque green
  // becomes "(0,1,0,1)". The expected call strings depend on this.
  static std::string Text(Color c) { return fmt::format("({},{},{},{})", c.r, c.g, c.b, c.a); }
};

// Each test gets a fresh fixture, with its own `world` from SimulatedPlay. The members are public
// because PouredLayers, a free function, calls Pour from outside the class.
class WaterTest : public ::testing::Test, public SimulatedPlay {
 public:
  // The same duration goes into the script's wait and into Play's limit. Playing two levels in one
  // test under different file names keeps the same `world`, which is how the tests reach particles
  // that have been used before.
  SimulationReport Pour(const std::string& file, const std::string& level, double seconds = 2.0) {
    world.folder.Write(file, level);
    return Play(file, "wait " + std::to_string(seconds) + "\n", seconds);
  }

  // Turns each kill event into "name by killer", in report order, and skips other events.
  // Comparing the whole list also catches a second kill or one by something else.
  static std::vector<std::string> Kills(const SimulationReport& report) {
    std::vector<std::string> kills;
    for (const auto& event : report.events)
      if (event["type"] == "kill") kills.push_back(event["name"].get<std::string>() + " by " + event["killer"].get<std::string>());
    return kills;
  }

  // Looks the spout up by name in the current scene, so fetch it again after each Pour, which
  // brings in another level with a spout of its own.
  Hydrel_Spawner& Spout() {
    GameObject* spout = world.engine->scene().Find("Spout");
    EXPECT_NE(spout, nullptr);
    return *spout->GetComponent<Hydrel_Spawner>();
  }
};

// Both levels differ only in isToxic, with the enemy directly below the spout. One kill is
// expected although twelve particles fall, and the killer is named by the particle's tag.
TEST_F(WaterTest, ToxicWaterKillsTheEnemyItPoursOnAndPlainWaterDoesNot) {
  const struct {
    bool toxic;
    std::vector<std::string> kills;
  } cases[] = {{true, {"Enemy by Water_Toxic"}}, {false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toxic ? "toxic" : "plain");
    const SimulationReport report = Pour(c.toxic ? "toxic.tmj" : "plain.tmj", WaterLevel({Bool("isToxic", c.toxic)}));
    EXPECT_EQ(Kills(report), c.kills) << report.ToJson().dump();
  }
}

// The first level puts the enemy at x = -1, four units left of the spout, so it survives. The
// second puts it right under the spout, where any toxicity left on a reused particle would show up
// as a kill.
TEST_F(WaterTest, AParticleThatPouredToxicWaterPoursHarmlessPlainWaterWhenLentAgain) {
  // A few toxic particles, far from the first level's enemy: a win would end that game's play.
  const SimulationReport toxic = Pour("toxic.tmj", WaterLevel({Bool("isToxic", true), Int("water_Count", 4)}, -1));
  EXPECT_EQ(Kills(toxic), std::vector<std::string>{}) << toxic.ToJson().dump();
  // Confirms that the particles really were toxic; otherwise the plain tag checked at the end
  // would prove nothing about resetting them.
  for (const MetaballParticleClass* drop : Spout().waterDropsClasses)
    ASSERT_EQ(ToString(drop->gameObject().tag), "Water_Toxic");
  const SimulationReport plain = Pour("plain.tmj", WaterLevel({Bool("isToxic", false)}));
  EXPECT_EQ(Kills(plain), std::vector<std::string>{}) << plain.ToJson().dump();

  // The toxic level's particles served the plain one too.
  ASSERT_NE(Hydrel_ObjectManager::instance, nullptr);
  // The first level took 4 particles and the second needs 12. A single pool of exactly 12 means
  // the 4 were lent again and 8 were added; without reuse there would be 16.
  ASSERT_EQ(Hydrel_ObjectManager::instance->waters.size(), 1u);
  EXPECT_EQ(Hydrel_ObjectManager::instance->waters[0].size(), static_cast<size_t>(kDrops));
  for (const MetaballParticleClass* drop : Spout().waterDropsClasses) EXPECT_EQ(ToString(drop->gameObject().tag), "Water");
}

TEST_F(WaterTest, ParticlesALaserRemovesAreEmittedAgainOnlyWithLoop) {
  // The beam, right of the player and the enemy, crosses the stream below the spout and takes
  // every toxic particle.
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "Loop" : "no Loop");
    // The enemy at x = -1 is clear of both the stream at x = 3 and the beam at x = 1, so no win
    // cuts the play short while particles are being removed.
    Pour(loop ? "loop.tmj" : "once.tmj",
         WaterLevel({Bool("isToxic", true), Bool("Loop", loop)}, -1, {Point(10, "Beam", "Laser", {1, -6.5f})}));
    const Hydrel_Spawner& spout = Spout();
    // More than 24 emissions from 12 particles means that some were poured at least three times.
    // Without Loop the count stops at exactly 12, even though the beam frees particles.
    if (loop)
      EXPECT_GT(spout.water_Spawned_Count, 2 * kDrops);
    else
      EXPECT_EQ(spout.water_Spawned_Count, kDrops);
    // With Loop the emission stays on, waiting for particles to come back; without it, it ends
    // once the count is reached.
    EXPECT_EQ(spout.isSpawning, loop);
    EXPECT_EQ(Hydrel_ObjectManager::instance->waters[0].size(), static_cast<size_t>(kDrops)) << "no new particles";
  }
}

// The button stands under the spout and the enemy well to the left. Exactly one press is expected
// for the whole toxic stream, not one per particle, and it names the tag "Water_Toxic".
TEST_F(WaterTest, ToxicWaterPressesAFloorButtonAndPlainWaterDoesNot) {
  for (const bool toxic : {true, false}) {
    SCOPED_TRACE(toxic ? "toxic" : "plain");
    const SimulationReport report =
        Pour(toxic ? "toxic.tmj" : "plain.tmj",
             WaterLevel({Bool("isToxic", toxic)}, -1, {Point(10, "Button", "ButtonDoor", {3, -8})}));
    std::vector<std::string> presses;
    for (const auto& event : report.events)
      if (event["type"] == "buttonPress") presses.push_back(event["by"]);
    EXPECT_EQ(presses, toxic ? std::vector<std::string>{"Water_Toxic"} : std::vector<std::string>{})
        << report.ToJson().dump();
  }
}

TEST_F(WaterTest, TheActiveDropsCarryTheSpawnersColoursAndPosition) {
  // An eight-digit colour starts with its alpha: "#80ff0000" is red with alpha 0x80, which is
  // 128/255. Six digits, as in "#00ff00", give full alpha.
  Pour("colours.tmj", WaterLevel({Colour("fillColor", "#80ff0000"), Colour("StrokeColor", "#00ff00")}, -1), 0.5);
  LiquidLayers layers;
  Hydrel_ObjectManager::instance->AppendLiquid(layers, 0.0);
  ASSERT_EQ(layers.layers().size(), 1u);
  const std::vector<LiquidDrop>& drops = layers.layers()[0].drops;
  ASSERT_FALSE(drops.empty());
  for (const LiquidDrop& drop : drops) {
    EXPECT_EQ(drop.fill, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(drop.stroke, (Color{0, 1, 0, 1}));
    // With the fixture's size of 0.2 the body's radius is 0.2 * 1.5 = 0.3, which kLiquidReach then
    // scales for drawing.
    EXPECT_NEAR(drop.radius, 0.2f * 1.5f * MetaballParticleClass::kLiquidReach, 1e-5f) << "the body's radius, widened";
    EXPECT_GT(drop.position.y, -8.0f) << "above the floor";
  }
}

// Does not use the WaterTest fixture, since that would hold a game of its own during the whole
// test. Each call of `play` creates a game and destroys it on return, before the next one begins.
TEST(WaterPlayTest, ALevelWithWaterPlaysTheSameTwice) {
  // One game at a time: the scene-wide managers are single.
  const auto play = [] {
    SimulatedPlay game;
    game.world.folder.Write("twice.tmj", WaterLevel({Bool("isToxic", true)}, 2.6f));
    nlohmann::json report = game.Play("twice.tmj", "wait 2\n", 2).ToJson();
    report.erase("level");  // the temporary folder's path
    return report.dump();
  };
  // The first report must contain a toxic hit. Two plays in which nothing happened would also be
  // equal and would show nothing about the water's repeatability.
  const std::string first = play();
  EXPECT_NE(first.find("Water_Toxic"), std::string::npos) << "the water reaches the enemy: " << first;
  EXPECT_EQ(play(), first);
}

TEST_F(WaterTest, ALevelPlayedRightAfterAWinIsPlayedThrough) {
  // The first play stops just before its win display opens, which the second must not see.
  const SimulationReport first = Pour("first.tmj", WaterLevel({Bool("isToxic", true)}));
  ASSERT_EQ(Kills(first), std::vector<std::string>{"Enemy by Water_Toxic"}) << first.ToJson().dump();
  // The second play lasts only 1 s, yet its own enemy must be killed within it, so it has to start
  // as a fresh game and not carry on from the first one's win.
  const SimulationReport second = Pour("second.tmj", WaterLevel({Bool("isToxic", true)}), 1.0);
  EXPECT_EQ(Kills(second), std::vector<std::string>{"Enemy by Water_Toxic"}) << second.ToJson().dump();
  EXPECT_EQ(second.enemiesLeft, 0);
}

// Each case spoils one property and lets WaterLevel fill in the rest, so the load can fail only
// for the reason under test. The loader must return null and name the problem in `error`; matching
// a part of the message leaves its surroundings free to change.
TEST_F(WaterTest, ASpawnerWithUnusableValuesIsReported) {
  const struct {
    std::string property;
    std::string expected;
  } cases[] = {
      {Colour("fillColor", "blue"), "\"fillColor\" should be a colour"},
      {Colour("StrokeColor", "#12345"), "\"StrokeColor\" should be a colour"},
      {Int("water_Count", -1), "water_Count must lie between 0 and"},
      {Float("size", 0), "size must lie above 0"},
      {Float("delayBetweenParticles", -0.1f), "delayBetweenParticles must not be negative"},
      {Float("distortion", 1e30f), "distortion and distortion_Speed must lie within"},
      {String("hydrelType", "Lava"), "hydrelType must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    const auto file = world.folder.Write("broken.tmj", WaterLevel({c.property}));
    std::string error;
    EXPECT_EQ(LoadGameLevel(file, error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }

  // A spawner outside the water's layer.
  const auto file = world.folder.Write(
      "outside.tmj", Map({{"Dad_Enemy", {Point(3, "Enemy", "Enemy", {3, -8})}},
                          {"Dad_Object", {Point(2, "PlayerPosition", "", {-4, -8}), Point(4, "Spout", "Hydrel_Spawner", {3, -5})}}}));
  std::string error;
  EXPECT_EQ(LoadGameLevel(file, error), nullptr);
  EXPECT_NE(error.find("Spout"), std::string::npos) << error;
  EXPECT_NE(error.find("a Hydrel_Spawner belongs in the layer \"Dad_Water\""), std::string::npos) << error;
}

TEST_F(WaterTest, TheGlowPulsesBetweenHalfAndFullOverTenSeconds) {
  Hydrel_ObjectManager& manager = *Hydrel_ObjectManager::instance;
  // The timing checks need the pulse to start at full: from 1.0 it falls to 0.5 in 5 s and climbs
  // back by 10 s.
  manager.Init();
  // The starting values are the wrong way round on purpose, so the first step already replaces
  // them with real readings as far as the glow allows.
  float low = 1, high = 0;
  // 1500 steps of 0.01 s make 15 s, one and a half periods, so the lower turn is passed once and
  // reached again at the end. A change of 0.5 in 500 steps averages 0.001 per step, so the
  // tolerance of 2e-3 allows for about two steps.
  for (int step = 1; step <= 1500; ++step) {
    manager.PulseGlow(0.01f);
    low = std::min(low, manager.glow_Percent);
    high = std::max(high, manager.glow_Percent);
    if (step == 500) {
      EXPECT_NEAR(manager.glow_Percent, 0.5f, 2e-3f) << "half way after 5 s";
    }
    if (step == 1000) {
      EXPECT_NEAR(manager.glow_Percent, 1.0f, 2e-3f) << "back to full after 10 s";
    }
  }
  // Exact comparison is intended: the glow must land on its bounds and never overshoot them,
  // whatever rounding the small steps add up.
  EXPECT_EQ(low, 0.5f);
  EXPECT_EQ(high, 1.0f);
}

}  // namespace

namespace {

// Each type is applied twice with equal arguments. Regular and Refracting send the outline colour
// and sorting once and then stay silent, while Toon repeats its colour scheme on each call and
// only its sorting is remembered.
TEST_F(WaterTest, EachRenderTypeSetsItsMaterialValuesAndTellsTheHelperOnlyWhatChanged) {
  const Color fill{1, 0, 0, 1}, stroke{0, 1, 0, 1};
  const struct {
    std::string type;
    std::map<std::string, float> floats;
    std::vector<std::string> firstCalls, againCalls;
  } cases[] = {
      {"Regular",
       {{"_constant", 0.3f}, {"_botmcut", 0.25f}},
       {"SetFresnelColor (0,1,0,1)", "SetSorting 2"},
       {}},
      {"Refracting",
       {{"_AmountOfTintColor", 0.4f}, {"_Mag", 6.0f}, {"_Speed", 7.0f}},
       {"SetFresnelColor (0,1,0,1)", "SetSorting 2"},
       {}},
      {"Toon",
       {{"_Cutoff", 0.25f}, {"__Cutoff", 0.25f}, {"_Stroke", 0.3f}},
       {"SetColorScheme 3 material (1,0,0,1) (0,1,0,1) 0.25 0.3", "SetSorting 2"},
       {"SetColorScheme 3 material (1,0,0,1) (0,1,0,1) 0.25 0.3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A new spawner for each case, because it remembers what it last sent; a shared one would make
    // the first round of calls depend on the case before.
    Hydrel_Spawner& spawner = world.engine->scene().CreateObject("Probe").AddComponent<Hydrel_Spawner>();
    auto helper = std::make_shared<RecordingScheme>();
    spawner.colorScheme = helper;
    spawner.hydrelType = c.type;
    spawner.fillColor = fill;
    spawner.StrokeColor = stroke;
    spawner.sorting = 2;
    spawner.ColorScheme = 3;
    spawner.alphaCutOff = 0.25f;
    spawner.alphaStroke = 0.3f;
    spawner.intensity = 0.4f;
    spawner.distortion = 0.6f;
    spawner.distortion_Speed = 0.7f;
    const auto apply = [&] {
      if (c.type == "Regular") spawner.SetRegularWaterparams(fill, stroke, 0.25f, 0.3f);
      // Distortion and speed reach the material ten times larger: 0.6 is stored as "_Mag" 6 and
      // 0.7 as "_Speed" 7, while the intensity of 0.4 is stored unchanged as "_AmountOfTintColor".
      if (c.type == "Refracting") spawner.SetRefractingWaterparams(0.4f, 0.6f, 0.7f);
      if (c.type == "Toon") spawner.SetToonWaterparams(fill, stroke, 0.25f, 0.3f);
    };
    apply();
    EXPECT_EQ(helper->calls, c.firstCalls);
    helper->calls.clear();
    apply();
    EXPECT_EQ(helper->calls, c.againCalls) << "the outline colour and the sorting were sent already";
    // The fallback of -1 is none of the expected values, so a property that was never set fails
    // the comparison.
    for (const auto& [name, value] : c.floats) EXPECT_FLOAT_EQ(spawner.water_Material->GetFloat(name, -1), value) << name;
    if (c.type == "Toon") {
      EXPECT_EQ(spawner.water_Material->GetColor("_Color", {}), fill);
      EXPECT_EQ(spawner.water_Material->GetColor("_StrokeColor", {}), stroke);
    }
  }

  // Without a material the regular parameters are skipped, helper calls included.
  Hydrel_Spawner& bare = world.engine->scene().CreateObject("Bare").AddComponent<Hydrel_Spawner>();
  auto helper = std::make_shared<RecordingScheme>();
  bare.colorScheme = helper;
  // The material is removed after the component is created, since a new spawner already has one,
  // as the cases above rely on.
  bare.water_Material = nullptr;
  bare.sorting = 1;
  bare.SetRegularWaterparams(fill, stroke, 0.2f, 0.2f);
  EXPECT_EQ(helper->calls, std::vector<std::string>{});
}

// The liquid's layers after pouring `level` for half a second.
std::vector<LiquidLayers::Layer> PouredLayers(WaterTest& test, const std::string& level) {
  // Half a second is enough for the fixture's 12 particles at 0.03 s each, and short enough for
  // the liquid to be still there.
  test.Pour("look.tmj", level, 0.5);
  LiquidLayers layers;
  Hydrel_ObjectManager::instance->AppendLiquid(layers, 0.0);
  // Copies the layers out, because `layers` is a local object and ends with this function.
  return {layers.layers().begin(), layers.layers().end()};
}

TEST_F(WaterTest, TheRenderTypeShowsInTheDrawnLiquid) {
  // The alpha of 0.8 matches "cc" in "#ccff8000": 0xcc is 204, and 204/255 is 0.8. For Refracting
  // the intensity scales it, 0.8 * 0.5 = 0.4, which is the alpha that case expects.
  const Color fill = Color::Hex(0xFF8000, 0.8f), stroke = Color::Hex(0x00FF00);
  const std::vector<std::string> colours{Colour("fillColor", "#ccff8000"), Colour("StrokeColor", "#00ff00"),
                                         Float("alphaCutOff", 0.3f), Float("alphaStroke", 0.1f)};
  const auto with = [&](std::vector<std::string> more) {
    // The common colours go after the case's own properties, so `properties[0]` tells the cases
    // apart in the trace. The regular case has none of its own and shows its fill colour.
    more.insert(more.end(), colours.begin(), colours.end());
    return more;
  };
  const struct {
    std::vector<std::string> properties;
    Color fill;
    bool glows, wobbles;
  } cases[] = {
      {with({}), fill, true, false},
      {with({String("hydrelType", "Refracting"), Float("intensity", 0.5f)}), fill.WithAlpha(0.4f), true, true},
      // The particles are pure green, drawn in the colours registered for the green channel.
      {with({String("hydrelType", "Toon"), Int("ColorScheme", 2)}), fill, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.properties[0]);
    const auto layers = PouredLayers(*this, WaterLevel(c.properties, -1));
    ASSERT_EQ(layers.size(), 1u);
    const LiquidLook& look = layers[0].look;
    EXPECT_FLOAT_EQ(look.alphaCutOff, 0.3f);
    EXPECT_FLOAT_EQ(look.alphaStroke, 0.1f);
    EXPECT_EQ(look.glow > 0, c.glows);
    EXPECT_EQ(look.wobble > 0, c.wobbles);
    ASSERT_FALSE(layers[0].drops.empty());
    for (const LiquidDrop& drop : layers[0].drops) {
      EXPECT_NEAR(drop.fill.a, c.fill.a, 1e-3f);
      // Alpha is set to 0 on both sides so that red, green and blue can be compared exactly, while
      // the alpha itself is allowed a small tolerance above.
      EXPECT_EQ(drop.fill.WithAlpha(0), c.fill.WithAlpha(0));
      EXPECT_EQ(drop.stroke, stroke);
    }
  }
  // Relies on the toon case being last in the table, since the scene still holds that level's
  // spout.
  for (const MetaballParticleClass* particle : Spout().waterDropsClasses)
    EXPECT_EQ(particle->GetWaterColor(), (Color{0, 1, 0, 1})) << "a toon particle carries its channel colour";
}

TEST_F(WaterTest, SpawnersOfDifferentLooksPourLiquidsOfTheirOwn) {
  // A second spout with a thicker cut-off and a higher sorting, and a third like the first.
  const auto spout = [](int id, const char* name, float x, std::vector<std::string> properties) {
    // WaterLevel fills in values only for its own spout, so the extra ones need their count and
    // size here. Six particles at the spawner's default delay of 0.05 s are out after about 0.3 s,
    // within the half second played.
    properties.push_back(Int("water_Count", 6));
    properties.push_back(Float("size", 0.2f));
    return Point(id, name, "Hydrel_Spawner", {x, -5}, 0, PropertyList(properties));
  };
  const auto layers = PouredLayers(*this, WaterLevel({}, -1, {},
                                                     {spout(5, "Thick", -2, {Float("alphaCutOff", 0.5f), Int("sorting", 1)}),
                                                      spout(6, "Alike", 0, {})}));
  ASSERT_EQ(layers.size(), 2u);
  // Spouts with the same look and sorting share one layer: "Spout" and "Alike" give 12 + 6 = 18
  // drops at sorting 0 and the default cut-off of 0.2, while "Thick" keeps its 6 apart at sorting
  // 1.
  std::map<int, std::pair<float, size_t>> bySorting;  // the cut-off and drops of each sorting
  for (const auto& layer : layers) bySorting[layer.sorting] = {layer.look.alphaCutOff, layer.drops.size()};
  EXPECT_EQ(bySorting[0], (std::pair<float, size_t>{0.2f, kDrops + 6}));
  EXPECT_EQ(bySorting[1], (std::pair<float, size_t>{0.5f, 6}));
}

TEST_F(WaterTest, AnEmissionWithAnInitialDelayStartsLate) {
  Pour("delay.tmj", WaterLevel({}, -1), 0.5);
  Hydrel_Spawner& spout = Spout();
  const auto active = [&] {
    return std::count_if(spout.waterDropsClasses.begin(), spout.waterDropsClasses.end(),
                         [](const MetaballParticleClass* p) { return p->Active(); });
  };
  // Takes back the particles poured so far, so that whatever is active later can only come from
  // the delayed Spawn.
  spout.Restore();
  ASSERT_EQ(active(), 0);
  spout.Spawn(kDrops, {}, {}, 0.5f);
  // The two runs straddle the 0.5 s delay: nothing may be out at 0.45 s, and at 0.55 s the
  // emission must have begun.
  world.Run(0.45);
  EXPECT_EQ(active(), 0);
  world.Run(0.1);
  EXPECT_GT(active(), 0);
  EXPECT_TRUE(spout.isSpawning);
}

TEST_F(WaterTest, AnotherSpawnWhileEmittingLeavesTheRunningEmissionGoing) {
  // After 0.1 s only a few of the 12 particles are out, so the next Spawn falls in the middle of
  // an emission. Loop is off so that the emission has an end to check.
  Pour("again.tmj", WaterLevel({Bool("Loop", false)}, -1), 0.1);
  Hydrel_Spawner& spout = Spout();
  ASSERT_TRUE(spout.isSpawning);
  spout.Spawn();
  // 0.1 + 0.5 s is well beyond the 0.36 s one emission takes. A second emission beside the first,
  // or a restart, would push the count past 12.
  world.Run(0.5);
  EXPECT_EQ(spout.water_Spawned_Count, kDrops) << "every particle poured, once";
  EXPECT_FALSE(spout.isSpawning);
}

// Without Loop SpawnAll emits water_Default_Count particles; with Loop it ignores that number and
// emits all 12. DynamicChanges decides the push: when on, speed_Init applies, and when off, the
// speed passed in, here 500 to the left.
TEST_F(WaterTest, AllAtOnceEmitsTheDefaultCountOrWithLoopEveryParticle) {
  const struct {
    bool loop, dynamic;
    int defaultCount;
    int active;
    bool pushedLeft;  // by the given speed rather than speed_Init
  } cases[] = {{false, true, 5, 5, false}, {true, true, 5, kDrops, false}, {false, false, kDrops, kDrops, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Loop " << c.loop << ", DynamicChanges " << c.dynamic);
    Pour("all.tmj", WaterLevel({Float("delayBetweenParticles", 0), Bool("Loop", c.loop)}, -1), 0.1);
    Hydrel_Spawner& spout = Spout();
    // The level has already poured by itself, so its particles are taken back first to make all 12
    // available to SpawnAll.
    spout.Restore();
    spout.DynamicChanges = c.dynamic;
    spout.water_Default_Count = c.defaultCount;
    spout.SpawnAll({-500, 0});
    EXPECT_TRUE(spout.isSpawning);
    EXPECT_EQ(spout.water_Used_Count, c.active);
    // One frame lets the push show in the bodies' velocities, whose sign tells which of the two
    // speeds was used.
    world.Frame();
    int active = 0;
    for (const MetaballParticleClass* particle : spout.waterDropsClasses) {
      // In the case that emits 5 of 12 particles the other 7 stay inactive, and their velocity
      // says nothing about the push.
      if (!particle->Active()) continue;
      ++active;
      EXPECT_EQ(particle->rb().velocity().x < 0, c.pushedLeft);
    }
    EXPECT_EQ(active, c.active);
  }
}

TEST_F(WaterTest, BlendMovesTouchingColoursTwoAndAHalfPercentEveryThirtyFirstCall) {
  Hydrel_ObjectManager& manager = *Hydrel_ObjectManager::instance;
  MetaballParticleClass& red = manager.GetWater(0, 0);
  red.Setup({0, 0}, 0.2f, {}, false, false);
  red.inUsed = true;
  MetaballParticleClass& blue = manager.GetWater(1, 0);
  // The centres are 0.01 apart and each size is 0.2, so the two bodies overlap and count as
  // touching.
  blue.Setup({0.01f, 0}, 0.2f, {}, false, false);
  red.spriteColor = {1, 0, 0, 1};
  blue.spriteColor = {0, 0, 1, 1};
  red.SetActive(true);
  blue.SetActive(true);
  // Blending needs the calling particle to move; the second half of the test sets this velocity to
  // zero to show it.
  red.rb().SetVelocity({1, 0});
  for (int call = 0; call < red.breathFrames; ++call) red.Blend();
  EXPECT_EQ(red.spriteColor, (Color{1, 0, 0, 1})) << "not before call " << red.breathFrames + 1;
  // One call changes both particles, each moving 2.5% towards the other's former colour: red's own
  // channel goes from 1 to 0.975 and its blue from 0 to 0.025, and the other particle mirrors
  // this.
  red.Blend();
  EXPECT_EQ(red.spriteColor, (Color{0.975f, 0, 0.025f, 1}));
  EXPECT_EQ(blue.spriteColor, (Color{0.025f, 0, 0.975f, 1}));

  red.rb().SetVelocity({0, 0});
  // The `<=` makes one call more than breathFrames, the number that brought about a blend before,
  // so an unchanged colour is due to the resting body and not to too few calls.
  for (int call = 0; call <= red.breathFrames; ++call) red.Blend();
  EXPECT_EQ(red.spriteColor, (Color{0.975f, 0, 0.025f, 1})) << "a resting particle keeps its colour";
}

}  // namespace

namespace {

TEST_F(WaterTest, AColorPickerRecoloursItsSpawnerFromItsListEveryDelay) {
  Pour("picker.tmj",
       WaterLevel({}, -1, {},
                  {Point(5, "Picker", "ColorPicker", {0, 0}, 0,
                         PropertyList({Link("spawner", 4), Colour("Colors[0]", "#ff0000"), Colour("Colors[1]", "#00ff00"),
                                       Float("Delay", 0.1f)}))}),
       0.05);
  Hydrel_Spawner& spout = Spout();
  EXPECT_EQ(spout.fillColor, Color::Hex(0x0070FF)) << "not before the first delay";
  // Together with the 0.05 s already played this passes the first delay of 0.1 s, so the default
  // blue is gone before colours are collected.
  world.Run(0.1);
  // Holds each distinct colour once. A size of 2 therefore rules out the default blue and any
  // mixture of the two listed colours.
  std::vector<Color> picked;
  for (int frame = 0; frame < 120; ++frame) {
    world.Frame();
    if (std::find(picked.begin(), picked.end(), spout.fillColor) == picked.end()) picked.push_back(spout.fillColor);
  }
  EXPECT_EQ(picked.size(), 2u) << "both, and nothing else";
  for (const Color pick : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}})
    EXPECT_NE(std::find(picked.begin(), picked.end(), pick), picked.end());
}

TEST_F(WaterTest, AnAlphaChannelPickerSweepsItsSpawnersAlphaBetweenZeroAndOne) {
  Pour("alpha.tmj",
       WaterLevel({}, -1, {}, {Point(5, "Fader", "AlphaChannelPicker", {0, 0}, 0, PropertyList({Link("WSpawner", 4)}))}), 0);
  Hydrel_Spawner& spout = Spout();
  // Starts the sweep from a known alpha, before any frame is stepped by the loop. The level was
  // poured for 0 s to keep the frame count below exact.
  spout.fillColor = spout.fillColor.WithAlpha(0.5f);
  std::vector<float> alphas;
  for (int frame = 0; frame < 300; ++frame) {
    world.Frame();
    alphas.push_back(spout.fillColor.a);
  }
  // The alpha moves 0.01 a frame. Index 49 is the 50th frame, 0.5 + 50 * 0.01 = 1; another 100
  // frames bring it down to 0 at index 149 and 100 more back to 1 at index 249.
  EXPECT_NEAR(alphas[49], 1.0f, 1e-4f);
  EXPECT_NEAR(alphas[149], 0.0f, 1e-4f);
  EXPECT_NEAR(alphas[249], 1.0f, 1e-4f);
  for (size_t i = 1; i < alphas.size(); ++i) {
    // The step must be a full 0.01 at the turning points too, so the sweep neither pauses nor
    // repeats a value there.
    EXPECT_NEAR(std::abs(alphas[i] - alphas[i - 1]), 0.01f, 1e-4f) << "frame " << i;
    EXPECT_GE(alphas[i], 0.0f);
    EXPECT_LE(alphas[i], 1.0f);
  }
  EXPECT_EQ(spout.fillColor.WithAlpha(1), Color::Hex(0x0070FF)) << "the colour itself stays";
}

// Id 3 is the enemy, so that link finds an object but one without the needed component. Giving
// only "Colors[1]" shows that a list has to begin at entry 0.
TEST_F(WaterTest, PickersNameWhatIsWrongWithThem) {
  const struct {
    std::string picker;
    std::string expected;
  } cases[] = {
      {Point(5, "Picker", "ColorPicker", {0, 0}), "the required object property \"spawner\" is missing"},
      {Point(5, "Picker", "ColorPicker", {0, 0}, 0, PropertyList({Link("spawner", 3)})), "not Hydrel_Spawner"},
      {Point(5, "Picker", "ColorPicker", {0, 0}, 0, PropertyList({Link("spawner", 4), Colour("Colors[1]", "#ff0000")})),
       "list \"Colors\" has no entry 0"},
      {Point(5, "Picker", "ColorPicker", {0, 0}, 0, PropertyList({Link("spawner", 4), Colour("Colors[0]", "red")})),
       "\"Colors[0]\" should be a colour"},
      {Point(5, "Picker", "ColorPicker", {0, 0}, 0, PropertyList({Link("spawner", 4), Float("Delay", -1)})),
       "Delay must not be negative"},
      {Point(5, "Fader", "AlphaChannelPicker", {0, 0}), "the required object property \"WSpawner\" is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto file = world.folder.Write("broken.tmj", WaterLevel({}, -1, {}, {c.picker}));
    std::string error;
    EXPECT_EQ(LoadGameLevel(file, error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace

namespace {

TEST_F(WaterTest, DefaultSpawnersPourOneParticleEveryTwentiethSecondFromOnePoolWithoutSharing) {
  // Two spouts of the defaults (100 particles, 0.05 s apart), far from the enemy.
  const std::string defaults = PropertyList({});
  // The map is written out here instead of through WaterLevel, which would add the fixture's
  // count, delay and size and so hide the spawner's defaults.
  world.folder.Write("defaults.tmj",
                     Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
                          {"Dad_Object", {Point(2, "PlayerPosition", "", {-4, -8})}},
                          {"Dad_Enemy", {Point(3, "Enemy", "Enemy", {-3, -8})}},
                          {"Dad_Water", {Point(4, "Spout", "Hydrel_Spawner", {3, 5}, 0, defaults),
                                         Point(5, "Other", "Hydrel_Spawner", {0, 5}, 0, defaults)}}}));
  Play("defaults.tmj", "wait 1\n", 1.0);
  Hydrel_Spawner& spout = Spout();
  // One second at 0.05 s per particle gives 20, with one either way for where the first and last
  // steps fall.
  EXPECT_NEAR(spout.water_Spawned_Count, 20, 1) << "after 1 s";
  // This makes 5.5 s in all, past the 100 * 0.05 = 5 s that the whole supply needs.
  world.Run(4.5);
  EXPECT_EQ(spout.water_Spawned_Count, 100) << "all out after 5 s, and none again while none is removed";
  EXPECT_TRUE(spout.isSpawning) << "Loop keeps it waiting";

  const Hydrel_Spawner& other = *world.engine->scene().Find("Other")->GetComponent<Hydrel_Spawner>();
  // No particle may be lent to both spouts. With 100 each and no overlap, the shared pool has to
  // hold exactly 200.
  std::set<const MetaballParticleClass*> lent(spout.waterDropsClasses.begin(), spout.waterDropsClasses.end());
  for (const MetaballParticleClass* particle : other.waterDropsClasses) EXPECT_FALSE(lent.contains(particle));
  EXPECT_EQ(Hydrel_ObjectManager::instance->waters[0].size(), 200u) << "one pool";
}

TEST_F(WaterTest, StopSpawningEndsTheEmissionAtItsNextStep) {
  Pour("stop.tmj", WaterLevel({}, -1), 0.1);
  Hydrel_Spawner& spout = Spout();
  ASSERT_TRUE(spout.isSpawning);
  spout.StopSpawning();
  // The count is read straight after the stop, so even a single particle poured by the pending
  // step would be noticed. isSpawning is checked only after the run, because the emission ends at
  // its next step.
  const int poured = spout.water_Spawned_Count;
  world.Run(0.5);
  EXPECT_EQ(spout.water_Spawned_Count, poured);
  EXPECT_FALSE(spout.isSpawning);
}

TEST_F(WaterTest, TheGlowOfTheDefaultBlueIsThreeQuartersOfTheWayFromWhite) {
  MetaballParticleClass& particle = Hydrel_ObjectManager::instance->GetWater(0, 0);
  particle.Setup({0, 0}, 1, {0, 0.4392157f, 1, 1}, false, false);
  // Each channel is 1 + 0.75 * (c - 1), which equals 0.25 + 0.75 * c: red 0 gives 0.25, green
  // 0.4392 gives about 0.579 and blue stays 1. Alpha does not follow this rule; it is 0.66 for an
  // opaque colour.
  EXPECT_FLOAT_EQ(particle.targetColor.r, 0.25f);
  EXPECT_FLOAT_EQ(particle.targetColor.g, 0.25f + 0.75f * 0.4392157f);
  EXPECT_FLOAT_EQ(particle.targetColor.b, 1.0f);
  EXPECT_FLOAT_EQ(particle.targetColor.a, 0.66f);
}

}  // namespace
