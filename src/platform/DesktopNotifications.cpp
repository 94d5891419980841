/*
 * Keeps the scheduled notifications in a map and serves them from one worker thread. The game's
 * calls change the map under mutex_ and queue the slow part, the systemd command, as a job. The
 * worker runs the jobs in order, then shows what has come due on the session bus and sleeps until
 * the next firing or a wake-up. Since jobs run in the order they were posted, a stop queued before
 * a start cannot undo it.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

// How long one systemctl or systemd-run may take before it is given up.
constexpr std::chrono::seconds kCommandLimit{5};
// A wall clock can be set while the worker waits: it looks again this often.
constexpr std::chrono::seconds kLongestWait{1};

// The bare name is the fallback when the link cannot be read.
std::filesystem::path Executable() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("blastpath") : path;
}

// The desktop's urgency for a channel's importance.
int UrgencyOf(int importance) {
  if (importance >= 4) return 2;
  return importance >= 3 ? 1 : 0;
}

// The first firing at or after `moment` of a notification that first fires at `first`: a
// repeating one that began in the past fires next at its coming repetition.
DateTime FiringAtOrAfter(const LocalNotification& notification, DateTime first, DateTime moment) {
  // Rounds the elapsed time up to whole periods. With a repeat of 60 and a moment 150 seconds
  // after `first`, (150 + 59) / 60 gives 3, so it fires at 180; a moment exactly at 120 gives 120
  // itself. One that does not repeat keeps its past time, which makes it due at once.
  const int64_t repeat = notification.repeatSeconds.value_or(0);
  if (repeat <= 0 || first >= moment) return first;
  const int64_t periods = (first.SecondsUntil(moment) + repeat - 1) / repeat;
  return first.AddSeconds(periods * repeat);
}

}  // namespace

DesktopNotificationsSetup DesktopNotifications::GameSetup(const std::filesystem::path& dataFolder,
                                                          const std::optional<std::filesystem::path>& dataDirOption,
                                                          std::optional<std::string> launchIntent) {
  DesktopNotificationsSetup setup;
  setup.timers.runStamp = std::to_string(std::time(nullptr));
  setup.timers.showCommand = {Executable().string()};
  // Made absolute because the timer's command need not run in the game's working directory.
  if (dataDirOption) setup.timers.showCommand.insert(setup.timers.showCommand.end(), {"--data-dir", std::filesystem::absolute(*dataDirOption).string()});
  setup.timers.showCommand.insert(setup.timers.showCommand.end(), {"notifications", "show"});
  // A timer's command does not inherit the game's environment, so the variable is handed on
  // explicitly.
  if (const char* assets = std::getenv("BLASTPATH_ASSETS")) setup.timers.environment.push_back(std::string("BLASTPATH_ASSETS=") + assets);
  setup.launchIntent = std::move(launchIntent);
  setup.lockFile = GameRunningLock::FileIn(dataFolder);
  setup.run = [](const std::vector<std::string>& command) { return RunProcess(command, kCommandLimit); };
  // The clock is held by a shared_ptr because std::function needs a callable that can be copied.
  setup.now = [clock = std::make_shared<SystemClock>()] { return clock->Now(); };
  return setup;
}

// Probe is queued before the thread starts, so it is the first job: bus_ and timersOn_ are settled
// before any other job or ShowDue uses them.
DesktopNotifications::DesktopNotifications(DesktopNotificationsSetup setup)
    : setup_(std::move(setup)) {
  if (!setup_.lockFile.empty()) runningLock_ = std::make_unique<GameRunningLock>(setup_.lockFile);
  jobs_.push_back([this] { Probe(); });
  worker_ = std::thread([this] { Work(); });
}

// Jobs already queued still run, since Work looks at stopping_ only once the queue is empty. The
// flag is set under the lock so that the worker cannot miss it between its check and its wait.
DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

// Runs on the worker. The bus and the timers are judged separately, as either one works without
// the other.
void DesktopNotifications::Probe() {
  std::string busError;
  bus_ = setup_.openBus(busError);
  const ProcessResult probe = setup_.run(UserTimers::ProbeCommand());
  timersOn_ = probe.started && probe.exitCode == 0;
  std::string timerError = timersOn_ ? "" : "no user systemd";
  std::vector<std::string> passed = setup_.timers.showCommand;
  passed.insert(passed.end(), setup_.timers.environment.begin(), setup_.timers.environment.end());
  // One argument or environment entry that would not reach the command unchanged turns all timers
  // off.
  if (timersOn_ && !std::all_of(passed.begin(), passed.end(), UserTimers::PassesUnchanged)) {
    timersOn_ = false;
    timerError = "the game's path or data folder holds $ or %";
  }
  if (!bus_ && !timersOn_)
    Log::Info("Reminders are off: {} and {}", busError, timerError);
  else if (!bus_)
    Log::Info("Reminders are shown only while the game is closed: {}", busError);
  else if (!timersOn_)
    Log::Info("Reminders are shown only while the game runs: {}", timerError);
}

void DesktopNotifications::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

// busy_ is needed beside the empty queue because a job leaves the queue before it runs. Calling
// this from a job would wait forever, as that job itself keeps busy_ set.
void DesktopNotifications::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// Holds the lock except while a job runs, while ShowDue talks to the bus and while waiting.
void DesktopNotifications::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!jobs_.empty()) {
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      // A job may take seconds; running it unlocked keeps the game's calls from waiting for it.
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      continue;
    }
    idle_.notify_all();
    if (stopping_) return;
    ShowDue(lock);
    // ShowDue may have released the lock, and a wake-up sent meanwhile found nobody waiting.
    // Without this check the job or the stop could sit until the next wake-up.
    if (!jobs_.empty() || stopping_) continue;
    const auto next = NextDue();
    if (next) {
      // Zero when the moment has passed since ShowDue looked, so the loop comes round at once. A
      // firing 40 seconds away is waited for in steps of kLongestWait.
      const auto untilDue = std::chrono::seconds(std::max<int64_t>(setup_.now().SecondsUntil(*next), 0));
      wake_.wait_for(lock, std::min<std::chrono::seconds>(untilDue, kLongestWait));
    } else {
      wake_.wait(lock);
    }
  }
}

// The caller holds the lock. Delivered entries stay in the map for Status, so they are skipped
// here.
std::optional<DateTime> DesktopNotifications::NextDue() const {
  std::optional<DateTime> next;
  for (const auto& [identifier, pending] : pending_)
    if (!pending.delivered && (!next || pending.notification.fireTime < *next)) next = pending.notification.fireTime;
  return next;
}

// Works in two passes: it collects copies and updates the map under the lock, then shows the
// copies unlocked, as the map may change meanwhile.
void DesktopNotifications::ShowDue(std::unique_lock<std::mutex>& lock) {
  const DateTime now = setup_.now();
  std::vector<std::pair<LocalNotification, int>> due;
  for (auto& [identifier, pending] : pending_) {
    LocalNotification& notification = pending.notification;
    if (pending.delivered || now < notification.fireTime) continue;
    // Copied before the fire time moves on, so the handler sees the firing that came due.
    due.emplace_back(notification, pending.urgency);
    // The search starts one second after now, or a firing exactly at now would be found again.
    // Repetitions missed in between are shown as one: due at 100 with a repeat of 60 and now at
    // 250, the next is 280. One that does not repeat is marked delivered before it is shown, so a
    // failed Show is logged and not tried again.
    if (notification.repeatSeconds && *notification.repeatSeconds > 0)
      notification.fireTime = FiringAtOrAfter(notification, notification.fireTime, now.AddSeconds(1));
    else
      pending.delivered = true;
  }
  if (due.empty()) return;
  // Copied under the lock, since OnReceived may replace the handler during the calls below.
  const auto received = received_;
  lock.unlock();
  for (const auto& [notification, urgency] : due) {
    if (!bus_) continue;
    std::string error;
    if (!bus_->Show({notification.title, notification.text, urgency}, error))
      Log::Info("Reminder \"{}\" not shown: {}", notification.key, error);
    else if (received)
      received(notification);
  }
  lock.lock();
}

// Runs on the worker, which owns timersOn_. A failure is only logged; the notification stays in
// pending_ and can still be shown while the game runs.
void DesktopNotifications::RunTimerCommand(const std::vector<std::string>& command) {
  if (!timersOn_) return;
  const ProcessResult result = setup_.run(command);
  if (result.started && result.exitCode == 0) return;
  std::string line;
  for (const std::string& argument : command) line += (line.empty() ? "" : " ") + argument;
  Log::Info("Reminder timers: \"{}\" failed: {}", line, result.output);
}

void DesktopNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
  }
  // Queued behind earlier schedule jobs, so their timers are stopped too, while those scheduled
  // afterwards are left alone.
  Post([this] { RunTimerCommand(UserTimers::StopAllCommand(setup_.timers)); });
}

void DesktopNotifications::RegisterChannel(const LocalNotificationChannel& channel) {
  std::lock_guard lock(mutex_);
  channelUrgency_[channel.id] = UrgencyOf(channel.importance);
}

// The lock is released before Schedule, which takes the same non-recursive mutex.
int DesktopNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
  int identifier = 0;
  {
    std::lock_guard lock(mutex_);
    identifier = nextIdentifier_++;
  }
  Schedule(identifier, notification, channelId);
  return identifier;
}

void DesktopNotifications::Schedule(int identifier, LocalNotification notification, const std::string& channelId) {
  notification.fireTime = FiringAtOrAfter(notification, notification.fireTime, setup_.now());
  {
    std::lock_guard lock(mutex_);
    const auto channel = channelUrgency_.find(channelId);
    // An unregistered channel counts as urgency 1. The urgency is copied, so registering the
    // channel again later affects only new notifications. An entry with the same identifier is
    // overwritten.
    pending_[identifier] = {notification, channel == channelUrgency_.end() ? 1 : channel->second, false};
  }
  Post([this, notification, identifier] {
    // A key that cannot name a unit costs only the timer; the entry in pending_ remains.
    if (LocalNotification::IsUsableKey(notification.key))
      RunTimerCommand(UserTimers::ScheduleCommand(setup_.timers, notification, identifier));
    else if (timersOn_)
      Log::Info("Reminder \"{}\" gets no timer: its name does not fit a unit name", notification.key);
  });
}

LocalNotificationStatus DesktopNotifications::Status(int identifier) {
  std::lock_guard lock(mutex_);
  const auto found = pending_.find(identifier);
  if (found == pending_.end()) return LocalNotificationStatus::Unknown;
  return found->second.delivered ? LocalNotificationStatus::Delivered : LocalNotificationStatus::Scheduled;
}

void DesktopNotifications::Cancel(int identifier) {
  std::optional<LocalNotification> cancelled;
  {
    std::lock_guard lock(mutex_);
    const auto found = pending_.find(identifier);
    if (found == pending_.end()) return;
    // Copied out because the job needs the notification after its entry is gone.
    cancelled = found->second.notification;
    pending_.erase(found);
  }
  Post([this, notification = *cancelled, identifier] {
    RunTimerCommand(UserTimers::StopCommand(setup_.timers, notification, identifier));
  });
}

// The order matters: the stop is queued before the new timer. An unknown identifier has nothing to
// cancel and is simply scheduled.
void DesktopNotifications::Replace(int identifier, const LocalNotification& notification, const std::string& channelId) {
  Cancel(identifier);
  Schedule(identifier, notification, channelId);
}

void DesktopNotifications::OnReceived(std::function<void(const LocalNotification&)> handler) {
  std::lock_guard lock(mutex_);
  received_ = std::move(handler);
}
