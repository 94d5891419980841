#include "core/GameController.h"

#include <memory>

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/scene/Time.h"
#include "services/FirstOpenController.h"
#include "services/MasterControl.h"

GameController* GameController::Instance = nullptr;

namespace {
LevelMap* CurrentLevelMap() { return LevelManage::Instance ? LevelManage::Instance->lvMap : nullptr; }
bool IsNormalMode() { return LevelManage::Instance && LevelManage::Instance->currentMode == kLevelModeNormal; }
void RequestInterstitial() {
  if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd();
}
void HideHud() {
  if (ScreensLink* screens = GameLinks::Get().screens) screens->HideHud();
}
}  // namespace

void GameController::Awake() {
  if (!Instance) Instance = this;
}

void GameController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameController::Start() {
  if (isTest) {
    CoinManage::AddGem(50000);
    if (LevelManage::Instance) LevelManage::Instance->InitTest();
    PrefInfo::AddDrill(500);
  }
  Time::SetTargetFrameRate(60);
  isPause = false;
}

void GameController::OnApplicationFocus(bool hasFocus) {
  if (!bIsInit) {
    bIsInit = true;
    return;
  }
  Time::SetTimeScale(hasFocus ? 1.0 : 0.0);
  if (SoundLink* sound = GameLinks::Get().sound) sound->CheckFocus(hasFocus);
}

void GameController::SetupNewLevel(int childCount) {
  maxEnemyCount = childCount;
  currentEnemyCount = childCount;
}

void GameController::StartGame() {
  ++levelAttempt_;
  goldGetInLevel = 0;
  isCalledLose = false;
  isCalledWin = false;
  isPlaying = true;
}

void GameController::PauseGame() {
  if (!isPlaying) return;
  isPause = true;
  isPlaying = false;
}

void GameController::ContinueGame() {
  if (!isPause) return;
  isPlaying = true;
  isPause = false;
}

void GameController::QuitLevel() {
  isPlaying = false;
  isPause = false;
  ++levelAttempt_;
}

void GameController::Replay() {
  ++levelAttempt_;
  isCalledLose = false;
  isCalledWin = false;
  isPlaying = true;
  goldGetInLevel = 0;
}

void GameController::GetGold(int g) {
  if (g > 0) goldGetInLevel += g;
}

void GameController::OnEnemyKilled() {
  --currentEnemyCount;
  if (currentEnemyCount <= 0) WinLevel();
}

void GameController::EndGame() {
  isPlaying = false;
  GameLinks& links = GameLinks::Get();
  if (links.rocket) {
    links.rocket->TurnOffDrill();
    if (links.rocket->IsMoving())
      links.rocket->DoExploreWin();
    else
      links.rocket->Deactive();
  }
  if (links.player) links.player->TurnOffDrillEffects();
  if (links.sound) {
    links.sound->StopDrill();
    links.sound->Stop_RocketRun();
  }
}

void GameController::WinLevel() {
  if (isCalledWin || isCalledLose) return;
  isPlaying = false;
  isCalledWin = true;
  isWin = true;
  Log::Info("End game: Win");
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnWin();
  EndGame();
  StartSequence(WinIE());
}

Sequence GameController::WinIE() {
  const int attempt = levelAttempt_;
  co_await WaitForSeconds(0.4);
  if (isWaitEndLevelLongTime) co_await WaitForSeconds(1.0);
  if (attempt != levelAttempt_) co_return;

  GameLinks& links = GameLinks::Get();
  if (isCalledLose) {
    isWin = false;
  } else {
    if (links.player) links.player->Win();
    if (LevelMap* levelMap = CurrentLevelMap()) levelMap->WinHostage();
    if (links.sound) links.sound->Play_Win();
  }
  co_await WaitForSeconds(1.5);
  if (attempt != levelAttempt_) co_return;

  if (isCalledLose) {
    if (IsRateDue())
      OpenRatePopup(OnceThisPlay([this] { LoseShow(); }), KeyPanel::NotConsulted);
    else
      KeyPanelThen(OnceThisPlay([this] { LoseShow(); }));
    isWin = false;
    co_return;
  }
  const int stars = links.shots ? links.shots->GetStarCount() : 1;
  // The win panel asks for the interstitial itself, once its stars and coins are in.
  LevelManage* levels = LevelManage::Instance;
  if (levels) levels->PassCurrentLevel(stars);
  if (IsNormalMode() && links.progress) {
    if (levels->isLastLevelPassedBeforePlay)
      links.progress->OnProgressGainAgain();
    else
      links.progress->OnProgressGain();
  }

  if (levels && levels->IsCompleteAllLevel && levels->IsFirstTimeCompleteAll) {
    if (links.screens)
      links.screens->ShowMessage("MESSAGE", "You've passed all levels!<br>New levels are coming soon.",
                                 [once = OnceThisPlay([this] { ShowWin(true); })](bool) { once(); });
    levels->MarkCompleteAllFirst();
  } else if (IsRateDue()) {
    OpenRatePopup(OnceThisPlay([this] { WinShow(); }), KeyPanel::FirstWhenDue);
  } else {
    KeyPanelThen(OnceThisPlay([this] { WinShow(); }));
  }
}

