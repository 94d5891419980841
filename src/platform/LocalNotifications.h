#pragma once
// The local-notification service of the device: channels, scheduling, cancelling, the status of
// scheduled notifications and the notification that opened the game. Calls come from the main
// thread and return at once; an implementation that talks to the system does it elsewhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/DateTime.h"

struct LocalNotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none, 2 low, 3 default, 4 high
  int lockScreenVisibility = 1;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = true;
  std::optional<std::vector<int64_t>> vibrationPattern;  // milliseconds
};

struct LocalNotification {
  // Whether `key` may name a notification outside the game, in unit names and command lines:
  // 1 to 64 small letters, digits, _ or -.
  static bool IsUsableKey(const std::string& key);

  // Names the notification outside the game: in a desktop timer and its launch command line.
  std::string key;
  std::string title;
  std::string text;
  std::string intentData;
  DateTime fireTime = DateTime::MinValue();  // local time
  std::optional<int64_t> repeatSeconds;
  std::string smallIcon;
  std::string largeIcon;
  int style = 0;
  std::optional<Color> color;
  int number = 0;
  std::string sortKey;
  bool groupSummary = false;
  std::string group;
  int groupAlertBehaviour = 1;
  bool usesStopwatch = false;
  bool shouldAutoCancel = false;
};

enum class LocalNotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Withdraws every notification the game scheduled, in this run or an earlier one.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const LocalNotificationChannel& channel) = 0;
  // Schedules `notification` on the channel; returns its identifier.
  virtual int Send(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual LocalNotificationStatus Status(int identifier) = 0;
  virtual void Cancel(int identifier) = 0;
  virtual void Replace(int identifier, const LocalNotification& notification, const std::string& channelId) = 0;
  // The intent data of the notification the player opened the game from, if any.
  virtual std::optional<std::string> LaunchIntent() = 0;
  // `handler` hears of each notification shown while the game runs, on the service's own
  // thread: it must not touch the scene.
  virtual void OnReceived(std::function<void(const LocalNotification&)> handler) = 0;
};
