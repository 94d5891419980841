#pragma once
// Builds the lucky wheel screen on the canvas and the win panel's way to it: the spin button
// with its free-spin badge and its one-time pointer.

class GameObject;
class SpinRewardPanel;
class WinPanel;
struct InterfaceBuilder;

// The wheel over everything but the coin counter; leaving it returns to `win`.
SpinRewardPanel& BuildSpin(InterfaceBuilder& ui, GameObject& canvas, WinPanel& win);
// The spin button on the win panel's card, next to the next-level button.
void BuildWinSpinEntry(InterfaceBuilder& ui, GameObject& card, WinPanel& win);
