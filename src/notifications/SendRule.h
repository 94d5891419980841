#pragma once
// Whether a reminder is sent when the game schedules it, and for when.

#include "notifications/INotification.h"
#include "notifications/QuietHours.h"
#include "platform/DateTime.h"

enum class SendVerdict { Send, InThePast, QuietHours };

// When `record`, scheduled at `now`, fires: now + its delay, or its fixed fire time.
DateTime FireTimeAt(const INotification& record, DateTime now);

// A fixed fire time that is not later than `now` is never sent. Quiet hours apply to records
// that obey them: exactly for fixed fire times, on whole hours for delayed or repeating ones.
SendVerdict JudgeSend(const INotification& record, DateTime fireTime, DateTime now, const QuietHours& quietHours);
