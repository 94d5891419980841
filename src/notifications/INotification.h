#pragma once
// One reminder as the designer configures it in assets/notifications.json. The three time
// values are kept as text and parsed when read.

#include <chrono>
#include <string>

#include "platform/Color.h"
#include "platform/DateTime.h"

enum class NotificationStyle_Noti { None = 0, BigTextStyle = 2 };
enum class GroupAlertBehaviours_Noti { GroupAlertAll = 0, GroupAlertSummary = 1, GroupAlertChildren = 2 };

struct INotification {
  // Names the record in the data file, in the desktop's timers and in --from-notification.
  std::string id;
  int identifier = -1;  // given by the service when sent; -1 while not scheduled
  std::string channel_Id = "Channel_id";
  std::string title = "SomeTitle";
  bool use_RandomContent = true;  // the text comes from NotificationManager::randomContent
  std::string text = "SomeText";
  std::string intentData;  // comes back when the player opens the game from the notification
  std::string fireTime_Str;
  bool use_CustomTimestamp = false;  // fire at the moment of scheduling + Custom_Timestamp
  std::string custom_Timestamp_Str;
  bool use_RepeatInterval = false;
  std::string repeatInterval_Str;
  bool use_NotDistrurb = true;  // obey the quiet hours
  std::string smallIcon;
  std::string largeIcon;
  NotificationStyle_Noti style = NotificationStyle_Noti::None;
  bool use_Color = false;
  Color color_HeaderImg;
  int number = 0;  // badge number
  std::string sortKey;
  bool groupSummary = false;
  std::string group = "group";
  GroupAlertBehaviours_Noti groupAlertBehaviour = GroupAlertBehaviours_Noti::GroupAlertSummary;
  bool usesStopwatch = false;
  bool shouldAutoCancel = false;

  // The earliest date when fireTime_Str does not parse.
  DateTime FireTime() const;
  // Zero when the text does not parse.
  std::chrono::seconds Custom_Timestamp() const;
  std::chrono::seconds RepeatInterval() const;
};
