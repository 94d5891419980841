#pragma once
// The command lines that keep the game's notifications in the user's systemd while the game is
// closed: one transient timer per notification, all named with the game's unit prefix so that
// they, and only they, can be removed again.

#include <string>
#include <vector>

struct LocalNotification;

struct UserTimerSetup {
  std::string unitPrefix = "blastpath-reminder-";
  // Tells this run's units from those of earlier runs that may still be loaded.
  std::string runStamp;
  // The command a timer runs, the notification's key appended: it shows the notification and
  // starts the game when it is clicked.
  std::vector<std::string> showCommand;
  // NAME=VALUE settings the timer's command runs with.
  std::vector<std::string> environment;
};

namespace UserTimers {

// Succeeds where a user systemd runs.
std::vector<std::string> ProbeCommand();
// Stops every timer of the game, of this run or an earlier one.
std::vector<std::string> StopAllCommand(const UserTimerSetup& setup);
std::string UnitName(const UserTimerSetup& setup, const LocalNotification& notification, int identifier);
std::vector<std::string> ScheduleCommand(const UserTimerSetup& setup, const LocalNotification& notification,
                                         int identifier);
std::vector<std::string> StopCommand(const UserTimerSetup& setup, const LocalNotification& notification, int identifier);

// Whether `argument` reaches the timer's command unchanged: systemd expands $ and % in it.
bool PassesUnchanged(const std::string& argument);

}  // namespace UserTimers
