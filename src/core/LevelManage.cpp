/*
 * Records level progress as small integers in Prefs and keeps at most one level map alive under
 * the manager's object. Awake counts the levels of each mode, and Start and the progress methods
 * rely on those counts. The loading methods choose a level and hand it to SetUp, which starts the
 * SetUpIE sequence; that destroys the old map, waits a frame and calls CreateLevel. currentMode
 * and currentLevel are shared by nearly all of this, so passing or skipping acts on whatever was
 * set last.
 */
#include "core/LevelManage.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameLinks.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"
#include "services/MasterControl.h"

LevelManage* LevelManage::Instance = nullptr;

namespace {
const char* ModeFolder(int mode) { return mode == kLevelModeRescue ? "Rescue" : "Normal"; }
}  // namespace

// Mode 0, level 3 gives "M_0_L_3" for the state and "M_0_L_S3" for the stars. Saved progress is
// found only through these exact strings, so changing a format makes existing progress read as
// locked and without stars.
std::string LevelManage::StateKey(int mode, int n) { return "M_" + std::to_string(mode) + "_L_" + std::to_string(n); }
std::string LevelManage::StarKey(int mode, int n) { return "M_" + std::to_string(mode) + "_L_S" + std::to_string(n); }
std::string LevelManage::LastPlayKey(int mode) { return "LASTPLAY_" + std::to_string(mode); }
std::string LevelManage::FirstCompleteKey(int mode) { return "FIRST_COMPLETE" + std::to_string(mode); }
std::string LevelManage::TemplatePath(int mode, int n) {
  return std::string(ModeFolder(mode)) + "/Level (" + std::to_string(n) + ")";
}

void LevelManage::Awake() {
  if (!Instance) Instance = this;
  // The catalogue is the level files themselves, so the two can never disagree.
  auto& resources = Engine::Current().resources();
  // The prefix and suffix must match what TemplatePath builds, or levels would be counted that
  // CreateLevel cannot load.
  for (int mode = 0; mode < kLevelModeCount; ++mode)
    numberOfLevels[mode] = resources.CountNumbered(std::string(ModeFolder(mode)) + "/Level (", ")");
}

void LevelManage::Start() {
  // First-run setup locks levels and test setup opens them, so the test step has to come second.
  // Both write states that GetMaxLevelCanPlay and RecomputeCompleteAll read further down.
  if (FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst()) FirstRunInit();
  if (GameController::Instance && GameController::Instance->isTest) InitTest();
  IsCompleteAllLevel = false;
  IsFirstTimeCompleteAll = Prefs::GetInt(FirstCompleteKey(kLevelModeNormal), 1) == 1;
  if (AnalyticsManager::Instance) {
    const int playCount = FirstOpenController::instance ? FirstOpenController::instance->PlayCount() : 1;
    AnalyticsManager::Instance->LogParam("COUNT_SESSION_", playCount, "MaxLevel", GetMaxLevelCanPlay(kLevelModeNormal));
  }
  RecomputeCompleteAll();
}

void LevelManage::OnDestroy() {
  // Only the registered manager clears the pointer; destroying a second one leaves the first
  // reachable.
  if (Instance == this) Instance = nullptr;
}

// An unknown mode counts as having no levels, so loops over it do nothing.
int LevelManage::LevelCount(int mode) const {
  return mode >= 0 && mode < kLevelModeCount ? numberOfLevels[mode] : 0;
}

void LevelManage::FirstRunInit() {
  for (int mode = 0; mode < kLevelModeCount; ++mode) {
    for (int n = 1; n <= numberOfLevels[mode]; ++n) Prefs::SetInt(StateKey(mode, n), kStateLocked);
    Prefs::SetInt(StateKey(mode, 1), kStateOpen);
    Prefs::SetInt(LastPlayKey(mode), 1);
  }
  Prefs::SetInt(FirstCompleteKey(kLevelModeNormal), 1);
  Prefs::SetInt(FirstCompleteKey(kLevelModeRescue), 1);
  IsFirstTimeCompleteAll = true;
}

// Passed levels are set back to open as well, so IsLevelPassed is false for them afterwards; stars
// are left alone.
void LevelManage::InitTest() {
  for (int mode = 0; mode < kLevelModeCount; ++mode)
    for (int n = 1; n <= numberOfLevels[mode]; ++n) Prefs::SetInt(StateKey(mode, n), kStateOpen);
}

