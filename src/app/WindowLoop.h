#pragma once
// The game in a window: events in, one engine frame, the scene drawn, presented; until the
// window closes or Escape is pressed.

#include <optional>

class Engine;
struct GameOptions;

// Returns the process exit code; `frames` stops after that many frames.
int RunWindowLoop(Engine& engine, GameOptions options, std::optional<long long> frames);
