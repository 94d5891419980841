#pragma once
// Builds the level select: a full screen with the title, the back button, the normal and rescue
// tabs, and the scrolling grid its level buttons are copied into.

class GameObject;
class SelectLevelPanel;
struct InterfaceBuilder;

SelectLevelPanel& BuildLevelSelect(InterfaceBuilder& ui, GameObject& canvas);
