#pragma once
// The general preference keys that several screens share: the drill stock and two one-time flags.

class PrefInfo {
 public:
  static int GetDrillCount();
  // Adds `dr` (negative to spend); the stock never goes below 0.
  static void AddDrill(int dr);
  // Sets the stock; a negative value is ignored.
  static void SetDrill(int dr);

  static void ShowDrillTut();
  static bool IsDrillTutShown();
  static void RescueClick();
  static bool DidRescueClick();

  // First run after installation: tutorial flags cleared, 2 drills.
  static void FirstInit();
};
