#pragma once
// Builds the chest room and the HUD's key counter.

#include "platform/Vector2.h"

class BasePanel;
class GameObject;
class KeyPanel;
class WinPanel;
struct InterfaceBuilder;

KeyPanel& BuildChestRoom(InterfaceBuilder& ui, GameObject& canvas);
BasePanel& BuildKeyCounter(InterfaceBuilder& ui, GameObject& canvas);
// The win panel's row of collected keys, centred at `offset` on its card.
void BuildWinKeyRow(InterfaceBuilder& ui, WinPanel& win, GameObject& card, Vector2 offset);
