#pragma once
// The referee of one level: whether it is being played, how many enemies are left, and its
// outcome. After a win or a loss it runs a short timed sequence and picks the end display (win
// or gift panel, lose panel, and in front of them the rate popup, the key panel or the
// all-levels-passed message). Also holds the developer flag and reacts to focus changes.

#include <functional>

#include "platform/scene/Component.h"

class GameController : public Component {
 public:
  static GameController* Instance;

  bool isPlaying = false;
  bool isTest = false;  // developer mode: rewards without advertisements, every level open
  bool isPause = false;
  bool isWaitEndLevelLongTime = false;
  int maxEnemyCount = 0;
  int currentEnemyCount = 0;
  bool isCalledWin = false;
  bool isCalledLose = false;
  bool isWin = false;
  int goldGetInLevel = 0;
  bool bIsInit = false;

  // Counts the plays of levels (each start and replay): what an offer or a popup callback made
  // during one play checks, so that it does nothing in a later one.
  int levelAttempt() const { return levelAttempt_; }

  // Level start and control.
  void SetupNewLevel(int childCount);
  void StartGame();
  void PauseGame();
  void ContinueGame();
  void Replay();
  // The player left the level: it stops playing, a pause ends with it, and its win or loss
  // sequence, if one runs, shows nothing.
  void QuitLevel();
  void GetGold(int g);

  // Outcome.
  void OnEnemyKilled();
  void WinLevel();
  void LoseLevel();
  void LoseLevelImdediately();
  void EndGame();
  void WinShow();
  void LoseShow();
  // The end display of the outcome: WinShow after a win, else LoseShow.
  void ShowEndDisplay() { isWin ? WinShow() : LoseShow(); }
  void ShowWin(bool anyway);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  // The end sequences belong to the play that declared the outcome: once another level starts
  // or the level is replayed they end without a step more.
  Sequence WinIE();
  Sequence LoseIE();
  bool IsRateDue() const;
  bool IsKeyDue() const;
  // Opens the key panel in front of `next` when it is due, else does `next` at once.
  void KeyPanelThen(std::function<void()> next);
  enum class KeyPanel { FirstWhenDue, NotConsulted };
  // Hides the HUD and opens the rate popup with `callback` (none: it keeps the one it holds),
  // behind the key panel when that is consulted and due.
  void OpenRatePopup(std::function<void()> callback, KeyPanel keyPanel);
  // `show` as a popup's callback: it runs at most once, and not at all in a later play.
  std::function<void()> OnceThisPlay(std::function<void()> show);

  int levelAttempt_ = 0;
};
