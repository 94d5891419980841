/*
 * Drives the local-notification service from one sequence that runs after a delay: tap check,
 * cancelling, channels, reminders, subscription. Each reminder is built into a LocalNotification,
 * judged by JudgeSend, and then sent or marked with identifier -1. That identifier stays in the
 * record, and the status refresh uses it to ask the service about the notification. Calls to the
 * service go through Guarded, so a failure costs one step and the sequence carries on.
 */
#include "notifications/NotificationManager.h"

#include <exception>

#include "notifications/SendRule.h"
#include "platform/Log.h"
#include "platform/SoleInstance.h"
#include "platform/TimeText.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsManager.h"

NotificationManager* NotificationManager::Instance = nullptr;

const std::vector<std::string> NotificationManager::randomContent = {
    "Fact: You can change the theme of character.",
    "Let's challenge yourself with new puzzle.",
    "New challenges are waiting for you.",
    "Trainning your hand skill with Blastpath now.",
    "Play Blastpath and challenge your friends.",
    "Rescue Mode are waiting for you to be beated!",
    "Your friend is being taken away by Enemy!",
};

namespace {

// The service's failures are not the game's: each is logged and ignored.
template <typename Call>
void Guarded(const char* what, Call call) {
  // A throw ends the call at that point, so whatever it was about to assign keeps its earlier
  // value. The callers below count on this.
  try {
    call();
  } catch (const std::exception& error) {
    Log::Info("Notification service: {} failed: {}", what, error.what());
  }
}

}  // namespace

// The data is taken by value and its lists and texts are moved out. Its errors are not kept.
NotificationManager::NotificationManager(std::shared_ptr<LocalNotifications> service, NotificationData data)
    : isEnable(data.isEnable),
      notificationChannels(std::move(data.notificationChannels)),
      notifications(std::move(data.notifications)),
      distrurbStartString(std::move(data.distrurbStartString)),
      distrurbEndString(std::move(data.distrurbEndString)),
      service_(std::move(service)) {}

void NotificationManager::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  isInitialized = false;
  isApplicationOpenByNotification = false;
}

void NotificationManager::Start() {
  // Only the sequence sets isInitialized, so it stays false when reminders are off.
  if (isEnable) StartSequence(StartIE());
}

void NotificationManager::OnDestroy() {
  // A second instance that is destroyed must not clear the pointer to the one in use.
  if (Instance == this) Instance = nullptr;
}

Sequence NotificationManager::StartIE() {
  co_await WaitForSecondsRealtime(kStartDelay);
  // Has to come before the reminders, because Send_Notification judges them against this window.
  // Until then it is 00:00 to 00:00, which blocks nothing.
  distrurb = QuietHours::Parse(distrurbStartString, distrurbEndString);
  const DateTime now = Engine::Current().clock().Now();
  Log::Info("Notification Dustrurb Start: {}", distrurbStartString);
  Log::Info("Notification Dustrurb End: {}", distrurbEndString);
  Log::Info("Notification Dustrurb End: {}", TimeText::FormatDateTime(now.AddSeconds(distrurb.end().count())));
  Check_IsApplicationOpenByNotification();
  // Clears what earlier runs scheduled, so the loop below does not add the same reminders again.
  // Done after the loop, it would withdraw the new ones too.
  Guarded("cancelling", [&] { service_->CancelAll(); });
  // The channels go first because each reminder is sent to one by its id.
  for (const INotificationChannel& channel : notificationChannels) Register_NotificationChannel(channel);
  for (INotification& notification : notifications) Send_Notification(notification);
  Guarded("subscribing", [&] { service_->OnReceived([](const LocalNotification&) {}); });
  // Says that the sequence has run to its end, not that each service call succeeded, since Guarded
  // swallows failures.
  isInitialized = true;
}

void NotificationManager::Check_IsApplicationOpenByNotification() {
  // Stays empty both when the service reports no intent and when reading it fails; either way the
  // launch counts as an ordinary one.
  std::optional<std::string> intent;
  Guarded("reading the launch", [&] { intent = service_->LaunchIntent(); });
  if (!intent) return;
  isApplicationOpenByNotification = true;
  // Set before the sequence starts, as ReportTapIE builds the event name from it.
  notificationIntentData = *intent;
  StartSequence(ReportTapIE());
}

Sequence NotificationManager::ReportTapIE() {
  double timer = 0.0;
  for (;;) {
    // Looked up again in each frame, because the instance can appear or go away while this waits.
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    // Reports as soon as analytics is ready, in the first pass if it already is. After 4 seconds
    // it reports even to an instance that is not ready, or ends without a report when there is
    // none. The intent "daily" gives the event click_notification_daily.
    if ((analytics && analytics->isReady) || timer >= kTapReportWait) {
      if (analytics) analytics->LogEvent("click_notification_" + notificationIntentData);
      co_return;
    }
    timer += Time::deltaTime();
    co_await EndOfFrame();
  }
}

std::string NotificationManager::ContentOf(const INotification& notification, Random& random) {
  if (!notification.use_RandomContent) return notification.text;
  // The upper bound is the last index, 6 for the seven texts. The list must not become empty, or
  // the range would run from 0 to -1.
  return randomContent[static_cast<size_t>(random.Between(0, static_cast<int>(randomContent.size()) - 1))];
}

