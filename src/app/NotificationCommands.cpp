/*
 * Lists the reminders with the time each would be sent, and shows a single one on the desktop.
 * Both commands read the reminders file afresh and print its problems without stopping at them.
 * Showing goes from the data folder through the id lookup and the check for a running game to the
 * session bus, then waits for the player's answer. A click ends in this process being replaced by
 * the game.
 */
#include "app/NotificationCommands.h"

#include <unistd.h>

#include <iostream>
#include <vector>

#include "notifications/NotificationData.h"
#include "notifications/NotificationManager.h"
#include "notifications/SendRule.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/TimeText.h"
#include "platform/notify/GameRunningLock.h"
#include "platform/notify/SessionBus.h"

namespace {

// How long a shown reminder waits for the player's click.
constexpr std::chrono::hours kClickWait{1};

// The reminders of the shipped file; its problems are printed.
NotificationData ReadReminders() {
  NotificationData data = NotificationData::Load(NotificationData::ShippedFile());
  for (const std::string& error : data.errors) std::cerr << "blastpath: " << error << '\n';
  return data;
}

// Judges the reminder as if the game started at `now`. The fire time is worked out once, so the
// verdict and the printed time agree; the repeat interval is added only for a reminder that would
// be sent.
std::string When(const INotification& record, const NotificationData& data, DateTime now) {
  const DateTime fireTime = FireTimeAt(record, now);
  switch (JudgeSend(record, fireTime, now, QuietHours::Parse(data.distrurbStartString, data.distrurbEndString))) {
    case SendVerdict::InThePast: return "not sent: " + TimeText::FormatDateTime(fireTime) + " is past";
    case SendVerdict::QuietHours: return "not sent: " + TimeText::FormatDateTime(fireTime) + " is in the quiet hours";
    case SendVerdict::Send: break;
  }
  std::string when = TimeText::FormatDateTime(fireTime);
  if (record.use_RepeatInterval) when += ", then every " + TimeText::FormatSpan(record.RepeatInterval());
  return when;
}

// Replaces this process by the game, opened from the reminder `id`.
int StartGameFrom(const CommonOptions& common, const std::string& id) {
  std::error_code ignored;
  // A failed read gives an empty path instead of throwing; execv then fails on it and the message
  // below is printed.
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
  std::vector<std::string> arguments = {executable};
  if (common.dataDir) arguments.insert(arguments.end(), {"--data-dir", common.dataDir->string()});
  arguments.insert(arguments.end(), {"--from-notification", id});
  // These pointers lead into the strings of `arguments`, so that vector must not change between
  // here and execv. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Returns only on failure, so the lines after it are the error path.
  execv(executable.c_str(), argv.data());
  std::cerr << "blastpath: cannot start the game " << executable << '\n';
  return 1;
}

}  // namespace

std::optional<std::string> ReminderIntent(const std::string& id) {
  const NotificationData data = ReadReminders();
  if (const INotification* record = data.Find(id)) return record->intentData;
  std::cerr << "blastpath: there is no reminder \"" << id << "\" in " << NotificationData::ShippedFile().string()
            << "; its reminders are: " << (data.notifications.empty() ? "none" : data.Ids()) << '\n';
  return std::nullopt;
}

int ListNotifications() {
  const NotificationData data = ReadReminders();
  if (!data.isEnable) std::cout << "reminders are off (isEnable is false)\n";
  const DateTime now = SystemClock().Now();
  for (const INotification& record : data.notifications)
    std::cout << record.id << '\t' << record.channel_Id << '\t' << record.title << '\t' << When(record, data, now) << '\n';
  // Problems in the file give exit code 1 even though the reminders that were read have been
  // listed.
  return data.errors.empty() ? 0 : 1;
}

int ShowNotification(const CommonOptions& common, const std::string& id) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const NotificationData data = ReadReminders();
  const INotification* record = data.Find(id);
  if (!record) {
    std::cerr << "blastpath: there is no reminder \"" << id << "\"\n";
    return 2;
  }
  // Comes after the lookup, so an unknown id gives exit code 2 even while the game runs.
  if (GameRunningLock::IsHeld(GameRunningLock::FileIn(folder))) {
    Log::Info("reminder \"{}\" is left to the running game", id);
    return 0;
  }
  std::string error;
  const auto bus = SessionBus::Open(error);
  SeededRandom random(SeededRandom::FreshSeed());
  // Zero stands for both failures, no bus and a notification not shown, with the reason in
  // `error`. The check below therefore also guarantees that `bus` is set for the wait.
  const uint32_t shown = bus ? bus->Show({record->title, NotificationManager::ContentOf(*record, random)}, error) : 0;
  if (!shown) {
    std::cerr << "blastpath: reminder \"" << id << "\" not shown: " << error << '\n';
    return 1;
  }
  // Any answer but a click counts as success, since the reminder was shown.
  if (bus->WaitForAnswer(shown, kClickWait) != SessionBus::Answer::Clicked) return 0;
  return StartGameFrom(common, id);
}
