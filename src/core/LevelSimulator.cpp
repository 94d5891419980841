/*
 * Plays a level by feeding scripted joystick input to the game between fixed frames, then fills
 * the report from the state of the controllers. During a run the game calls back through the links
 * set in the constructor: play events go to the report's list, and opening an end panel stops the
 * frame loop. The game must have booted before Run, which uses LevelManage::Instance unchecked.
 */
#include "core/LevelSimulator.h"

#include <charconv>

#include "core/Game.h"
#include "core/GameController.h"
#include "core/InstantRatePopup.h"
#include "core/LevelManage.h"
#include "core/LevelTemplate.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Clock.h"
#include "platform/Joystick.h"
#include "platform/scene/Engine.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// The whole text must be a number of at least 1: "12" gives 12, while "", "12a", "0" and a number
// too large for int give nothing.
std::optional<int> LevelNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
  return number;
}
}  // namespace

nlohmann::ordered_json SimulationReport::ToJson() const {
  nlohmann::ordered_json out;
  out["level"] = level;
  out["outcome"] = outcome;
  out["stars"] = stars;
  out["shotsUsed"] = shotsUsed;
  out["shotsLeft"] = shotsLeft;
  out["enemiesLeft"] = enemiesLeft;
  out["seconds"] = seconds;
  out["events"] = events;
  return out;
}

LevelSimulator::LevelSimulator(Engine& engine) : engine_(engine) {
  scene_ = BuildPlayScene(engine.scene());
  GameLinks& links = GameLinks::Get();
  links.events = this;
  links.screens = this;
}

LevelSimulator::~LevelSimulator() {
  GameLinks& links = GameLinks::Get();
  // The links are shared by the whole program, so each is cleared only if it still points here;
  // one that has since been given to another object stays.
  if (links.events == this) links.events = nullptr;
  if (links.screens == this) links.screens = nullptr;
}

void LevelSimulator::OpenRatePopup(std::function<void()> callback) { InstantRatePopup::OpenAndClose(callback); }

void LevelSimulator::OpenRatePopup() { InstantRatePopup::OpenAndClose({}); }

// The callback runs at once, inside the call, so play goes on without a button press.
void LevelSimulator::OpenKeyPanel(std::function<void()> callback) { callback(); }

void LevelSimulator::ShowMessage(const std::string&, const std::string&, std::function<void(bool)> callback) {
  callback(true);
}

double LevelSimulator::Elapsed() const { return engine_.time().time - startTime_; }

void LevelSimulator::Note(const nlohmann::ordered_json& event) {
  // The list is set only while Run is past its setup, so anything that happens during setup or
  // after the run is dropped.
  if (!events_) return;
  nlohmann::ordered_json timed;
  // Written first so that it leads each entry of the ordered object, in milliseconds precision:
  // 0.016667 becomes 0.017.
  timed["t"] = std::round(Elapsed() * 1000.0) / 1000.0;
  for (const auto& [key, value] : event.items()) timed[key] = value;
  events_->push_back(timed);
}

void LevelSimulator::OnKilled(const std::string& name, ObjectTag killerTag) {
  Note({{"type", "kill"}, {"name", name}, {"killer", std::string(ToString(killerTag))}});
}
void LevelSimulator::OnExplosion(Vector2 point, ObjectTag by) {
  // Rounds to hundredths after widening to double: 1.237 becomes 1.24, without the long tail of
  // digits a widened float would print.
  const auto rounded = [](float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; };
  Note({{"type", "explosion"}, {"by", std::string(ToString(by))}, {"x", rounded(point.x)}, {"y", rounded(point.y)}});
}
void LevelSimulator::OnShotFailed() { Note({{"type", "shotFailed"}}); }
void LevelSimulator::OnButtonPressed(const std::string& name, ObjectTag by) {
  Note({{"type", "buttonPress"}, {"name", name}, {"by", std::string(ToString(by))}});
}
void LevelSimulator::OnDoorMoved(const std::string& name, bool opening) {
  Note({{"type", "doorMove"}, {"name", name}, {"to", opening ? "open" : "closed"}});
}

void LevelSimulator::OnRopeCut(const std::string& rope, int segment) {
  Note({{"type", "ropeCut"}, {"rope", rope}, {"segment", segment}});
}
void LevelSimulator::OnWin() { Note({{"type", "win"}}); }
void LevelSimulator::OnLose() { Note({{"type", "lose"}}); }
void LevelSimulator::OnTeleport(const std::string& body, const std::string& from, const std::string& to) {
  Note({{"type", "teleport"}, {"name", body}, {"from", from}, {"to", to}});
}
void LevelSimulator::OnPickup(const std::string& name, const std::string& kind) {
  Note({{"type", "pickup"}, {"name", name}, {"kind", kind}});
}

void LevelSimulator::Frame() {
  // The cast is valid only for an engine that runs on a ManualClock. The clock moves before the
  // tick, so the tick runs with time already one frame on.
  static_cast<ManualClock&>(engine_.clock()).Advance(kFrameSeconds);
  engine_.Tick();
}

// A missing controller counts as over, so nothing waits for a level that cannot be played.
bool LevelSimulator::IsOver() const { return !GameController::Instance || !GameController::Instance->isPlaying; }

bool LevelSimulator::PressWouldLaunch() const {
  // The rocket fires only once it has seen the finger lifted while ready (IsFree), so being
  // back in the launcher is not enough.
  const BulletController* rocket = scene_.rocket;
  return rocket && rocket->IsReadyToLaunch() && !IsOver();
}

