/*
 * Drives the notification service in three settings: against a recorder that stands in for running
 * commands, with real child processes, and on a private session bus. Most service tests start from
 * one setup whose clock and run stamp are fixed, so the recorded command lines can be compared
 * word for word. The delivery test takes the same setup but gives it the real clock and bus, then
 * waits for a mock server's log to show what arrived. To get that bus, the executable starts
 * itself again under dbus-run-session, and an environment variable tells the inner run to do the
 * work.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/DesktopNotifications.h"
#include "platform/TimeText.h"

// POSIX leaves this declaration to the program. Background passes it on so that its child inherits
// the environment, the private bus's address included.
extern char** environ;

namespace {

using Command = std::vector<std::string>;

// Records every command line and answers each with `exitCode`.
struct CommandRecorder {
  // Shared with the runner, so the test can still read the list after the runner has moved into
  // the service.
  std::shared_ptr<std::vector<Command>> commands = std::make_shared<std::vector<Command>>();
  int exitCode = 0;

  // The exit code is copied here, so it must be set before the runner is made; a later change
  // would not reach the service.
  std::function<ProcessResult(const Command&)> Runner() const {
    return [commands = commands, exitCode = exitCode](const Command& command) {
      commands->push_back(command);
      return ProcessResult{true, exitCode, ""};
    };
  }
};

// With no bus and a stopped clock, the service can do nothing but run commands, and unit names and
// calendar times come out the same on each run.
DesktopNotificationsSetup TimersOnly(const CommandRecorder& recorder) {
  DesktopNotificationsSetup setup;
  setup.timers.runStamp = "100";
  setup.timers.showCommand = {"/opt/blastpath", "--data-dir", "/home/p/data", "notifications", "show"};
  setup.timers.environment = {"BLASTPATH_ASSETS=/opt/assets"};
  setup.run = recorder.Runner();
  setup.openBus = [](std::string& error) {
    error = "no session bus in this test";
    return nullptr;
  };
  // Decides which fire times count as past: 1 March 08:00 is, 6 March 09:30 is not.
  setup.now = [] { return DateTime::FromCivil(2024, 3, 5, 12, 0, 0); };
  return setup;
}

LocalNotification Reminder(const std::string& key, const std::string& fireTime) {
  LocalNotification notification;
  notification.key = key;
  // Shell and systemd metacharacters on purpose: the expected command lines carry the key alone,
  // so neither title nor text may turn up in them.
  notification.title = "Come back; $HOME `rm -rf ~`";
  notification.text = "%h and 'quotes'";
  notification.fireTime = TimeText::ParseDateTime(fireTime).value();
  return notification;
}

// A file that does not exist yet reads as empty, which lets a caller poll a log before its writer
// has created it.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DesktopNotifications, KeepsEachNotificationAsAUserTimerOfTheGameOnly) {
  CommandRecorder recorder;
  DesktopNotifications service(TimersOnly(recorder));
  // Stops by pattern, without a run stamp, so timers left by earlier runs go as well.
  service.CancelAll();
  const int once = service.Send(Reminder("comeback-1d", "2024-03-06 09:30:00"), "reminders");
  LocalNotification repeating = Reminder("weekly", "2024-03-12 18:00:05");
  // 7 * 86400 = 604800, the seconds expected in --on-unit-active.
  repeating.repeatSeconds = 7 * 86400;
  const int weekly = service.Send(repeating, "reminders");
  // A key with a slash and a space gets no timer, yet it uses up number 3: the next unit name ends
  // in 4.
  service.Send(Reminder("../x y", "2024-03-06 09:30:00"), "reminders");
  // Began in the past: the timer waits for its next repetition.
  LocalNotification daily = Reminder("daily", "2024-03-01 08:00:00");
  // At 12:00 on 5 March that day's 08:00 has passed, so the timer is expected at 08:00 on 6 March.
  daily.repeatSeconds = 86400;
  service.Send(daily, "reminders");
  service.Cancel(once);
  service.Flush();

  // The order matters too: the probe for systemd comes before anything else. The "--" ends
  // systemd-run's own options, so --data-dir reaches the game, and the key is appended as the last
  // argument.
  const std::vector<Command> expected = {
      {"systemctl", "--user", "show", "--property=Version"},
      {"systemctl", "--user", "stop", "blastpath-reminder-*.timer"},
      {"systemd-run", "--user", "--quiet", "--collect", "--unit=blastpath-reminder-comeback-1d-100-1",
       "--on-calendar=2024-03-06 09:30:00", "--timer-property=AccuracySec=1s", "--setenv=BLASTPATH_ASSETS=/opt/assets",
       "--", "/opt/blastpath", "--data-dir", "/home/p/data", "notifications", "show", "comeback-1d"},
      {"systemd-run", "--user", "--quiet", "--collect", "--unit=blastpath-reminder-weekly-100-2",
       "--on-calendar=2024-03-12 18:00:05", "--timer-property=AccuracySec=1s", "--on-unit-active=604800s",
       "--setenv=BLASTPATH_ASSETS=/opt/assets", "--", "/opt/blastpath", "--data-dir", "/home/p/data", "notifications",
       "show", "weekly"},
      {"systemd-run", "--user", "--quiet", "--collect", "--unit=blastpath-reminder-daily-100-4",
       "--on-calendar=2024-03-06 08:00:00", "--timer-property=AccuracySec=1s", "--on-unit-active=86400s",
       "--setenv=BLASTPATH_ASSETS=/opt/assets", "--", "/opt/blastpath", "--data-dir", "/home/p/data", "notifications",
       "show", "daily"},
      {"systemctl", "--user", "stop", "blastpath-reminder-comeback-1d-100-1.timer"},
  };
  EXPECT_EQ(*recorder.commands, expected);
  EXPECT_EQ(service.Status(once), LocalNotificationStatus::Unknown);
  EXPECT_EQ(service.Status(weekly), LocalNotificationStatus::Scheduled);
}

TEST(DesktopNotifications, WithoutAUserSystemdOrWithAnUnsafePathNoTimerIsMade) {
  CommandRecorder noSystemd;
  noSystemd.exitCode = 1;
  CommandRecorder dollarPath;
  DesktopNotificationsSetup unsafe = TimersOnly(dollarPath);
  // systemd expands $NAME in a unit's command line, so this path would not survive as written. The
  // recorder answers 0 here, which leaves the path as the sole reason for making no timer.
  unsafe.timers.showCommand[0] = "/home/$USER/blastpath";
  // The loop variable is a copy because elements of a braced list are const and could not be moved
  // from.
  for (DesktopNotificationsSetup setup : {TimersOnly(noSystemd), unsafe}) {
    DesktopNotifications service(std::move(setup));
    service.CancelAll();
    const int identifier = service.Send(Reminder("r", "2024-03-06 09:30:00"), "reminders");
    service.Flush();
    EXPECT_EQ(service.Status(identifier), LocalNotificationStatus::Scheduled) << "still shown while the game runs";
  }
  // Even the stop command of CancelAll is absent.
  const std::vector<Command> probeOnly = {{"systemctl", "--user", "show", "--property=Version"}};
  EXPECT_EQ(*noSystemd.commands, probeOnly);
  EXPECT_EQ(*dollarPath.commands, probeOnly);
}

TEST(DesktopNotifications, TheGamesTimersRunThisExecutableOnItsDataFolderAndItsLaunchIntent) {
  TempFolder folder;
  // The relative folder must come out absolute, since a timer's process does not start in the
  // game's working directory.
  const DesktopNotificationsSetup setup =
      DesktopNotifications::GameSetup(folder.path(), std::filesystem::path("relative/data"), "daily");
  ASSERT_EQ(setup.timers.showCommand.size(), 5u);
  EXPECT_EQ(setup.timers.showCommand[0], std::filesystem::read_symlink("/proc/self/exe").string());
  const Command rest(setup.timers.showCommand.begin() + 1, setup.timers.showCommand.end());
  EXPECT_EQ(rest, (Command{"--data-dir", std::filesystem::absolute("relative/data").string(), "notifications", "show"}));
  EXPECT_EQ(setup.launchIntent, "daily");
  EXPECT_EQ(setup.lockFile, GameRunningLock::FileIn(folder.path()));
}

TEST(GameRunningLock, IsHeldWhileTheGameHoldsItOnly) {
  TempFolder folder;
  const auto file = GameRunningLock::FileIn(folder.path());
  // Asking must not keep the lock, or the attempt below would fail.
  EXPECT_FALSE(GameRunningLock::IsHeld(file));
  {
    // Lives until the end of the block, which releases the lock for the last check.
    const GameRunningLock running(file);
    ASSERT_TRUE(running.held());
    EXPECT_TRUE(GameRunningLock::IsHeld(file));
    EXPECT_FALSE(GameRunningLock(file).held()) << "a second game took the lock";
  }
  EXPECT_FALSE(GameRunningLock::IsHeld(file));
}

TEST(RunProcess, PassesEveryArgumentAsItIsAndStopsAProgramThatRunsTooLong) {
  // printf reuses its format for each argument, so a bar marks where one ends; the empty last
  // argument shows as the second of the two closing bars.
  const ProcessResult printed = RunProcess({"printf", "%s|", "a b", "$HOME", "'q'; echo no", ""}, std::chrono::seconds(5));
  EXPECT_TRUE(printed.started);
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.output, "a b|$HOME|'q'; echo no||");

  EXPECT_EQ(RunProcess({"false"}, std::chrono::seconds(5)).exitCode, 1);
  // A program that cannot be found is told apart from one that ran and failed.
  EXPECT_FALSE(RunProcess({"blastpath-no-such-program"}, std::chrono::seconds(5)).started);
  const ProcessResult slow = RunProcess({"sleep", "30"}, std::chrono::milliseconds(100));
  EXPECT_TRUE(slow.started);
  // A program stopped at the time limit still counts as started, with -1 in place of an exit code.
  EXPECT_EQ(slow.exitCode, -1);
}

namespace {

// Its presence alone marks the inner run; the value is not looked at.
constexpr const char* kInsideBus = "BLASTPATH_TEST_PRIVATE_BUS";

// A program left running in the background until the end of the test.
class Background {
 public:
  explicit Background(const Command& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the command must begin with a full path. The argument
    // list has to end in a null pointer.
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Background() {
    // Needed because kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the child, so the program has really ended before the test goes on.
    waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Returns false as well when dbus-send fails or times out, so a caller can simply ask again.
bool NotificationServiceRuns() {
  const ProcessResult owner = RunProcess({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                          "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                          "string:org.freedesktop.Notifications"},
                                         std::chrono::seconds(2));
  return owner.output.find("boolean true") != std::string::npos;
}

// Polls `done` for `seconds` at most.
template <typename Condition>
bool Within(double seconds, Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is asked before the deadline is checked, so it gets at least one try, and one
  // more after the last sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Inside the private bus: a stand-in notification server logs what it is sent.
void DeliverOnThePrivateBus() {
  TempFolder folder;
  const auto log = folder.path() / "notifications.log";
  // Declared after the folder and before the service, so on leaving, the service goes first, then
  // the server, then the folder with the log.
  const Background server({"/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon", "-l", log.string()});
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(Within(20.0, NotificationServiceRuns)) << "the stand-in notification server did not start";

  CommandRecorder noTimers;
  // Makes the systemd probe fail, so whatever arrives was sent by the service itself and not by a
  // timer.
  noTimers.exitCode = 1;
  DesktopNotificationsSetup setup = TimersOnly(noTimers);
  setup.openBus = SessionBus::Open;
  // The stopped clock of the shared setup would never reach a due time.
  setup.now = [clock = std::make_shared<SystemClock>()] { return clock->Now(); };
  DesktopNotifications service(std::move(setup));
  std::atomic<int> received{0};
  service.OnReceived([&received](const LocalNotification&) { ++received; });

  const DateTime now = SystemClock().Now();
  LocalNotification due = Reminder("due", TimeText::FormatDateTime(now.AddSeconds(1)));
  due.title = "Rockets are ready";
  due.text = "New challenges are waiting for you.";
  LocalNotification later = Reminder("later", TimeText::FormatDateTime(now.AddSeconds(3600)));
  later.title = "Not yet";
  // Hourly for ten hours already: shown once, at its coming repetition.
  LocalNotification hourly = Reminder("hourly", TimeText::FormatDateTime(now.AddSeconds(1 - 10 * 3600)));
  hourly.title = "Hourly";
  hourly.repeatSeconds = 3600;
  const int dueId = service.Send(due, "reminders");
  service.Send(later, "reminders");
  service.Send(hourly, "reminders");

  ASSERT_TRUE(Within(10.0, [&] { return ReadAll(log).find("Rockets are ready") != std::string::npos; }))
      << "nothing arrived; the server's log:\n" << ReadAll(log);
  const std::string arrived = ReadAll(log);
  EXPECT_NE(arrived.find("Notify \"Blastpath\""), std::string::npos) << arrived;
  EXPECT_NE(arrived.find("\"New challenges are waiting for you.\""), std::string::npos) << arrived;
  EXPECT_EQ(arrived.find("Not yet"), std::string::npos) << "a notification arrived before it was due";
  // The due and the hourly one; the third is an hour away.
  EXPECT_TRUE(Within(2.0, [&] { return received == 2; }));
  // Leaves time for a wrongly repeated delivery to reach the log before the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string settled = ReadAll(log);
  size_t hourlies = 0;
  for (size_t at = settled.find("\"Hourly\""); at != std::string::npos; at = settled.find("\"Hourly\"", at + 1)) ++hourlies;
  EXPECT_EQ(hourlies, 1u) << settled;
  EXPECT_EQ(service.Status(dueId), LocalNotificationStatus::Delivered);
}

}  // namespace

TEST(DesktopNotificationsBus, ADueNotificationArrivesOnTheSessionBusWithItsTitleAndText) {
  if (std::getenv(kInsideBus)) {
    DeliverOnThePrivateBus();
    return;
  }
  const ProcessResult probe = RunProcess({"dbus-run-session", "--", "true"}, std::chrono::seconds(10));
  if (!probe.started || probe.exitCode != 0)
    GTEST_SKIP() << "dbus-run-session cannot start a private session bus here: " << probe.output;
  // The test runs again inside a private session bus of its own, which ends with it.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The filter keeps the inner run to this one test, and the variable stops it from starting yet
  // another run.
  const ProcessResult inside = RunProcess({"dbus-run-session", "--", "env", std::string(kInsideBus) + "=1", self,
                                           "--gtest_filter=DesktopNotificationsBus.*"},
                                          std::chrono::seconds(60));
  EXPECT_EQ(inside.exitCode, 0) << inside.output;
  // The exit code alone is not enough, since a run that skipped the test would also end with 0.
  EXPECT_NE(inside.output.find("[  PASSED  ] 1 test"), std::string::npos) << inside.output;
}
