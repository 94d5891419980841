#pragma once
// The reminder data file (assets/notifications.json) that a designer edits: whether reminders
// are on, the quiet hours, the channels and the reminders. Every field may be left out for its
// default. A record with a problem is reported, naming the file and the record, and left out;
// the others are kept.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "notifications/INotification.h"
#include "notifications/INotificationChannel.h"

struct NotificationData {
  bool isEnable = true;
  std::string distrurbStartString;
  std::string distrurbEndString;
  std::vector<INotificationChannel> notificationChannels;
  std::vector<INotification> notifications;
  // One line per problem; empty when the file is good.
  std::vector<std::string> errors;

  static NotificationData Load(const std::filesystem::path& file);
  // The file of the shipped assets, its problems written to the log.
  static NotificationData LoadShipped();
  static std::filesystem::path ShippedFile();

  // The reminder with this id, or null.
  const INotification* Find(std::string_view id) const;
  // "a, b, c": the ids, for messages.
  std::string Ids() const;
};
