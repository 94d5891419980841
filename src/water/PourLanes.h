#pragma once
// Drops that come out one after another at a single point land exactly on one another and stand
// as a column that never falls: each one comes out a little to the side of the last, in turn
// over a few lanes across the pour.

namespace PourLanes {

constexpr int kLanes = 5;
constexpr float kLaneWidth = 0.02f;  // world units

// How far across the pour (world units) the drop numbered `count` comes out.
constexpr float Offset(int count) { return kLaneWidth * static_cast<float>(count % kLanes - kLanes / 2); }

}  // namespace PourLanes
