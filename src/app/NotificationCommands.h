#pragma once
// The reminder commands: what a start of the game schedules, and the command a desktop timer
// runs to show one reminder.

#include <optional>
#include <string>

#include "app/Commands.h"

// The intent data of the reminder `id`, or none after printing that there is no such reminder.
std::optional<std::string> ReminderIntent(const std::string& id);

// Each returns the process exit code.
// One line per reminder: id, channel, title, and when a start of the game now would send it.
int ListNotifications();
// Shows the reminder `id` on the desktop, unless the game runs (it shows its own); a click on
// it starts the game as opened from that reminder.
int ShowNotification(const CommonOptions& common, const std::string& id);
