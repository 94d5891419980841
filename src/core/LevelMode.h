#pragma once
// The two level lists; levels are numbered from 1 within each.

enum LevelMode : int {
  kLevelModeNormal = 0,
  kLevelModeRescue = 1,
};

inline constexpr int kLevelModeCount = 2;
