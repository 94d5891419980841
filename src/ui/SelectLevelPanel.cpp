/*
 * Fills a grid of level buttons and starts the level that is tapped. Init makes the buttons once,
 * called from InitIE or from Active; UpdateInformation then reuses them for the current mode and
 * starts a scroll that Update carries on frame by frame. SelectLevel hands the choice to
 * LevelManage and swaps this panel for the HUD, while ButtonMode changes the mode and refreshes
 * the same buttons. Level state is read from LevelManage at each refresh rather than kept here.
 */
#include "ui/SelectLevelPanel.h"

#include <algorithm>
#include <string>

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "ui/LevelButton.h"
#include "ui/PanelSounds.h"
#include "ui/PlayingPanel.h"
#include "ui/RequirePopup.h"
#include "ui/SelectTypeButton.h"

SelectLevelPanel* SelectLevelPanel::instance = nullptr;

void SelectLevelPanel::Awake() {
  if (!instance) instance = this;
}

void SelectLevelPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SelectLevelPanel::Start() {
  Start_BasePanel();
  StartSequence(InitIE());
}

Sequence SelectLevelPanel::InitIE() {
  co_await WaitForSecondsRealtime(kInitDelay);
  double waited = 0.0;
  // Counts unscaled time, so a paused game doesn't stretch the wait. If it runs out, a later
  // Active still tries Init.
  while (!LevelManage::Instance && waited < kLevelManagerWait) {
    co_await NextFrame();
    waited += Time::unscaledDeltaTime();
  }
  if (LevelManage::Instance && !isInit) Init();
}

void SelectLevelPanel::Active() {
  isClicked = false;
  if (!isInit) Init();
  UpdateInformation();
  BasePanel::Active();
}

void SelectLevelPanel::Init() {
  const LevelManage* levels = LevelManage::Instance;
  // Leaves `isInit` false when something is missing, so the next Active can try again.
  if (isInit || !levels || !ButtonsHolder || !levelButtonTemplate) return;
  for (int i = 0; i < levels->numberOfLevels[kLevelModeNormal]; ++i)
    levelButtonTemplate->Instantiate(*ButtonsHolder).name = "level " + std::to_string(i + 1);
  listButton.clear();
  // Goes through all children of the holder, not just the new copies. Inactive ones and those
  // without a LevelButton are skipped and leave no gap, as the number comes from the list's size.
  for (const auto& child : ButtonsHolder->children()) {
    LevelButton* button = child->GetComponent<LevelButton>();
    if (!child->activeSelf() || !button) continue;
    const int level = static_cast<int>(listButton.size()) + 1;
    if (Button* press = child->GetComponent<Button>()) press->onClick = [this, level] { SelectLevel(level); };
    listButton.push_back(button);
  }
  isInit = true;
  UpdateInformation();
}

void SelectLevelPanel::UpdateInformation() {
  const LevelManage* levels = LevelManage::Instance;
  if (!levels) return;
  const int mode = levels->currentMode;
  // A mode out of range counts as having no levels, which switches the buttons off instead of
  // reading outside the array.
  const int count = mode >= 0 && mode < kLevelModeCount ? levels->numberOfLevels[mode] : 0;
  for (int i = 0; i < static_cast<int>(listButton.size()); ++i) {
    LevelButton& button = *listButton[i];
    if (i >= count) {
      button.gameObject().SetActive(false);
      continue;
    }
    button.level = i + 1;
    const bool open = levels->IsLevelOpened(mode, button.level);
    // The lock comes first: a closed level shows neither the passed look nor stars.
    const Sprite* background =
        !open ? lockSprite : levels->IsLevelPassed(mode, button.level) ? passedSprite : openSprite;
    button.Init(background, open, open ? levels->GetStarCount(mode, button.level) : 0, {starPassed, starLock});
    button.gameObject().SetActive(true);
  }
  for (int m = 0; m < kLevelModeCount; ++m) {
    if (!modeTabs[m]) continue;
    if (m == mode)
      modeTabs[m]->OnSelect();
    else
      modeTabs[m]->OnDeselect();
  }
  if (!levelScrollRect) return;
  // The grid's height follows the buttons that are on.
  if (GridLayout* grid = ButtonsHolder ? ButtonsHolder->GetComponent<GridLayout>() : nullptr)
    levelScrollRect->contentSize = grid->Arrange();
  // Comes after the grid is arranged, because a normalized position depends on the content's
  // height.
  StartScroll(ScrollTarget(levels->GetMaxLevelCanPlay(mode), count));
}

float SelectLevelPanel::ScrollTarget(int h, int c) {
  const int rows = c / kColumns;
  if (rows == 0) return 1.0f;
  // Both divisions drop the remainder. For h = 10 and c = 20 that is 1 - 2/5 = 0.6; for h = 20 it
  // is 0, the bottom.
  return 1.0f - static_cast<float>(h / kColumns) / static_cast<float>(rows);
}

void SelectLevelPanel::StartScroll(float target) {
  // A call during a running scroll restarts the clock from wherever the grid is now.
  isScrolling_ = true;
  scrollTarget_ = target;
  scrollElapsed_ = 0.0;
}

void SelectLevelPanel::Update() {
  if (!isScrolling_ || !levelScrollRect) return;
  // A finger on the grid takes over.
  if (levelScrollRect->isDragging()) {
    isScrolling_ = false;
    return;
  }
  scrollElapsed_ += Time::unscaledDeltaTime();
  // Sets the exact target at the end, so the scroll doesn't stop just short of it.
  if (scrollElapsed_ >= kScrollSeconds) {
    levelScrollRect->SetVerticalNormalizedPosition(scrollTarget_);
    isScrolling_ = false;
    return;
  }
  const float position = levelScrollRect->VerticalNormalizedPosition();
  const float step = static_cast<float>(std::min(1.0, scrollElapsed_ / kScrollSeconds));
  // The step is a share of the distance still left, not of the whole way: at 0.3 s, half of the
  // remainder is covered in that one frame.
  levelScrollRect->SetVerticalNormalizedPosition(position + (scrollTarget_ - position) * step);
}

void SelectLevelPanel::SelectLevel(int level) {
  LevelManage* levels = LevelManage::Instance;
  // A second tap is ignored until Active clears `isClicked`, so one opening loads one level at
  // most.
  if (isClicked || !levels || !levels->IsLevelOpened(levels->currentMode, level)) return;
  isClicked = true;
  // Must be set before the load, which takes no level argument.
  levels->currentLevel = level;
  levels->LoadCurrentLevel();
  Deactive();
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  PanelSounds::Click();
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_GameMusic();
}

void SelectLevelPanel::ButtonMode(int mode) {
  LevelManage* levels = LevelManage::Instance;
  PanelSounds::Click();
  if (!levels || mode == levels->currentMode) return;
  // A closed mode leaves the current mode and the grid as they were.
  if (!levels->IsModeOpenned(mode)) {
    if (RequirePopup::Instance) RequirePopup::Instance->Active();
    return;
  }
  levels->SetMode(mode);
  UpdateInformation();
}

void SelectLevelPanel::ButtonBack() {
  Deactive();
  if (homePanel) homePanel->Active();
  PanelSounds::Click();
}

