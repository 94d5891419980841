#pragma once
// Builds the gift panel and the gift popup on the canvas, and the progress-track display of the
// win panel.

class GameObject;
class GiftPanel;
class GiftPopUp;
class WinPanel;
struct InterfaceBuilder;

struct GiftScreens {
  GiftPanel& panel;
  GiftPopUp& popup;
};

GiftScreens BuildGiftScreens(InterfaceBuilder& ui, GameObject& canvas);
// The prize picture filling up with the track, under the win panel's coin reward; `card` is the
// panel's card.
void BuildWinProgress(InterfaceBuilder& ui, WinPanel& win, GameObject& card);
