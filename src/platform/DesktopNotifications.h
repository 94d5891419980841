#pragma once
// The local-notification service of a Linux desktop. While the game runs, a notification that
// falls due is shown through the desktop's notification service on the session bus; for the
// time the game is closed, each one is also kept as a transient systemd user timer that shows
// it and starts the game when it is clicked. All talking to the system happens on a worker
// thread, so the game's calls return at once; where neither a session bus nor a user systemd
// exists, reminders are off, said once in the log.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/notify/GameRunningLock.h"
#include "platform/notify/ProcessRun.h"
#include "platform/notify/SessionBus.h"
#include "platform/notify/UserTimers.h"

struct DesktopNotificationsSetup {
  UserTimerSetup timers;
  // The intent data of the notification the game was started from.
  std::optional<std::string> launchIntent;
  // Held while the game runs (see GameRunningLock); none: not taken.
  std::filesystem::path lockFile;
  // Runs one command line of UserTimers.
  std::function<ProcessResult(const std::vector<std::string>&)> run;
  // Opens the session bus, or says why not.
  std::function<std::unique_ptr<SessionBus>(std::string& error)> openBus = SessionBus::Open;
  // The local date and time that due notifications are measured against.
  std::function<DateTime()> now;
};

class DesktopNotifications final : public LocalNotifications {
 public:
  // The setup of the running game: its timers run this executable, with the --data-dir it was
  // given (if any) and the assets folder it was told of.
  static DesktopNotificationsSetup GameSetup(const std::filesystem::path& dataFolder,
                                             const std::optional<std::filesystem::path>& dataDirOption,
                                             std::optional<std::string> launchIntent);

  explicit DesktopNotifications(DesktopNotificationsSetup setup);
  // Waits for the command or call under way (each has a short time limit).
  ~DesktopNotifications() override;

  void CancelAll() override;
  void RegisterChannel(const LocalNotificationChannel& channel) override;
  int Send(const LocalNotification& notification, const std::string& channelId) override;
  LocalNotificationStatus Status(int identifier) override;
  void Cancel(int identifier) override;
  void Replace(int identifier, const LocalNotification& notification, const std::string& channelId) override;
  std::optional<std::string> LaunchIntent() override { return setup_.launchIntent; }
  void OnReceived(std::function<void(const LocalNotification&)> handler) override;

  // Returns once the worker has done everything asked of it so far.
  void Flush();

 private:
  struct Pending {
    LocalNotification notification;
    int urgency = 1;
    bool delivered = false;
  };

  // Keeps the notification for showing while the game runs and makes its timer.
  void Schedule(int identifier, LocalNotification notification, const std::string& channelId);
  void Post(std::function<void()> job);
  void Work();
  void Probe();
  void RunTimerCommand(const std::vector<std::string>& command);
  // Shows what is due; called on the worker with the lock held.
  void ShowDue(std::unique_lock<std::mutex>& lock);
  std::optional<DateTime> NextDue() const;

  DesktopNotificationsSetup setup_;
  std::unique_ptr<GameRunningLock> runningLock_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::map<int, Pending> pending_;
  std::map<std::string, int> channelUrgency_;
  std::function<void(const LocalNotification&)> received_;
  int nextIdentifier_ = 1;

  // The worker's own.
  std::unique_ptr<SessionBus> bus_;
  bool timersOn_ = false;

  std::thread worker_;
};
