#pragma once
// The catalogue of levels and the player's progress through it: which levels are locked, open
// or passed and their best stars, all in the preference store; loads the chosen level from its
// template and moves between levels. Reached through `Instance` (the first manager created).

#include <array>
#include <string>
#include <utility>

#include "core/LevelMap.h"
#include "core/LevelMode.h"
#include "platform/scene/Component.h"

class GameObject;

class LevelManage : public Component {
 public:
  static LevelManage* Instance;

  static constexpr int kStateLocked = 0;
  static constexpr int kStateOpen = 1;
  static constexpr int kStatePassed = 2;

  // Level count of each mode: the level files present in its folder.
  std::array<int, kLevelModeCount> numberOfLevels{};
  int currentMode = kLevelModeNormal;
  int currentLevel = 1;
  GameObject* currentLevelMap = nullptr;
  LevelMap* lvMap = nullptr;
  bool IsCompleteAllLevel = false;
  bool IsFirstTimeCompleteAll = false;
  bool isLastLevelPassedBeforePlay = false;
  int lastStarLevel = 0;
  GameObject* playerObject = nullptr;
  bool isRandom = false;
  bool isLoading = false;
  // Why the last set-up failed (empty after a successful one).
  std::string lastSetUpError;

  // Preference keys.
  static std::string StateKey(int mode, int n);
  static std::string StarKey(int mode, int n);
  static std::string LastPlayKey(int mode);
  static std::string FirstCompleteKey(int mode);
  // The template path of a level: "Normal/Level (3)".
  static std::string TemplatePath(int mode, int n);

  // Queries.
  bool IsLevelOpened(int mode, int n) const;
  bool IsLevelPassed(int mode, int n) const;
  int GetStarCount(int mode, int n) const;
  int GetMaxLevelCanPlay(int mode) const;
  bool IsModeOpenned(int mode) const;
  std::pair<int, int> GetLastPlayLevel(int mode) const;
  GameObject* GetCurrentLevelMap() const { return currentLevelMap; }

  // Changes of progress.
  void SetMode(int mode);
  void SetLevel(int n) { currentLevel = n; }
  void OpenLevel(int mode, int n);
  void PassCurrentLevel(int starCount);
  void SkipCurrentLevel();
  void MarkCompleteAllFirst();

  // Loading.
  void SetUp(int mode, int n);
  void LoadCurrentLevel() { SetUp(currentMode, currentLevel); }
  void Replay() { SetUp(currentMode, currentLevel); }
  void LoadNormalLevel() { SetUp(kLevelModeNormal, GetMaxLevelCanPlay(kLevelModeNormal)); }
  void PlayNextLevel();
  void LoadPreviousLevel();
  void LoadRandomLevel();
  // After a win: the next level, or a random one once every level of the mode is complete.
  void PlayOnward();
  void DestroyCurrentLevel();
  void QuitLevel() { DestroyCurrentLevel(); }
  void SkipLevel() { DestroyCurrentLevel(); }
  void DisablePlayer();
  void FinishLevel();

  // Developer mode: every level of every mode open.
  void InitTest();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int LevelCount(int mode) const;
  void FirstRunInit();
  void RecomputeCompleteAll();
  Sequence SetUpIE(int mode, int n);
  // Creates the level from its template; false (with lastSetUpError) when it cannot.
  bool CreateLevel(int mode, int n);
};
