#pragma once
// How contact handlers recognise the player and hostages: by tag and by object name.

class GameObject;

// Tagged "Player" and named exactly "Player".
bool IsPlayerBody(const GameObject& body);
// Tagged "Hostage" with "Hostage" in its name.
bool IsHostageBody(const GameObject& body);