LocalNotification NotificationManager::Create_AndroidNotification(const INotification& notification) const {
  LocalNotification built;
  built.key = notification.id;
  built.title = notification.title;
  built.text = ContentOf(notification, Engine::Current().random());
  built.intentData = notification.intentData;
  const DateTime now = Engine::Current().clock().Now();
  // A delay counts from this call, so building the same record again later moves its fire time: a
  // delay of 2 hours built at 12:00 gives 14:00, and built at 13:00 gives 15:00. Random content is
  // drawn anew as well.
  built.fireTime = FireTimeAt(notification, now);
  if (notification.use_CustomTimestamp)
    Log::Info("Notification FireTime Custom: {};New: {}", TimeText::FormatSpan(notification.Custom_Timestamp()),
              TimeText::FormatDateTime(built.fireTime));
  else
    Log::Info("Notification FireTime: {}", TimeText::FormatDateTime(built.fireTime));
  // Without a repeat interval the field keeps the default of LocalNotification, as does the colour
  // further down.
  if (notification.use_RepeatInterval) built.repeatSeconds = notification.RepeatInterval().count();
  built.smallIcon = notification.smallIcon;
  built.largeIcon = notification.largeIcon;
  built.style = static_cast<int>(notification.style);
  if (notification.use_Color) built.color = notification.color_HeaderImg;
  built.number = notification.number;
  built.sortKey = notification.sortKey;
  built.groupSummary = notification.groupSummary;
  built.group = notification.group;
  built.groupAlertBehaviour = static_cast<int>(notification.groupAlertBehaviour);
  built.usesStopwatch = notification.usesStopwatch;
  built.shouldAutoCancel = notification.shouldAutoCancel;
  return built;
}

void NotificationManager::Send_Notification(INotification& notification) {
  // Built before the verdict because JudgeSend needs the fire time. The clock is read again below,
  // which does not affect delayed records: only fixed times are tested for being past.
  const LocalNotification built = Create_AndroidNotification(notification);
  const DateTime now = Engine::Current().clock().Now();
  const SendVerdict verdict = JudgeSend(notification, built.fireTime, now, distrurb);
  if (verdict != SendVerdict::Send) {
    if (verdict == SendVerdict::QuietHours)
      Log::Info("Notification Cant Send: {}", TimeText::FormatSpan(TimeText::TimeOfDay(built.fireTime)));
    // Overwrites the identifier of an earlier send, so the record no longer points at that
    // notification.
    notification.identifier = -1;
    return;
  }
  Guarded("sending", [&] { notification.identifier = service_->Send(built, notification.channel_Id); });
}

void NotificationManager::Register_NotificationChannel(const INotificationChannel& channel) {
  LocalNotificationChannel registered;
  registered.id = channel.id;
  registered.name = channel.name;
  registered.description = channel.description;
  // The enum values themselves go to the service, for example High as 4 and Secret as -1, so
  // renumbering the enums changes what it receives.
  registered.importance = static_cast<int>(channel.importance);
  registered.lockScreenVisibility = static_cast<int>(channel.lockScreenVisibility);
  registered.canBypassDnd = channel.canBypassDnd;
  registered.canShowBadge = channel.canShowBadge;
  registered.enableLights = channel.enableLights;
  registered.enableVibration = channel.enableVibration;
  // A pattern is passed on only when vibration is on and the list is not empty; otherwise the
  // default of LocalNotificationChannel stands.
  if (channel.enableVibration && !channel.vibrationPattern.empty()) registered.vibrationPattern = channel.vibrationPattern;
  Guarded("registering a channel", [&] { service_->RegisterChannel(registered); });
}

void NotificationManager::GameManager_OnApplicationFocus_True() {
  for (size_t i = 0; i < notifications.size(); ++i)
    Check_ScheduledNotificationStatus(notifications[i].identifier, static_cast<int>(i));
}

void NotificationManager::Check_ScheduledNotificationStatus(int identifier, int notification_Index) {
  // The position comes from the caller, so it is checked before it is used as an index.
  if (notification_Index < 0 || notification_Index >= static_cast<int>(notifications.size())) return;
  INotification& notification = notifications[static_cast<size_t>(notification_Index)];
  Guarded("refreshing a status", [&] {
    // A delivered notification is removed, an unknown one goes through the full send rules again,
    // and with an unavailable status nothing is touched.
    switch (service_->Status(identifier)) {
      case LocalNotificationStatus::Scheduled:
        // Only a delayed record gets a new fire time from being rebuilt, so its countdown restarts
        // here. A scheduled one with a fixed time is left as it is.
        if (notification.use_CustomTimestamp)
          service_->Replace(identifier, Create_AndroidNotification(notification), notification.channel_Id);
        break;
      case LocalNotificationStatus::Delivered:
        service_->Cancel(identifier);
        break;
      case LocalNotificationStatus::Unknown:
        Send_Notification(notification);
        break;
      case LocalNotificationStatus::Unavailable:
        break;
    }
  });
}
