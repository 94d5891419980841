/*
 * Builds the level select screen and hands its parts to SelectLevelPanel. The panel comes first,
 * since the back button and the tabs call it when pressed; then come the title, the tabs and the
 * scrolling grid. The grid starts empty: the panel receives a template that makes one level button
 * per Instantiate call, along with the sprites for the states a button can show. Vertical places
 * follow from the constants below, so the tabs and the list move together when the top bar
 * changes.
 */
#include "ui/LevelSelectInterface.h"

#include <memory>
#include <string>

#include "core/LevelMode.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectArt.h"
#include "ui/SelectLevelPanel.h"
#include "ui/SelectTypeButton.h"

namespace {

// Canvas units from the top of the screen.
constexpr float kTopBar = 200.0f;
constexpr float kTabsHeight = 130.0f;
constexpr float kGap = 30.0f;
// 200 + 130 + 2 * 30 = 390: the top bar, the tabs, and a gap above and below them.
constexpr float kListTop = kTopBar + kTabsHeight + 2 * kGap;
constexpr float kListBottomMargin = 40.0f;

constexpr Vector2 kCell{230, 230};
constexpr Vector2 kCellGap{30, 36};
constexpr Vector2 kGridPadding{25, 30};
// The cells, the gaps between them and the padding at both sides; four columns, for example, would
// need 920 + 90 + 50 = 1060. It should stay within the canvas width of 1080 that BuildGrid uses,
// or the side inset turns negative.
constexpr float kGridWidth = SelectLevelPanel::kColumns * kCell.x + (SelectLevelPanel::kColumns - 1) * kCellGap.x +
                             2 * kGridPadding.x;

const Color kBackground = Color::Hex(0x2E3A87);
const Color kTabOn = Color::Hex(0xFFB020);
const Color kTabCover = Color::Hex(0x1B1B3A, 0.55f);

// One level button: its number over the background, the star row along its bottom.
class LevelButtonTemplate : public Template {
 public:
  // Builds a new cell on each call. The open background, empty number and empty stars are starting
  // values that LevelButton::Init replaces; the Button gets no onClick here.
  GameObject& Instantiate(GameObject& parent) const override {
    InterfaceBuilder ui{parent.scene()};
    GameObject& cell = ui.Node("level", parent, kCell);
    LevelButton& button = cell.AddComponent<LevelButton>();
    button.im = &ui.Picture(cell, LevelSelectArt::OpenLevel());
    button.levelTxt = &ui.Label(cell, "number", "", 104, {210, 130}, {0.5f, 0.5f}, {0, 28});
    GameObject& stars = ui.Node("stars", cell, {210, 70}, {0.5f, 0}, {0, 52});
    // Centres at -66, 0 and 66 leave 2 between stars 64 wide, 196 in all within the row's 210.
    // They are added left to right, the order in which LevelButton::Init fills them.
    for (int i = 0; i < 3; ++i) {
      // The middle star stands a little higher, as on the win panel.
      GameObject& star = ui.Node("star " + std::to_string(i + 1), stars, {64, 64}, {0.5f, 0.5f},
                                 {(i - 1) * 66.0f, i == 1 ? 6.0f : 0.0f});
      button.listStarImg.push_back(&ui.Picture(star, InterfaceArt::EmptyStar()));
    }
    // The row is handed over as one object, so Init can hide the stars together on a level that is
    // not open.
    button.starDad = &stars;
    cell.AddComponent<Button>();
    return cell;
  }
};

// A tab whose cover dims it while the other mode is shown.
SelectTypeButton& BuildTab(InterfaceBuilder& ui, GameObject& tabs, const std::string& name, const std::string& caption,
                           float x, std::function<void()> press) {
  Button& tab = ui.WideButton(tabs, name, caption, kTabOn, {480, kTabsHeight - 10}, {x, 0}, std::move(press));
  GameObject& cover = ui.Node(name + " cover", tab.gameObject(), {480, kTabsHeight - 10});
  // The cover does not block, so a press on it still reaches the tab beneath.
  ui.Box(cover, kTabCover, 40);
  SelectTypeButton& type = tab.gameObject().AddComponent<SelectTypeButton>();
  type.Cover = &cover;
  return type;
}

void BuildGrid(InterfaceBuilder& ui, SelectLevelPanel& panel, GameObject& content) {
  // Stretched between the tabs and the bottom margin, whatever the screen's height.
  GameObject& list = ui.Stretch("level list", content);
  UIRect& rect = *list.GetComponent<UIRect>();
  // The inset counts for both ends and the offset then shifts the list. Vertically that is (390 +
  // 40) / 2 = 215 at each end, moved down by (390 - 40) / 2 = 175, which leaves 390 free at the
  // top and 40 at the bottom.
  rect.stretchInset = {(1080 - kGridWidth) * 0.5f, (kListTop + kListBottomMargin) * 0.5f};
  rect.offset = {0, -(kListTop - kListBottomMargin) * 0.5f};
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.contentSize = {kGridWidth, 0};
  GameObject& grid = ui.scene.CreateObject("level grid", &list);
  grid.AddComponent<UIRect>();
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.columns = SelectLevelPanel::kColumns;
  layout.cellSize = kCell;
  layout.spacing = kCellGap;
  layout.padding = kGridPadding;
  panel.ButtonsHolder = &grid;
  panel.levelScrollRect = &scroll;
}

}  // namespace

