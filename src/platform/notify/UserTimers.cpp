/*
 * Builds the argument vectors for systemctl and systemd-run without running them. ScheduleCommand
 * names its timer through UnitName, and StopCommand finds it again only with the same prefix,
 * stamp, key and identifier. StopAllCommand goes by the prefix alone and so reaches across run
 * stamps.
 */
#include "platform/notify/UserTimers.h"

#include "platform/LocalNotifications.h"
#include "platform/TimeText.h"

namespace UserTimers {

std::vector<std::string> ProbeCommand() { return {"systemctl", "--user", "show", "--property=Version"}; }

std::vector<std::string> StopAllCommand(const UserTimerSetup& setup) {
  // systemctl matches the pattern itself against the loaded units.
  return {"systemctl", "--user", "stop", setup.unitPrefix + "*.timer"};
}

std::string UnitName(const UserTimerSetup& setup, const LocalNotification& notification, int identifier) {
  // Prefix "blastpath-reminder-", key "daily", stamp "7" and identifier 3 give
  // "blastpath-reminder-daily-7-3".
  return setup.unitPrefix + notification.key + "-" + setup.runStamp + "-" + std::to_string(identifier);
}

std::vector<std::string> ScheduleCommand(const UserTimerSetup& setup, const LocalNotification& notification,
                                         int identifier) {
  // With --collect a unit is unloaded after its run even when it failed, so its name does not stay
  // taken.
  std::vector<std::string> command = {"systemd-run", "--user", "--quiet", "--collect",
                                      "--unit=" + UnitName(setup, notification, identifier),
                                      "--on-calendar=" + TimeText::FormatDateTime(notification.fireTime),
                                      "--timer-property=AccuracySec=1s"};
  // A missing, zero or negative period leaves a timer that fires once; 3600 adds a repeat 3600
  // seconds after each activation.
  if (notification.repeatSeconds && *notification.repeatSeconds > 0)
    command.push_back("--on-unit-active=" + std::to_string(*notification.repeatSeconds) + "s");
  for (const std::string& setting : setup.environment) command.push_back("--setenv=" + setting);
  // Ends systemd-run's own options, so that dashes in the show command are not read as its
  // options.
  command.push_back("--");
  command.insert(command.end(), setup.showCommand.begin(), setup.showCommand.end());
  command.push_back(notification.key);
  return command;
}

std::vector<std::string> StopCommand(const UserTimerSetup& setup, const LocalNotification& notification, int identifier) {
  return {"systemctl", "--user", "stop", UnitName(setup, notification, identifier) + ".timer"};
}

bool PassesUnchanged(const std::string& argument) { return argument.find_first_of("$%") == std::string::npos; }

}  // namespace UserTimers