void GameController::LoseLevel() {
  if (isCalledLose) return;
  if (LevelMap* levelMap = CurrentLevelMap()) levelMap->LoseHostage();
  isWin = false;
  isCalledLose = true;
  Log::Info("End game: Lose");
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnLose();
  EndGame();
  if (PlayerLink* player = GameLinks::Get().player) player->Lose();
  // After a declared win, the running win sequence ends with the loss display itself.
  if (!isCalledWin) StartSequence(LoseIE());
}

Sequence GameController::LoseIE() {
  const int attempt = levelAttempt_;
  co_await WaitForSeconds(1.5);
  if (attempt != levelAttempt_) co_return;
  // Without a callback, the rate popup's own fallback shows the loss display.
  if (IsRateDue())
    OpenRatePopup(nullptr, KeyPanel::FirstWhenDue);
  else
    KeyPanelThen(OnceThisPlay([this] { LoseShow(); }));
}

void GameController::LoseLevelImdediately() {
  if (!isPlaying) return;
  isPlaying = false;
  isWin = false;
  isCalledLose = true;
  Log::Info("End game: Lose");
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnLose();
  if (PlayerLink* player = GameLinks::Get().player) player->Lose();
  EndGame();
  if (IsRateDue())
    OpenRatePopup(OnceThisPlay([this] { LoseShow(); }), KeyPanel::FirstWhenDue);
  else
    KeyPanelThen(OnceThisPlay([this] { LoseShow(); }));
}

bool GameController::IsRateDue() const {
  const bool rated = FirstOpenController::instance && FirstOpenController::instance->DidPlayerRate();
  return !rated && IsNormalMode() && LevelManage::Instance->currentLevel == Prefs::GetInt("level_show_rate", 5);
}

bool GameController::IsKeyDue() const {
  const KeysLink* keys = GameLinks::Get().keys;
  return keys && keys->KeyCount() >= keys->valRequire();
}

void GameController::KeyPanelThen(std::function<void()> next) {
  ScreensLink* screens = GameLinks::Get().screens;
  if (IsKeyDue() && screens)
    screens->OpenKeyPanel(std::move(next));
  else
    next();
}

void GameController::OpenRatePopup(std::function<void()> callback, KeyPanel keyPanel) {
  HideHud();
  ScreensLink* screens = GameLinks::Get().screens;
  if (!screens) return;
  if (keyPanel == KeyPanel::FirstWhenDue && IsKeyDue())
    // The key panel closes into the rate popup's own opening, which keeps the callback it holds.
    screens->OpenKeyPanel([screens] { screens->OpenRatePopup(); });
  else if (callback)
    screens->OpenRatePopup(std::move(callback));
  else
    screens->OpenRatePopup();
}

std::function<void()> GameController::OnceThisPlay(std::function<void()> show) {
  auto ran = std::make_shared<bool>(false);
  return [this, show = std::move(show), attempt = levelAttempt_, ran] {
    if (*ran || attempt != levelAttempt_) {
      Log::Info("End display of an earlier level end dropped");
      return;
    }
    *ran = true;
    show();
  };
}

void GameController::WinShow() {
  GameLinks& links = GameLinks::Get();
  HideHud();
  LevelManage* levels = LevelManage::Instance;
  if (IsNormalMode() && links.progress && links.progress->GetProgress() >= 1.0f) {
    const int stars = links.shots ? links.shots->GetStarCount() : 1;
    const int gainedStars = stars - levels->lastStarLevel;
    const int coins = (gainedStars > 0 ? 50 * gainedStars : 0) + (levels->isLastLevelPassedBeforePlay ? 10 : 0);
    CoinManage::AddGem(coins);
    RequestInterstitial();
    if (links.screens) {
      links.screens->UpdateCoin();
      links.screens->OpenGiftPanel();
    }
    if (links.sound) links.sound->Play_HappySound();
    return;
  }
  if (links.screens) links.screens->OpenWinPanel();
  if (links.sound) links.sound->Play_LevelComplete();
}

void GameController::LoseShow() {
  if (LevelMap* levelMap = CurrentLevelMap()) levelMap->LoseHostage();
  RequestInterstitial();
  HideHud();
  GameLinks& links = GameLinks::Get();
  if (links.sound) links.sound->Play_LevelFail();
  if (links.screens) links.screens->OpenLosePanel();
}

void GameController::ShowWin(bool /*anyway*/) { WinShow(); }
