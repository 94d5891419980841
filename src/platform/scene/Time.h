#pragma once
// Frame timing: game time (scaled by the time scale) and real time, read through Time.

struct FrameTime {
  static constexpr double kFixedDeltaTime = 0.02;  // physics step, seconds
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // a longer frame counts as this long

  double time = 0.0;               // game seconds since start
  double deltaTime = 0.0;          // game seconds of this frame
  double unscaledTime = 0.0;       // real seconds since start
  double unscaledDeltaTime = 0.0;  // real seconds of this frame
  double timeScale = 1.0;          // 0 freezes game time and fixed steps
  long long frameCount = 0;
  int targetFrameRate = -1;        // -1: as fast as the platform allows
};

// Read access for game code to the running engine's frame timing.
class Time {
 public:
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double fixedDeltaTime() { return FrameTime::kFixedDeltaTime; }
  static double timeScale();
  static void SetTimeScale(double scale);
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};
