#pragma once
// Builds the home screen on the canvas: the title with its flying enemy, the home character on
// its hill, the PLAY button with the level select and rescue buttons under it, the shop, daily
// reward and spin buttons at the sides, the settings button, and the badges and pointers.

class GameObject;
class HomePanel;
struct InterfaceBuilder;

HomePanel& BuildHome(InterfaceBuilder& ui, GameObject& canvas);
