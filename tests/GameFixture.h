/*
 * Boots a real game whose outward calls end in one shared journal, so tests can compare the order
 * of calls across subsystems. Launch builds the game on the world's engine, points the links at a
 * single FakeLinks object and only then boots, so calls made while booting are recorded too. A
 * level file passes through the loader into a TestLevelTemplate, which creates an object carrying
 * a TestLevelMap that reports to the same journal. The usual order is AddLevels, Launch,
 * PlayLevel; Restart throws the game and its world away, after which that order begins again.
 */
#pragma once
// A booted game on a TestWorld, with level files in the temporary assets folder and recording
// stand-ins for every subsystem the spine calls out to.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/LevelObjectKinds.h"
#include "platform/scene/GameObject.h"

// Everything the stand-ins are asked, in order.
using Journal = std::vector<std::string>;

// Stands in for a level's own behaviour: each callback only leaves an entry. OnStartLevel adds the
// object's name, which is the file's text, so a test can tell which level started, for example
// "level.OnStartLevel Normal 3".
class TestLevelMap : public Component, public LevelMap {
 public:
  explicit TestLevelMap(Journal& journal) : journal_(journal) {}
  void OnStartLevel() override { journal_.push_back("level.OnStartLevel " + gameObject().name); }
  void Setup() override { journal_.push_back("level.Setup"); }
  void TurnOffLevel() override { journal_.push_back("level.TurnOffLevel"); }
  void TurnOnLevel() override { journal_.push_back("level.TurnOnLevel"); }
  void OnFinishLevel() override { journal_.push_back("level.OnFinishLevel"); }
  void OnLoseLevel() override { journal_.push_back("level.OnLoseLevel"); }
  void OnCheckWin() override { journal_.push_back("level.OnCheckWin"); }
  void OnHintShow() override { journal_.push_back("level.OnHintShow"); }
  void CheckSkin() override { journal_.push_back("level.CheckSkin"); }
  void OnPlayerShotFailed() override { journal_.push_back("level.OnPlayerShotFailed"); }
  void WinHostage() override { journal_.push_back("level.WinHostage"); }
  void LoseHostage() override { journal_.push_back("level.LoseHostage"); }

 private:
  Journal& journal_;
};

