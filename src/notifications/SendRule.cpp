/*
 * Works out when a reminder fires and judges that time, testing the past before the quiet hours,
 * so an expired fixed time gives InThePast even inside the window.
 */
#include "notifications/SendRule.h"

#include "platform/TimeText.h"

DateTime FireTimeAt(const INotification& record, DateTime now) {
  return record.use_CustomTimestamp ? now.AddSeconds(record.Custom_Timestamp().count()) : record.FireTime();
}

SendVerdict JudgeSend(const INotification& record, DateTime fireTime, DateTime now, const QuietHours& quietHours) {
  // A repeating record does not count as fixed, so one whose first time was yesterday is still
  // sent.
  const bool fixedTime = !record.use_CustomTimestamp && !record.use_RepeatInterval;
  if (fixedTime && fireTime.SecondsUntil(now) >= 0) return SendVerdict::InThePast;
  if (!record.use_NotDistrurb) return SendVerdict::Send;
  const auto timeOfDay = TimeText::TimeOfDay(fireTime);
  const bool blocked = fixedTime ? quietHours.Blocks(timeOfDay) : quietHours.BlocksHour(timeOfDay);
  return blocked ? SendVerdict::QuietHours : SendVerdict::Send;
}
