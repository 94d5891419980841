#pragma once
// Hands the configured reminders to the local-notification service at every start of the game:
// withdraws what was scheduled before, registers the channels, then schedules every reminder
// that fires in the future and outside the quiet hours. When the game was opened from one of
// its notifications, it reports the tap to the analytics service.

#include <memory>
#include <string>
#include <vector>

#include "notifications/INotification.h"
#include "notifications/INotificationChannel.h"
#include "notifications/NotificationData.h"
#include "notifications/QuietHours.h"
#include "platform/LocalNotifications.h"
#include "platform/Random.h"
#include "platform/scene/Component.h"

class NotificationManager : public Component {
 public:
  static NotificationManager* Instance;
  // Reminder texts for records with use_RandomContent.
  static const std::vector<std::string> randomContent;
  // Seconds of real time between the start of the scene and the scheduling.
  static constexpr double kStartDelay = 2.0;
  // Seconds of game time the tap report waits for the analytics service at most.
  static constexpr double kTapReportWait = 4.0;

  NotificationManager(std::shared_ptr<LocalNotifications> service, NotificationData data);

  bool isEnable = true;
  std::vector<INotificationChannel> notificationChannels;
  std::vector<INotification> notifications;
  std::string distrurbStartString;
  std::string distrurbEndString;
  QuietHours distrurb{std::chrono::seconds(0), std::chrono::seconds(0)};  // parsed from the two texts
  bool isInitialized = false;
  bool isApplicationOpenByNotification = false;
  std::string notificationIntentData;

  static bool IsInitialized() { return Instance && Instance->isInitialized; }
  static bool IsApplicationOpenByNotification() { return Instance && Instance->isApplicationOpenByNotification; }

  // Schedules one record, or leaves its identifier -1 when it is in the past or in the quiet hours.
  void Send_Notification(INotification& notification);
  // The text of a reminder: its own, or one of randomContent drawn with `random`.
  static std::string ContentOf(const INotification& notification, Random& random);
  // The notification the service schedules for `notification`, fired from now.
  LocalNotification Create_AndroidNotification(const INotification& notification) const;
  void Register_NotificationChannel(const INotificationChannel& channel);
  void Check_IsApplicationOpenByNotification();
  // Status refresh of one record by its position; nothing calls it in the game so far.
  void Check_ScheduledNotificationStatus(int identifier, int notification_Index);
  void GameManager_OnApplicationFocus_True();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence StartIE();
  Sequence ReportTapIE();

  std::shared_ptr<LocalNotifications> service_;
};