SelectLevelPanel& BuildLevelSelect(InterfaceBuilder& ui, GameObject& canvas) {
  SelectLevelPanel& panel = ui.MakePanel<SelectLevelPanel>("SelectLevelPanel", canvas, false);
  GameObject& content = InterfaceBuilder::Content(panel);
  // MakePanel was told not to dim, so content has no Image yet and this box is its first. It
  // blocks, to keep presses from reaching what lies behind the screen.
  ui.Box(content, kBackground, 0.0f, true);
  // A little right of the middle, clear of the coin counter at the top left.
  ui.Label(content, "title", "LEVELS", 96, {520, 140}, {0.5f, 1.0f}, {60, -kTopBar * 0.5f});
  // At the top right, clear of the coin counter.
  BackKey::PressesButton(panel, {&ui.IconButton(content, "levels back", InterfaceArt::Close(), 130, {1.0f, 1.0f},
                                                {-90, -kTopBar * 0.5f}, [&panel] { panel.ButtonBack(); })});

  // The row's centre is 200 + 30 + 65 = 295 below the top, so it spans 230 to 360 and the list
  // begins 30 further down.
  GameObject& tabs = ui.Node("mode tabs", content, {1040, kTabsHeight}, {0.5f, 1.0f},
                             {0, -kTopBar - kGap - kTabsHeight * 0.5f});
  // modeTabs is indexed by the level mode, so each tab's slot and the mode its press passes on
  // must match.
  panel.modeTabs[kLevelModeNormal] =
      &BuildTab(ui, tabs, "normal tab", "NORMAL", -260, [&panel] { panel.ButtonMode(kLevelModeNormal); });
  panel.modeTabs[kLevelModeRescue] =
      &BuildTab(ui, tabs, "rescue tab", "RESCUE", 260, [&panel] { panel.ButtonMode(kLevelModeRescue); });
  BuildGrid(ui, panel, content);

  panel.levelButtonTemplate = std::make_shared<LevelButtonTemplate>();
  // The panel keeps these addresses, which stay valid because each sprite is a static inside its
  // function.
  panel.lockSprite = &LevelSelectArt::LockedLevel();
  panel.openSprite = &LevelSelectArt::OpenLevel();
  panel.passedSprite = &LevelSelectArt::PassedLevel();
  panel.starPassed = &InterfaceArt::Star();
  panel.starLock = &InterfaceArt::EmptyStar();
  return panel;
}
