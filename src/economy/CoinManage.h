#pragma once
// The coin wallet: the balance in the preference store. It never stores a negative value and
// refreshes no counter; payers refresh the counters themselves.

class CoinManage {
 public:
  static int GetGem();
  // Adds `t` (negative to spend) when the result stays 0 or more; otherwise nothing changes.
  static void AddGem(int t);
  // Stores `t` when it is 0 or more.
  static void SetGem(int t);
  // First run after installation: a new player starts with 50 coins.
  static void FirstOpenInit();
};
