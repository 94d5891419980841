#pragma once
// Builds the skins and guns shop on the canvas: the preview stage with its character and rocket
// at the top, the two tabs, a scrolling grid of item cells and the close button; and the
// out-of-coin popup over it.

class BasePanel;
class GameObject;
class OutOfCoinPanel;
class ShopSkinPanel;
struct InterfaceBuilder;

struct ShopScreens {
  ShopSkinPanel* shop = nullptr;
  OutOfCoinPanel* outOfCoin = nullptr;
};

// `cells`: item cells in the grid, enough for the longer of the two catalogues; `hud` is where
// closing the shop returns to.
ShopScreens BuildShop(InterfaceBuilder& ui, GameObject& canvas, int cells, BasePanel* hud);
