#pragma once
// The level select: a scrolling grid, four to a row, of numbered level buttons for the current
// mode with their lock state and stars from the level manager, optional mode tabs, and the
// chosen level started behind the HUD. Reached through `instance`.
//
// The buttons are made once, as many as the normal mode has levels, by copying
// `levelButtonTemplate` under `ButtonsHolder`: at the first Active, or 0.7 s (real time) after
// the panel starts, whichever comes first. A mode with fewer levels switches the rest off.

#include <array>
#include <memory>
#include <vector>

#include "core/LevelMode.h"
#include "platform/scene/Sequence.h"
#include "ui/BasePanel.h"

class LevelButton;
class ScrollView;
class SelectTypeButton;
class Template;
struct Sprite;

class SelectLevelPanel : public BasePanel {
 public:
  static SelectLevelPanel* instance;

  static constexpr int kColumns = 4;
  static constexpr double kInitDelay = 0.7;         // real seconds after start
  static constexpr double kLevelManagerWait = 2.0;  // real seconds, then the early start gives up
  static constexpr double kScrollSeconds = 0.6;

  std::vector<LevelButton*> listButton;
  std::shared_ptr<const Template> levelButtonTemplate;  // a LevelButton with a Button
  GameObject* ButtonsHolder = nullptr;  // the grid, the scroll view's content when there is one
  const Sprite* lockSprite = nullptr;
  const Sprite* openSprite = nullptr;
  const Sprite* passedSprite = nullptr;
  const Sprite* starPassed = nullptr;
  const Sprite* starLock = nullptr;
  ScrollView* levelScrollRect = nullptr;  // may be absent
  std::array<SelectTypeButton*, kLevelModeCount> modeTabs{};  // each may be absent
  // Back shows it; none: Back returns to the level paused behind the HUD.
  BasePanel* homePanel = nullptr;
  bool isInit = false;
  bool isClicked = false;  // a level was chosen since the panel opened

  void Active() override;
  void ButtonBack();
  void SelectLevel(int level);
  // A mode tab: switches the grid to that mode, or shows the require popup while it is closed.
  void ButtonMode(int mode);

  // Makes the buttons (once).
  void Init();
  // Every button's level, look and stars for the current mode, then the scroll to its highest
  // playable level.
  void UpdateInformation();
  // The vertical scroll position (1 top, 0 bottom) for the highest playable level `h` of a mode
  // with `c` levels: 1 − (h div 4) / (c div 4). With fewer than four levels all of them are in
  // the first row: the top.
  static float ScrollTarget(int h, int c);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Sequence InitIE();
  void StartScroll(float target);

  // The running scroll toward `scrollTarget_`.
  bool isScrolling_ = false;
  float scrollTarget_ = 1.0f;
  double scrollElapsed_ = 0.0;
};
