#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/Enemy.h"
#include "objects/Layers.h"
#include "objects/Rock.h"
#include "objects/TNT2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Stands in for an ice bar: counts its burns.
struct RecordingIceBar : Component, Burnable {
  int burns = 0;
  void Burn() override { ++burns; }
};

// A running level on flat static ground whose top is at y = 0; objects are built by their
// kinds from one-object level files.
class ExplosivesTest : public GameFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 1);
    Launch();
    PlayLevel(kLevelModeNormal, 1);
    controller().SetupNewLevel(3);
    controller().StartGame();
    GameObject& ground = world->engine->scene().CreateObject("Floor");
    ground.tag = ObjectTag::Ground;
    ground.SetLayer(Layers::kGround);
    ground.transform().localPosition = {0, -0.5f};
    ground.AddComponent<BoxCollider2D>(Vector2{40, 1});
  }

  // An object of a kind from a rectangle of `size` centred on `center` (a point object when
  // `size` is zero).
  template <typename Kind>
  Kind& Place(const std::string& name, Vector2 center, Vector2 size = {},
              std::map<std::string, LevelPropertyValue> properties = {}) {
    auto file = std::make_unique<LevelFileData>();
    LevelFileObject source;
    source.id = static_cast<int>(files_.size()) + 1;
    source.name = name;
    source.shape = size.x > 0 ? LevelFileObject::Shape::Rectangle : LevelFileObject::Shape::Point;
    source.position = center;
    source.size = size;
    source.properties = std::move(properties);
    file->objects.push_back(source);
    std::vector<LevelProblem> problems;
    LevelBuild build{*file, problems, {}, {}};
    ObjectProperties reader(*file, file->objects.back(), problems);
    GameObject& object = world->engine->scene().CreateObject(name);
    object.transform().localPosition = center;
    Kind::Build(object, file->objects.back(), reader, build);
    reader.ReportUnknown();
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    files_.push_back(std::move(file));
    return *object.GetComponent<Kind>();
  }

  // A static ice bar: a box tagged "IceBar" whose top is at `top`.
  RecordingIceBar& IceBar(float x, float top) {
    GameObject& bar = world->engine->scene().CreateObject("IceBar");
    bar.tag = ObjectTag::IceBar;
    bar.SetLayer(Layers::kIceBar);
    bar.transform().localPosition = {x, top - 0.1f};
    bar.AddComponent<BoxCollider2D>(Vector2{1.5f, 0.2f});
    return bar.AddComponent<RecordingIceBar>();
  }

  size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(journal.begin(), journal.end(), call)); }

 private:
  std::vector<std::unique_ptr<LevelFileData>> files_;
};

TEST_F(ExplosivesTest, ARockBreaksAnIceBarOnlyWhenItHitsHard) {
  // v² = 2 g h onto a bar whose top is at y = 1: 0.1 units give about 2, 0.3 units about 5.9.
  RecordingIceBar& soft = IceBar(-3, 1);
  RecordingIceBar& hard = IceBar(3, 1);
  Place<Rock>("Soft", {-3, 1.4f + 0.1f}, {0.8f, 0.8f});
  Place<Rock>("Hard", {3, 1.4f + 0.3f}, {0.8f, 0.8f});
  world->Run(0.6);
  EXPECT_EQ(soft.burns, 0);
  EXPECT_EQ(hard.burns, 1);
}

TEST_F(ExplosivesTest, ARockFallsUnlessItIsKinematic) {
  Rock& loose = Place<Rock>("Loose", {-2, 3});
  Rock& hanging = Place<Rock>("Hanging", {2, 3}, {}, {{"isKinematic", true}});
  world->Run(0.5);
  EXPECT_LT(loose.transform().position().y, 2.5f);
  EXPECT_FLOAT_EQ(hanging.transform().position().y, 3);
  EXPECT_EQ(loose.gameObject().tag, ObjectTag::Rock);
  EXPECT_NE(loose.gameObject().GetComponent<CircleCollider2D>(), nullptr) << "a point rock is round";
}

TEST_F(ExplosivesTest, AFallingRemoteChargeKillsTheEnemyBelowIt) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {0, 0});
  world->Run(0.6);
  Place<TNT2>("Charge", {0, 2.5f});
  world->Run(1.0);
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_EQ(Count("effects.TurnOnExploreBomb"), 0u) << "a falling charge does not go off";
}

}  // namespace