// The states are ordered locked 0, open 1, passed 2, so a passed level also counts as opened. A
// key never written reads as 0, locked.
bool LevelManage::IsLevelOpened(int mode, int n) const { return Prefs::GetInt(StateKey(mode, n), 0) > kStateLocked; }
bool LevelManage::IsLevelPassed(int mode, int n) const { return Prefs::GetInt(StateKey(mode, n), 0) > kStateOpen; }
int LevelManage::GetStarCount(int mode, int n) const { return std::clamp(Prefs::GetInt(StarKey(mode, n), 0), 0, 3); }

// Searches from the top, so gaps do not matter: with levels 1, 2 and 5 open the result is 5. With
// none open it is 1.
int LevelManage::GetMaxLevelCanPlay(int mode) const {
  for (int n = LevelCount(mode); n >= 1; --n)
    if (IsLevelOpened(mode, n)) return n;
  return 1;
}

bool LevelManage::IsModeOpenned(int mode) const {
  if (mode == kLevelModeNormal) return true;
  // Level 21 has to be open, not passed, so passing or skipping level 20 in normal mode is enough.
  if (mode == kLevelModeRescue) return IsLevelOpened(kLevelModeNormal, 21);
  return false;
}

// The first element is always 0; the level number is the second.
std::pair<int, int> LevelManage::GetLastPlayLevel(int mode) const { return {0, Prefs::GetInt(LastPlayKey(mode), 1)}; }

void LevelManage::SetMode(int mode) {
  currentMode = mode;
  RecomputeCompleteAll();
  IsFirstTimeCompleteAll = Prefs::GetInt(FirstCompleteKey(mode), 1) == 1;
}

// True when no level of the mode is locked and the last one is passed. For three levels, states 2,
// 1, 2 qualify although the second was only opened; 2, 0, 2 stop the loop at n = 2 and do not.
void LevelManage::RecomputeCompleteAll() {
  const int count = LevelCount(currentMode);
  int n = 1;
  while (n <= count && IsLevelOpened(currentMode, n)) ++n;
  IsCompleteAllLevel = count > 0 && n > count && IsLevelPassed(currentMode, count);
}

void LevelManage::OpenLevel(int mode, int n) {
  // Reached by finishing the last level: with 30 levels, passing 30 asks for 31, and from then on
  // PlayOnward picks random levels.
  if (LevelCount(currentMode) < n) IsCompleteAllLevel = true;
  // Writing only when locked keeps a passed level from dropping back to open.
  if (!IsLevelOpened(mode, n)) Prefs::SetInt(StateKey(mode, n), kStateOpen);
}

void LevelManage::PassCurrentLevel(int starCount) {
  if (LevelCount(currentMode) < currentLevel) return;
  Prefs::SetInt(StateKey(currentMode, currentLevel), kStatePassed);
  if (AnalyticsManager::Instance) {
    if (currentMode != kLevelModeNormal)
      AnalyticsManager::Instance->LogStar(currentLevel, starCount, "Rescue");
    else
      AnalyticsManager::Instance->LogStar(currentLevel, starCount);
  }
  // Keeps the best result: one star after an earlier two changes nothing.
  if (Prefs::GetInt(StarKey(currentMode, currentLevel), 0) < starCount)
    Prefs::SetInt(StarKey(currentMode, currentLevel), starCount);
  OpenLevel(currentMode, currentLevel + 1);
}

// The skipped level keeps its state and stars. This only moves currentLevel; loading is left to
// the caller. Skipping level 10 of 10 moves to 11, which is replaced by a random level.
void LevelManage::SkipCurrentLevel() {
  const int count = LevelCount(currentMode);
  if (count < currentLevel) return;
  OpenLevel(currentMode, currentLevel + 1);
  ++currentLevel;
  if (currentLevel > count) currentLevel = Engine::Current().random().Between(1, count);
}

void LevelManage::MarkCompleteAllFirst() {
  Prefs::SetInt(FirstCompleteKey(currentMode), 0);
  IsFirstTimeCompleteAll = false;
}

void LevelManage::PlayNextLevel() {
  ++currentLevel;
  const int count = LevelCount(currentMode);
  if (currentLevel > count) currentLevel = Engine::Current().random().Between(1, count);
  if (!IsLevelOpened(currentMode, currentLevel)) OpenLevel(currentMode, currentLevel);
  SetUp(currentMode, currentLevel);
}

void LevelManage::LoadPreviousLevel() {
  currentLevel = std::clamp(currentLevel - 1, 1, std::max(1, numberOfLevels[kLevelModeNormal]));
  SetUp(currentMode, currentLevel);
}