// A known prefix settles how the text is read: "rescue:4" gives mode 1 and number 4, and
// "rescue:x" fails instead of being tried as a path. Other text is taken as a file.
bool LevelSimulator::Resolve(const std::string& level, int& mode, int& number, std::string& error) {
  for (const auto& [prefix, levelMode] : {std::pair{"normal:", kLevelModeNormal}, std::pair{"rescue:", kLevelModeRescue}}) {
    const std::string_view text(level);
    if (!text.starts_with(prefix)) continue;
    const auto parsed = LevelNumber(text.substr(std::string_view(prefix).size()));
    if (!parsed) {
      error = "\"" + level + "\" does not name a level number";
      return false;
    }
    mode = levelMode;
    number = *parsed;
    return true;
  }
  std::shared_ptr<const Template> loaded = LoadGameLevel(level, error);
  if (!loaded) return false;
  // The cast relies on LoadGameLevel giving back a LevelTemplate.
  mode = static_cast<const LevelTemplate&>(*loaded).mode();
  number = 1;
  // Setup goes by mode and number, so the file is registered under the path of level 1 of its
  // mode.
  engine_.resources().Add(LevelManage::TemplatePath(mode, number), loaded);
  return true;
}

bool LevelSimulator::Run(const std::string& level, const std::vector<InputCommand>& script, double maxSeconds,
                         SimulationReport& report, std::string& error) {
  int mode = 0;
  int number = 0;
  if (!Resolve(level, mode, number, error)) return false;
  LevelManage& levels = *LevelManage::Instance;
  levels.SetUp(mode, number);
  // One frame runs before the map is looked for. It comes before the start time is taken, so it
  // does not count in the reported seconds.
  Frame();
  if (!levels.GetCurrentLevelMap()) {
    error = levels.lastSetUpError.empty() ? "level " + level + " was not set up" : levels.lastSetUpError;
    return false;
  }
  // Clears what an earlier run left in the caller's report before events are added to it.
  report = SimulationReport{};
  report.level = level;
  events_ = &report.events;
  startTime_ = engine_.time().time;
  ended_ = false;
  scene_.joystick->TurnOn();
  ScriptedJoystickInput finger(*scene_.joystick);

  // Frame times are sums of 1/60 s: a margin keeps them from running a frame over.
  const auto timeLeft = [&] { return Elapsed() + 1e-9 < maxSeconds; };
  // The condition is tested before each frame, so one that already holds costs no frame. The end
  // display and the time limit stop the loop as well.
  const auto runUntil = [&](const std::function<bool()>& done) {
    while (!ended_ && timeLeft() && !done()) Frame();
  };
  for (const InputCommand& command : script) {
    if (ended_ || !timeLeft()) break;
    switch (command.kind) {
      // Press and Release run no frame here; only the waits, and the run-out after the script, let
      // the game respond.
      case InputCommand::Kind::Press: finger.Press(command.angle, command.magnitude); break;
      case InputCommand::Kind::Release: finger.Release(); break;
      case InputCommand::Kind::Wait: {
        const double until = Elapsed() + command.seconds;
        // The margin absorbs rounding: a wait of 0.1 s is 6 frames, and a sum that falls a hair
        // short of 0.1 does not cost a seventh.
        runUntil([&] { return Elapsed() + 1e-9 >= until; });
        break;
      }
      case InputCommand::Kind::WaitReady:
        // Also ends once the level is over, since no launch can become possible then.
        runUntil([&] { return PressWouldLaunch() || IsOver(); });
        break;
    }
  }
  // With the script used up, a condition that is never true lets the game run on to the end
  // display or the time limit.
  runUntil([] { return false; });

  const GameController& controller = *GameController::Instance;
  const BulletUIManage* shots = BulletUIManage::Instance;
  // A declared outcome counts even when the end display had not opened yet.
  if (ended_ || controller.isCalledWin || controller.isCalledLose) report.outcome = controller.isWin ? "win" : "lose";
  report.stars = report.outcome == "win" && shots ? shots->GetStarCount() : 0;
  report.shotsLeft = shots ? shots->CurrentNumberOfButtlet : 0;
  // Counted from what is missing: a maximum of 3 with 1 left gives 2 used.
  report.shotsUsed = shots ? shots->NumberOfBulletMax - shots->CurrentNumberOfButtlet : 0;
  report.enemiesLeft = std::max(0, controller.currentEnemyCount);
  report.seconds = std::round(Elapsed() * 1000.0) / 1000.0;
  // The pointer leads into the caller's report, which may be gone when the next event arrives.
  events_ = nullptr;
  return true;
}

bool SimulateLevel(uint64_t seed, bool watchAds, const std::string& level, const std::vector<InputCommand>& script,
                   double maxSeconds, SimulationReport& report, std::string& error) {
  Engine engine(ToolEngine(seed));
  GameOptions options;
  options.watchAds = watchAds;
  options.levelLoader = LoadGameLevel;
  Game game(engine, std::move(options));
  // Created before Boot so that the play scene and links are in place when the game starts. Locals
  // are destroyed in reverse, so the simulator goes before the game and the engine it refers to.
  LevelSimulator simulator(engine);
  game.Boot();
  return simulator.Run(level, script, maxSeconds, report, error);
}
