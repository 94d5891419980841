#pragma once
// The shape of the screen the game draws to, for the layout adapters that pick values by it.

// Width ÷ height of the screen.
float ScreenRatio();

// The ratio of a 9:16 screen; narrower screens (9:19 and taller phones) take the tall layout.
inline constexpr float kRatio9By16 = 0.5625f;