void LevelManage::LoadRandomLevel() {
  // SetUpIE reads this flag to log the level as a random pick.
  isRandom = true;
  const int count = LevelCount(currentMode);
  if (count < 1) {
    Log::Error("LEVEL MANAGER: no level of mode {} to pick at random", currentMode);
    return;
  }
  // Leaves out roughly the first third: 25 levels give 7.5, cut to 7. For 2 levels the product is
  // cut to 0 and the clamp lifts it to 1.
  const int lowest = std::clamp(static_cast<int>(count * 0.3), 1, count);
  Random& random = Engine::Current().random();
  int level = random.Between(lowest, count);
  // Up to four redraws try to avoid repeating the current level; if all fail, a neighbour is
  // taken, the one below when already at the last level.
  for (int draw = 2; draw <= 5 && level == currentLevel; ++draw) level = random.Between(lowest, count);
  // With a single level there is no neighbour: it is played again.
  if (level == currentLevel && count > 1) level = level == count ? level - 1 : level + 1;
  SetUp(currentMode, level);
}

void LevelManage::PlayOnward() {
  if (IsCompleteAllLevel)
    LoadRandomLevel();
  else
    PlayNextLevel();
}

void LevelManage::DestroyCurrentLevel() {
  if (!currentLevelMap) return;
  gameObject().scene().Destroy(*currentLevelMap);
  // Both pointers refer into the destroyed object, so they are cleared together; FinishLevel and a
  // repeated call then do nothing.
  currentLevelMap = nullptr;
  lvMap = nullptr;
}

void LevelManage::DisablePlayer() {
  if (playerObject) playerObject->SetActive(false);
}

void LevelManage::FinishLevel() {
  if (lvMap) lvMap->OnFinishLevel();
}

void LevelManage::SetUp(int mode, int n) {
  // A request made during a load is dropped, not queued.
  if (isLoading) return;
  isLoading = true;
  if (!StartSequence(SetUpIE(mode, n))) {
    Log::Error("LEVEL MANAGER: level manager is inactive; level {} of mode {} not set up", n, mode);
    // SetUpIE will not run to clear the flag, and leaving it set would block every later SetUp.
    isLoading = false;
  }
}

Sequence LevelManage::SetUpIE(int mode, int n) {
  currentMode = mode;
  currentLevel = n;
  if (playerObject) playerObject->SetActive(true);
  // Read before play starts, since PassCurrentLevel will overwrite the state.
  isLastLevelPassedBeforePlay = IsLevelPassed(mode, n);
  if (MasterControl::Instance) ++MasterControl::Instance->countGame;
  GameLinks& links = GameLinks::Get();
  if (links.levelScene) links.levelScene->ClearWater();
  if (links.background) links.background->TurnOnBG(n);
  Log::Info("LEVEL MANAGER: Setup mode {} level {}", mode, n);
  if (AnalyticsManager::Instance) {
    AnalyticsManager& analytics = *AnalyticsManager::Instance;
    if (mode == kLevelModeNormal) {
      if (isRandom) analytics.LogLevel_Random(n); else analytics.LogLevel(n);
    } else {
      if (isRandom) analytics.LogLevel_Random(n, "RESCUE"); else analytics.LogLevel(n, "RESCUE");
    }
  }
  DestroyCurrentLevel();
  co_await NextFrame();  // the old level is gone before the new one is created

  if (CreateLevel(mode, n)) {
    lvMap->OnStartLevel();
    // Saved only once the level exists, so a failed load does not become the last played level.
    Prefs::SetInt(LastPlayKey(mode), n);
    lastStarLevel = GetStarCount(mode, n);
    currentLevelMap->SetActive(true);
    if (GameLinks::Get().screens) GameLinks::Get().screens->UpdateLevelText();
  }
  // Cleared after a failed creation too, so another level can still be requested.
  isLoading = false;
}

bool LevelManage::CreateLevel(int mode, int n) {
  lastSetUpError.clear();
  const Resources::Loaded loaded = Engine::Current().resources().Load(TemplatePath(mode, n));
  if (loaded) {
    GameObject& root = loaded.value->Instantiate(gameObject());
    if (LevelMap* levelMap = root.GetComponent<LevelMap>()) {
      // The members are set only once the map component is found; a root without one is destroyed,
      // and both stay null after the earlier DestroyCurrentLevel.
      currentLevelMap = &root;
      lvMap = levelMap;
      return true;
    }
    gameObject().scene().Destroy(root);
    lastSetUpError = "level \"" + TemplatePath(mode, n) + "\" has no level map at its root";
  } else {
    lastSetUpError = loaded.error;
  }
  Log::Error("LEVEL MANAGER: cannot set up mode {} level {}: {}", mode, n, lastSetUpError);
  return false;
}