// A level file's text is its object's name; a file that says "broken" cannot be read, and one
// that says "no map" makes an object without a level map.
class TestLevelTemplate : public Template {
 public:
  TestLevelTemplate(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // Every call makes a new object under the given parent, so one loaded template can serve several
  // plays of its level.
  GameObject& Instantiate(GameObject& parent) const override {
    GameObject& root = parent.scene().CreateObject(name_, &parent);
    if (name_ != "no map") root.AddComponent<TestLevelMap>(journal_);
    return root;
  }

 private:
  // Being a reference, it still gives a writable journal inside the const Instantiate, which
  // passes it on to the map.
  Journal& journal_;
  std::string name_;
};

// One object implements all ten links, so the order between, say, a sound and a panel shows in the
// journal. Calls that do something are noted; the getters answer from the settings below without
// an entry, so how often they are asked cannot be seen.
class FakeLinks : public PlayerLink,
                  public RocketLink,
                  public ShotCounterLink,
                  public ScreensLink,
                  public SoundLink,
                  public ProgressLink,
                  public KeysLink,
                  public LevelSceneLink,
                  public BackgroundLink,
                  public EffectsLink {
 public:
  explicit FakeLinks(Journal& journal) : journal_(&journal) {}

  // Settings of the stand-ins.
  bool rocketMoving = false;
  // Returned by GetStarCount, so a win stores three stars unless a test changes this first.
  int stars = 3;
  float progress = 0.0f;
  // The default of 0 is below keysRequired; a test sets 3 or more to get the key panel.
  int keys = 0;
  int keysRequired = 3;

  // Callbacks handed to the popups, to close them from a test.
  std::function<void()> rateCallback;
  std::function<void()> keyPanelCallback;
  std::function<void(bool)> messageCallback;

  void Win() override { Note("player.Win"); }
  void Lose() override { Note("player.Lose"); }
  void TurnOffDrillEffects() override { Note("player.TurnOffDrillEffects"); }
  void TurnOffDrill() override { Note("rocket.TurnOffDrill"); }
  bool IsMoving() const override { return rocketMoving; }
  void DoExploreWin() override { Note("rocket.DoExploreWin"); }
  void Deactive() override { Note("rocket.Deactive"); }
  // std::to_string writes a float with six decimals, so a size of 5 is noted as
  // "rocket.CalculateBound 5.000000".
  void CalculateBound(float cameraSize) override { Note("rocket.CalculateBound " + std::to_string(cameraSize)); }
  int GetStarCount() const override { return stars; }
  void HideHud() override { Note("hud.Hide"); }
  void UpdateLevelText() override { Note("hud.UpdateLevelText"); }
  void OpenWinPanel() override { Note("OpenWinPanel"); }
  void OpenLosePanel() override { Note("OpenLosePanel"); }
  void OpenGiftPanel() override { Note("OpenGiftPanel"); }
  // The callback is kept and not run, leaving the popup open until a test calls it. A later popup
  // replaces the stored callback, so a test that needs the earlier one must copy it first.
  void OpenRatePopup(std::function<void()> callback) override {
    Note("OpenRatePopup(callback)");
    rateCallback = std::move(callback);
  }
  // Leaves rateCallback as it was, so after this form a test may find it empty or still holding an
  // earlier popup's callback.
  void OpenRatePopup() override { Note("OpenRatePopup()"); }
  void OpenKeyPanel(std::function<void()> callback) override {
    Note("OpenKeyPanel");
    keyPanelCallback = std::move(callback);
  }
  void ShowMessage(const std::string& title, const std::string& text, std::function<void(bool)> callback) override {
    // Title and text are joined into one entry, for example "ShowMessage MESSAGE: Hello".
    Note("ShowMessage " + title + ": " + text);
    messageCallback = std::move(callback);
  }
  void UpdateCoin() override { Note("coins.Update"); }
  void ShowButtonDrill() override { Note("hud.ShowButtonDrill"); }
  void HideButtonDrill() override { Note("hud.HideButtonDrill"); }
  void Play_Win() override { Note("sound.Play_Win"); }
  void Play_LevelComplete() override { Note("sound.Play_LevelComplete"); }
  void Play_HappySound() override { Note("sound.Play_HappySound"); }
  void Play_LevelFail() override { Note("sound.Play_LevelFail"); }
  void StopDrill() override { Note("sound.StopDrill"); }
  void Stop_RocketRun() override { Note("sound.Stop_RocketRun"); }
  void CheckFocus(bool hasFocus) override { Note(hasFocus ? "sound.CheckFocus(true)" : "sound.CheckFocus(false)"); }
  void Play_HurtEnemy() override { Note("sound.Play_HurtEnemy"); }
  void Play_Laugh_Enemy() override { Note("sound.Play_Laugh_Enemy"); }
  void Play_ImpactRock() override { Note("sound.Play_ImpactRock"); }
  void PLay_GroundHit() override { Note("sound.PLay_GroundHit"); }
  void Play_RocketStart() override { Note("sound.Play_RocketStart"); }
  void Play_Explore() override { Note("sound.Play_Explore"); }
  void Play_ExploreBomb() override { Note("sound.Play_ExploreBomb"); }
  void Play_Drill() override { Note("sound.Play_Drill"); }
  void PLay_ReloadGun() override { Note("sound.PLay_ReloadGun"); }
  void Play_Laugh() override { Note("sound.Play_Laugh"); }
  void Play_Dead() override { Note("sound.Play_Dead"); }
  void Play_ButtonClick() override { Note("sound.Play_ButtonClick"); }
  void Play_CoinGain() override { Note("sound.Play_CoinGain"); }
  void Play_CoinPickUp() override { Note("sound.Play_CoinPickUp"); }
  void Play_GameMusic() override { Note("sound.Play_GameMusic"); }
  void Play_HomeMusic() override { Note("sound.Play_HomeMusic"); }
  void Play_LoseGameMusic() override { Note("sound.Play_LoseGameMusic"); }
  void StopFireWork() override { Note("sound.StopFireWork"); }
  // The position is dropped here, as in the other calls that take a Vector2, so the journal tells
  // that an effect was asked for but not where.
  void TurnOnExplore(Vector2) override { Note("effects.TurnOnExplore"); }
  void TurnOnExploreBomb(Vector2) override { Note("effects.TurnOnExploreBomb"); }
  void TurnOnChangeWeapon() override { Note("effects.TurnOnChangeWeapon"); }
  void TurnOnMuzzle() override { Note("effects.TurnOnMuzzle"); }
  void TurnOffExplore() override { Note("effects.TurnOffExplore"); }
  float GetProgress() const override { return progress; }
  void OnProgressGain() override { Note("progress.Gain"); }
  void OnProgressGainAgain() override { Note("progress.GainAgain"); }
  int KeyCount() const override { return keys; }
  int valRequire() const override { return keysRequired; }
  void CollectKey(Vector2) override { Note("keys.CollectKey"); }
  void ClearWater() override { Note("water.Clear"); }
  void TurnOnBG(int level) override { Note("background " + std::to_string(level)); }

 private:
  void Note(const std::string& call) { journal_->push_back(call); }
  // A pointer and not a reference, because Restart assigns a fresh FakeLinks over the old one and
  // a reference member would rule out that assignment.
  Journal* journal_;
};

class GameFixture : public ::testing::Test {
 public:
  using RandomFactory = std::function<std::unique_ptr<Random>()>;
  // Takes a factory and not a finished generator, since each Restart needs another one for its new
  // world. With the default, every world starts again from seed 7 and draws the same sequence.
  explicit GameFixture(RandomFactory makeRandom = [] { return std::make_unique<SeededRandom>(7); })
      : makeRandom_(std::move(makeRandom)), world(std::make_unique<TestWorld>(makeRandom_())), links(journal) {}

