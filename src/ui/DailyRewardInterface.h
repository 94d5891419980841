#pragma once
// Builds the daily reward screen on the canvas: a card with the seven day cells (six small, the
// seventh wide with its character), the claim button, and the countdown with the video offer.

class BasePanel;
class DailyRewardPanel;
class GameObject;
struct InterfaceBuilder;

// `shop`, `hud`: where closing returns (the shop when opened from it).
DailyRewardPanel& BuildDailyReward(InterfaceBuilder& ui, GameObject& canvas, BasePanel* shop, BasePanel* hud);
