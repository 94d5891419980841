/*
 * Stands in for the device's notification service: each call is first added to `calls`, so a test
 * can check the order of requests as well as their content. `scheduled` follows Send, Replace,
 * Cancel and CancelAll, while answers come from `statuses` and `launchIntent`, which the test
 * fills in.
 */
#pragma once
// A local-notification service that records every call and keeps what is scheduled, as a
// device would between two starts of the game.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"

class RecordingNotifications final : public LocalNotifications {
 public:
  void CancelAll() override {
    calls.push_back("CancelAll");
    // nextIdentifier is not reset, so an identifier handed out earlier is not given to a later
    // notification.
    scheduled.clear();
  }
  void RegisterChannel(const LocalNotificationChannel& channel) override {
    calls.push_back("RegisterChannel " + channel.id);
    channels.push_back(channel);
  }
  int Send(const LocalNotification& notification, const std::string& channelId) override {
    calls.push_back("Send " + notification.key + " on " + channelId);
    scheduled[nextIdentifier] = notification;
    // The first Send stores under 1 and returns 1, the next uses 2.
    return nextIdentifier++;
  }
  LocalNotificationStatus Status(int identifier) override {
    calls.push_back("Status " + std::to_string(identifier));
    const auto found = statuses.find(identifier);
    return found == statuses.end() ? LocalNotificationStatus::Unavailable : found->second;
  }
  void Cancel(int identifier) override {
    calls.push_back("Cancel " + std::to_string(identifier));
    scheduled.erase(identifier);
  }
  void Replace(int identifier, const LocalNotification& notification, const std::string& channelId) override {
    calls.push_back("Replace " + std::to_string(identifier) + " on " + channelId);
    // An identifier that is not scheduled gets a new entry here.
    scheduled[identifier] = notification;
  }
  std::optional<std::string> LaunchIntent() override {
    calls.push_back("LaunchIntent");
    return launchIntent;
  }
  // The handler is dropped, so it is never called.
  void OnReceived(std::function<void(const LocalNotification&)> /*handler*/) override { calls.push_back("OnReceived"); }

  std::optional<std::string> launchIntent;
  std::map<int, LocalNotificationStatus> statuses;  // what Status answers; Unavailable otherwise

  std::vector<std::string> calls;
  std::vector<LocalNotificationChannel> channels;
  std::map<int, LocalNotification> scheduled;
  int nextIdentifier = 1;
};