  // A new installation: the game, the world and its store, and the stand-ins start afresh.
  void Restart() {
    // The game runs on the world's engine, so it has to go before the world does.
    game.reset();
    world.reset();
    world = std::make_unique<TestWorld>(makeRandom_());
    // Puts settings and stored callbacks back to their defaults. The object keeps its address, and
    // Launch wires it again.
    links = FakeLinks(journal);
    // Cleared last, because the old game may still report while it is torn down.
    journal.clear();
  }

  // Writes level files "Level (1)" to "Level (count)" of a mode.
  void AddLevels(const std::string& mode, int count) {
    // Numbering starts at 1, and the text written is the mode and the number, such as "Normal 3".
    // The files belong to the current world's folder, so they have to be written again after a
    // Restart.
    for (int n = 1; n <= count; ++n)
      world->folder.Write("assets/levels/" + mode + "/Level (" + std::to_string(n) + ").tmj",
                         mode + " " + std::to_string(n));
  }

  // Creates the game; `beforeBoot` may change scene settings (such as isTest) before it starts.
  // Level files are read by `levelLoader`, else by the stand-in loader described above.
  void Launch(const std::function<void()>& beforeBoot = {}, Resources::Loader levelLoader = {}) {
    GameOptions options;
    options.levelLoader = levelLoader ? std::move(levelLoader) : [this](const std::filesystem::path& file, std::string& error) {
      std::ifstream in(file);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      if (text == "broken") {
        // A null template together with an error text is how a loader reports a file it cannot
        // read.
        error = "not a level";
        return std::shared_ptr<const Template>();
      }
      return std::shared_ptr<const Template>(std::make_shared<TestLevelTemplate>(journal, text));
    };
    game = std::make_unique<Game>(*world->engine, std::move(options));
    // Wired after the game is built and before it boots. The beforeBoot hook comes later still, so
    // it can override any of these links as well as scene settings.
    GameLinks& wired = GameLinks::Get();
    wired.player = &links;
    wired.rocket = &links;
    wired.shots = &links;
    wired.screens = &links;
    wired.sound = &links;
    wired.progress = &links;
    wired.keys = &links;
    wired.levelScene = &links;
    wired.background = &links;
    wired.effects = &links;
    if (beforeBoot) beforeBoot();
    game->Boot();
  }

  // Sets a level up and runs the frame that creates it.
  void PlayLevel(int mode, int n) {
    // SetUp alone leaves the level to be created by the next frame, so the frame must run before
    // the level is used.
    levels().SetUp(mode, n);
    world->Frame();
    // A failed ASSERT leaves only this helper: the calling test goes on, with the journal not
    // cleared.
    ASSERT_FALSE(levels().isLoading);
    // Drops what loading recorded, so the test sees only what follows.
    journal.clear();
  }

  // A level object built by its kind from a one-object level file, standing at `feet`.
  template <typename Kind>
  Kind& Spawn(const std::string& name, Vector2 feet, std::map<std::string, LevelPropertyValue> properties = {}) {
    LevelFileObject source;
    // Ids count up from 1 over the fixture's life: the first spawned object gets 1, the second 2.
    source.id = static_cast<int>(spawnedFiles_.size()) + 1;
    source.name = name;
    source.shape = LevelFileObject::Shape::Point;
    source.position = feet;
    source.properties = std::move(properties);
    // Each file sits behind its own pointer, so its address holds when a later Spawn makes the
    // vector grow.
    spawnedFiles_.push_back(std::make_unique<LevelFileData>());
    LevelFileData& file = *spawnedFiles_.back();
    file.objects.push_back(source);
    std::vector<LevelProblem> problems;
    LevelBuild build{file, problems, {}, {}};
    ObjectProperties reader(file, file.objects.back(), problems);
    GameObject& object = world->engine->scene().CreateObject(name);
    // Placed before Build runs, so the kind finds its object already standing at the feet
    // position.
    object.transform().localPosition = feet;
    Kind::Build(object, file.objects.back(), reader, build);
    // The streamed text is evaluated only when the check fails, and then there is a first problem
    // to print.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    // Kind::Build has to add a component of type Kind to the object, since the returned reference
    // is looked up there.
    return *object.GetComponent<Kind>();
  }

  // Both accessors read the static instance at each call, so they follow a new game after Restart
  // and Launch. A reference kept from before a Restart does not.
  LevelManage& levels() { return *LevelManage::Instance; }
  GameController& controller() { return *GameController::Instance; }

  // Declared before world because the constructor calls it to build the world, and members are
  // initialised in declaration order.
  RandomFactory makeRandom_;
  Journal journal;  // declared first: it outlives the game, whose teardown still reports
  std::unique_ptr<TestWorld> world;
  FakeLinks links;
  // Declared after world and links, so it is destroyed before both of them.
  std::unique_ptr<Game> game;

 private:
  std::vector<std::unique_ptr<LevelFileData>> spawnedFiles_;  // the files spawned objects came from
};
