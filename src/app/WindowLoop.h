#pragma once
// The game in a window: events in, one engine frame, the scene drawn, presented; until the
// window closes or the player quits (the back key on the home screen, or on the loading screen).
// Escape is the back key. The window opens at the size asked for, and the level's framing and
// the HUD follow when it is resized.

class Engine;
struct GameOptions;
struct RunOptions;

// Returns the process exit code: 1 without a display to open the window on.
int RunWindowLoop(Engine& engine, GameOptions options, const RunOptions& run);
