#pragma once
// One notification channel, registered with the service at every start.

#include <cstdint>
#include <string>
#include <vector>

enum class Importance_Noti { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility_Noti { Private = -1000, Secret = -1, Public = 1 };

struct INotificationChannel {
  bool enabled = true;  // carried only: registration does not test it
  std::string id = "Channel_Id";
  std::string name = "Default Channel";
  std::string description = "Generic notifications";
  Importance_Noti importance = Importance_Noti::Default;
  LockScreenVisibility_Noti lockScreenVisibility = LockScreenVisibility_Noti::Public;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = true;
  std::vector<int64_t> vibrationPattern;  // milliseconds
};
