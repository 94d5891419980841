#pragma once
// The engine of a tool that plays levels without a player: the simulator, the screenshot, the
// level checks and the fuzz targets.

#include <cstdint>

#include "platform/scene/Engine.h"

// A manual clock at a fixed date, seeded numbers, preferences in memory.
EngineSetup ToolEngine(uint64_t seed);

// Moves the engine's clock (a ManualClock) on by `seconds`, one 1/60 s frame at a time, and
// runs each frame.
void PlayFrames(Engine& engine, double seconds);
