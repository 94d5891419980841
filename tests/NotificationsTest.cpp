/*
 * Checks reminders from their data file to the calls made on a recording notification service:
 * reading times, judging quiet hours, scheduling at the start, refreshing on focus and reporting
 * bad records. The manager tests build NotificationData in code, launch a manager in a TestWorld,
 * and either advance the clock or call the manager directly, then compare what the service
 * recorded. A launched manager does its scheduling two seconds after the start, so tests about
 * scheduled reminders must run the world past that point first. The data tests write JSON into a
 * temporary folder, load it and look at the records and error lines.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RecordingNotifications.h"
#include "TestWorld.h"
#include "notifications/NotificationData.h"
#include "notifications/NotificationManager.h"
#include "notifications/SendRule.h"
#include "platform/TimeText.h"
#include "platform/scene/GameObject.h"
#include "services/AnalyticsManager.h"

namespace {

using std::chrono::seconds;

// A text that does not parse makes value() throw, so a mistyped date in a test fails it instead of
// slipping through as some other time.
DateTime At(const std::string& text) { return TimeText::ParseDateTime(text).value(); }

// The time is stored as text and not checked here, which lets a test pass something like "soon" to
// get a record with an unreadable date.
INotification Fixed(const std::string& id, const std::string& fireTime) {
  INotification record;
  record.id = id;
  record.channel_Id = "reminders";
  record.fireTime_Str = fireTime;
  return record;
}

// The delay counts from the moment the notification is built, not from a date; use_CustomTimestamp
// is what makes the manager use it instead of the fire time.
INotification Delayed(const std::string& id, const std::string& delay) {
  INotification record = Fixed(id, "");
  record.use_CustomTimestamp = true;
  record.custom_Timestamp_Str = delay;
  return record;
}

// The one channel has the id that Fixed and Delayed put in their records. Quiet hours from 22:00
// to 07:00 apply unless a test passes others, so fire times at night are dropped by default.
NotificationData Data(std::vector<INotification> reminders, std::string quietStart = "22:00",
                      std::string quietEnd = "07:00") {
  NotificationData data;
  INotificationChannel channel;
  channel.id = "reminders";
  data.notificationChannels = {channel};
  data.notifications = std::move(reminders);
  data.distrurbStartString = std::move(quietStart);
  data.distrurbEndString = std::move(quietEnd);
  return data;
}

// The scene owns the manager, so the returned reference is good only until Close. The service is
// shared, which lets a test read its calls after the manager is gone and hand it to a second one.
NotificationManager& Launch(TestWorld& world, std::shared_ptr<LocalNotifications> service, NotificationData data) {
  return world.engine->scene().CreateObject("NotificationManager").AddComponent<NotificationManager>(std::move(service), std::move(data));
}

// The flush carries out the destruction at once instead of leaving it pending, so a second manager
// can be launched without the first still in the scene.
void Close(TestWorld& world, Component& component) {
  world.engine->scene().Destroy(component.gameObject());
  world.engine->scene().FlushDestroyed();
}

}  // namespace

TEST(TimeText, ReadsDurationsAndDatesAndRefusesAnythingElse) {
  // A span is hours and minutes, with optional days before a dot and optional seconds at the end:
  // "3.04:05" is 259200 + 14400 + 300 = 273900 seconds. Hours stop at 23, so a full day has to be
  // written "1.00:00:00" and "24:00" is refused, as are a bare number, a sign and trailing
  // characters.
  const std::vector<std::pair<std::string, std::optional<long long>>> spans = {
      {"1.00:00:00", 86400}, {"02:30", 9000}, {"00:00:01", 1}, {"3.04:05", 3 * 86400 + 4 * 3600 + 5 * 60},
      {"23:59:59", 86399},   {"24:00", {}},   {"12:60", {}},   {"-1:00", {}},
      {"1.", {}},            {"", {}},        {"7", {}},       {"01:02:03x", {}}};
  for (const auto& [text, expected] : spans) {
    const auto span = TimeText::ParseSpan(text);
    // Both sides become an optional count, so a refused text compares equal to an empty
    // expectation.
    EXPECT_EQ(span ? std::optional<long long>(span->count()) : std::nullopt, expected) << text;
  }
  // The date and the time may be separated by a blank or a T, and missing seconds read as zero.
  EXPECT_EQ(TimeText::ParseDateTime("2024-03-05 14:07:09"), DateTime::FromCivil(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(TimeText::ParseDateTime("2024-03-05T14:07"), DateTime::FromCivil(2024, 3, 5, 14, 7, 0));
  // In turn: a day the month does not have, no time, a two-digit year, a trailing blank, and no
  // separators.
  for (const char* bad : {"2024-02-30 10:00", "2024-03-05", "24-03-05 10:00", "2024-03-05 10:00 ", "05032024 140709"})
    EXPECT_FALSE(TimeText::ParseDateTime(bad)) << bad;
}

// Fixed times are compared to the second and delayed ones by their hour alone. With an end of
// 07:00, a fixed 07:01 is sent, but a delayed 07:45 still falls in hour 7 and is dropped; the
// first delayed time to pass is 08:00.
TEST(NotificationQuietHours, DropFixedTimesInsideTheWindowAndDelayedOnesOnWholeHours) {
  struct Case {
    const char* start;
    const char* end;
    bool delayed;  // a custom-timestamp reminder, tested on hours
    const char* fireTime;
    SendVerdict expected;
  };
  // The row for the past uses exactly this moment, so a fixed time equal to now already counts as
  // past and only a later one can be sent.
  const DateTime now = At("2024-03-01 12:00:00");
  const std::vector<Case> cases = {
      // Across midnight, both bounds included.
      {"22:00", "07:00", false, "2024-03-05 22:00:00", SendVerdict::QuietHours},
      {"22:00", "07:00", false, "2024-03-05 21:59:59", SendVerdict::Send},
      {"22:00", "07:00", false, "2024-03-05 23:30:00", SendVerdict::QuietHours},
      {"22:00", "07:00", false, "2024-03-06 00:00:00", SendVerdict::QuietHours},
      {"22:00", "07:00", false, "2024-03-06 06:59:00", SendVerdict::QuietHours},
      {"22:00", "07:00", false, "2024-03-06 07:00:00", SendVerdict::QuietHours},
      {"22:00", "07:00", false, "2024-03-06 07:01:00", SendVerdict::Send},
      {"22:00", "07:00", true, "2024-03-06 07:45:00", SendVerdict::QuietHours},
      {"22:00", "07:00", true, "2024-03-06 08:00:00", SendVerdict::Send},
      {"22:00", "07:00", true, "2024-03-05 21:59:59", SendVerdict::Send},
      // Within one day.
      {"13:00", "14:00", false, "2024-03-05 13:00:00", SendVerdict::QuietHours},
      {"13:00", "14:00", false, "2024-03-05 12:59:59", SendVerdict::Send},
      {"13:00", "14:00", false, "2024-03-05 13:59:00", SendVerdict::QuietHours},
      {"13:00", "14:00", false, "2024-03-05 14:00:00", SendVerdict::QuietHours},
      {"13:00", "14:00", false, "2024-03-05 14:00:01", SendVerdict::Send},
      {"13:00", "14:00", true, "2024-03-05 14:30:00", SendVerdict::QuietHours},
      {"13:00", "14:00", true, "2024-03-05 15:00:00", SendVerdict::Send},
      // No window: empty, unparsable or equal bounds.
      {"", "", false, "2024-03-05 00:00:00", SendVerdict::Send},
      {"late", "7pm", true, "2024-03-05 00:30:00", SendVerdict::Send},
      {"10:00", "10:00", false, "2024-03-05 10:00:00", SendVerdict::Send},
      // In the past (fixed times only) whatever the window says.
      {"", "", false, "2024-03-01 12:00:00", SendVerdict::InThePast},
      {"", "", true, "2024-03-01 11:00:00", SendVerdict::Send},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "-" + c.end + (c.delayed ? " delayed " : " fixed ") + c.fireTime);
    // The fire time goes to JudgeSend as its own argument, so the one-hour delay of the delayed
    // record has no bearing on the expected verdicts; the record only tells which kind of reminder
    // it is.
    const INotification record = c.delayed ? Delayed("r", "01:00") : Fixed("r", c.fireTime);
    EXPECT_EQ(JudgeSend(record, At(c.fireTime), now, QuietHours::Parse(c.start, c.end)), c.expected);
  }
  // A record can opt out of the quiet hours: 23:30 lies inside the window and is sent all the
  // same.
  INotification heedless = Fixed("r", "2024-03-05 23:30:00");
  heedless.use_NotDistrurb = false;
  EXPECT_EQ(JudgeSend(heedless, heedless.FireTime(), now, QuietHours::Parse("22:00", "07:00")), SendVerdict::Send);
}

TEST(NotificationManager, SchedulesTwoSecondsAfterStartWhatIsFutureAndOutsideTheQuietHours) {
  TestWorld world;
  // Starting at 23:00 puts scheduling at 23:00:02, so the two-hour delay lands at 01:00:02, inside
  // the window, and the nine-hour one at 08:00:02, after it.
  world.clock->SetNow(At("2024-03-05 23:00:00"));
  auto service = std::make_shared<RecordingNotifications>();
  // Its date cannot be read, so it must be passed over without stopping the reminder that follows
  // it in the list.
  INotification broken = Fixed("broken-date", "soon");
  NotificationManager& manager = Launch(
      world, service,
      Data({Delayed("midnight", "02:00:00"), Delayed("morning", "09:00:00"), Fixed("past", "2024-03-05 22:59:59"),
            broken, Fixed("noon", "2024-03-06 12:00:00")}));
  EXPECT_EQ(NotificationManager::Instance, &manager);

  // The runs of 1.9 and 0.2 seconds bracket the two-second wait: nothing may reach the service
  // before it, and everything must have happened just after.
  world.Run(1.9);
  EXPECT_TRUE(service->calls.empty());
  EXPECT_FALSE(NotificationManager::IsInitialized());
  world.Run(0.2);

  EXPECT_TRUE(NotificationManager::IsInitialized());
  // The order is part of the check. The old reminders are cancelled before the first send, since a
  // later cancel would take the new ones with it, and the channel is registered before a reminder
  // is sent on it.
  const std::vector<std::string> calls = {"LaunchIntent", "CancelAll", "RegisterChannel reminders",
                                          "Send morning on reminders", "Send noon on reminders", "OnReceived"};
  EXPECT_EQ(service->calls, calls);
  // The delay that crosses midnight lands at 01:00, in the quiet hours.
  std::vector<int> identifiers;
  // A sent reminder keeps the number the service gave it, while -1 marks one that was not sent.
  // Here only "morning" and "noon" went out, as 1 and 2.
  for (const INotification& record : manager.notifications) identifiers.push_back(record.identifier);
  EXPECT_EQ(identifiers, (std::vector<int>{-1, 1, -1, -1, 2}));
  // The delay runs from the moment of scheduling, two seconds after the start: 23:00:02 plus nine
  // hours. The fixed reminder below keeps its own time to the second.
  EXPECT_EQ(service->scheduled.at(1).fireTime, At("2024-03-06 08:00:02"));
  EXPECT_EQ(service->scheduled.at(2).fireTime, At("2024-03-06 12:00:00"));
}

TEST(NotificationManager, EveryStartWithdrawsTheEarlierRemindersAndMovesDelayedOnesForward) {
  TestWorld world;
  auto service = std::make_shared<RecordingNotifications>();
  // Both launches get a copy of the same data, so what differs between them comes from the clock
  // and from what the service still holds.
  const NotificationData data = Data({Delayed("tomorrow", "1.00:00:00"), Fixed("fixed", "2024-03-10 12:00:00")});
  NotificationManager& first = Launch(world, service, data);
  world.Run(2.5);
  // Only the manager goes; what it scheduled stays with the service, as the next line confirms,
  // and is there for the second start to withdraw.
  Close(world, first);
  ASSERT_EQ(service->scheduled.size(), 2u);

  world.Run(3600.0);
  const DateTime secondStart = world.clock->Now();
  Launch(world, service, data);
  world.Run(2.5);

  ASSERT_EQ(service->scheduled.size(), 2u) << "the first start's reminders were not withdrawn";
  EXPECT_EQ(service->scheduled.begin()->second.key, "tomorrow");
  // One day from the second scheduling, so the reminder moved forward with the new start instead
  // of keeping the time the first start had given it.
  EXPECT_EQ(service->scheduled.begin()->second.fireTime, secondStart.AddSeconds(86400 + 2));
  // One withdrawal for each start, the first included, although nothing was scheduled then.
  EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "CancelAll"), 2);
}

TEST(NotificationManager, NothingIsScheduledWhenTurnedOff) {
  TestWorld world;
  auto service = std::make_shared<RecordingNotifications>();
  // With an intent present there would be a launch to report, so the empty call list also shows
  // that a disabled manager does not even ask for it.
  service->launchIntent = "x";
  NotificationData data = Data({Delayed("tomorrow", "1.00:00:00")});
  data.isEnable = false;
  Launch(world, service, data);
  // Longer than the two seconds before scheduling plus the four seconds a launch report may wait.
  world.Run(7.0);
  EXPECT_TRUE(service->calls.empty());
  EXPECT_FALSE(NotificationManager::IsInitialized());
}

TEST(NotificationManager, BuildsTheServiceNotificationFromTheRecord) {
  TestWorld world;
  auto service = std::make_shared<RecordingNotifications>();
  // No frame is run in this test: the notification is built by a direct call, which does not need
  // the manager to be initialized.
  NotificationManager& manager = Launch(world, service, Data({}));
  INotification record = Delayed("day", "1.00:00:00");
  // Both a date and a delay are set. The delay wins because use_CustomTimestamp is on, so the fire
  // time is a day from now and not in 2030.
  record.fireTime_Str = "2030-01-01 10:00:00";
  record.title = "Come back";
  record.use_RandomContent = false;
  record.text = "Enemies wait";
  record.intentData = "day_one";
  record.use_RepeatInterval = true;
  record.repeatInterval_Str = "2.00:00:00";
  record.color_HeaderImg = Color{0.5f, 0.25f, 1.0f, 1.0f};
  record.groupAlertBehaviour = GroupAlertBehaviours_Noti::GroupAlertChildren;

  LocalNotification built = manager.Create_AndroidNotification(record);
  EXPECT_EQ(built.title, "Come back");
  EXPECT_EQ(built.text, "Enemies wait");
  EXPECT_EQ(built.intentData, "day_one");
  EXPECT_EQ(built.fireTime, world.clock->Now().AddSeconds(86400));
  EXPECT_EQ(built.repeatSeconds, 2 * 86400);
  EXPECT_FALSE(built.color) << "the colour is used only with use_Color";
  // The service receives the enum as a plain number; GroupAlertChildren is 2.
  EXPECT_EQ(built.groupAlertBehaviour, 2);

  // The same record with three switches flipped: the colour now goes through, the repeat is
  // dropped although its interval text is still set, and the text comes from the random list.
  record.use_Color = true;
  record.use_RandomContent = true;
  record.use_RepeatInterval = false;
  built = manager.Create_AndroidNotification(record);
  EXPECT_EQ(built.color, record.color_HeaderImg);
  EXPECT_FALSE(built.repeatSeconds);
  // The pick is random, so the test can only require that the text is one of the list; the
  // record's own "Enemies wait" must no longer be used.
  const auto& texts = NotificationManager::randomContent;
  EXPECT_NE(std::find(texts.begin(), texts.end(), built.text), texts.end()) << built.text;
}

TEST(NotificationManager, RegistersAVibrationPatternOnlyWithVibrationOnAndSomeEntries) {
  struct Case {
    bool vibration;
    std::vector<int64_t> pattern;
    bool registered;
  };
  // The pattern needs both conditions: with vibration on but no entries, or with entries but
  // vibration off, the service gets no pattern at all rather than an empty one.
  for (const Case& c : std::vector<Case>{{true, {100, 200}, true}, {true, {}, false}, {false, {100}, false}}) {
    TestWorld world;
    auto service = std::make_shared<RecordingNotifications>();
    // The world is not run, so the manager's own start adds no channel and the one registered
    // below is the only one recorded.
    NotificationManager& manager = Launch(world, service, Data({}));
    INotificationChannel channel;
    channel.enableVibration = c.vibration;
    channel.vibrationPattern = c.pattern;
    channel.importance = Importance_Noti::High;
    manager.Register_NotificationChannel(channel);
    ASSERT_EQ(service->channels.size(), 1u);
    EXPECT_EQ(service->channels[0].vibrationPattern.has_value(), c.registered);
    // Guards the dereference, since the optional is empty in the other cases.
    if (c.registered) {
      EXPECT_EQ(*service->channels[0].vibrationPattern, c.pattern);
    }
    // Importance is passed on as a number, High as 4. The id was not set above, so the one checked
    // next is the default of the record.
    EXPECT_EQ(service->channels[0].importance, 4);
    EXPECT_EQ(service->channels[0].id, "Channel_Id");
  }
}

TEST(NotificationManager, ALaunchFromANotificationIsLoggedOnceWhenAnalyticsIsReadyOrAfterFourSeconds) {
  struct Case {
    std::optional<std::string> intent;
    double readyAfter;  // seconds after the start; never when negative
    std::vector<std::string> expectedEvents;
    long long expectedSecond;  // of the event, after the start
  };
  // The report begins two seconds after the start and waits up to four more for analytics. Ready
  // from the outset gives second 2, ready at 5 gives 5, and both too late and never give 2 + 4 =
  // 6, when the event is logged anyway. Without an intent nothing is logged.
  const std::vector<Case> cases = {{"daily", 0.0, {"click_notification_daily"}, 2},
                                   {"soon", 5.0, {"click_notification_soon"}, 5},
                                   // Ready 6 s into the report, which ends after 4 s.
                                   {"late", 8.0, {"click_notification_late"}, 6},
                                   {"never", -1.0, {"click_notification_never"}, 6},
                                   {std::nullopt, 0.0, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intent.value_or("not from a notification"));
    TestWorld world;
    AnalyticsManager& analytics = world.engine->scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    auto service = std::make_shared<RecordingNotifications>();
    service->launchIntent = c.intent;
    Launch(world, service, Data({}));
    const DateTime start = world.clock->Now();
    world.Frame();
    // Set after the first frame and well before the report begins at two seconds, so for a
    // readyAfter of 0 the report finds analytics ready at once; in the other cases it starts out
    // not ready.
    analytics.isReady = c.readyAfter == 0.0;
    // Ten seconds of frames, past the latest expected event at 6 and the latest readiness at 8, so
    // an event logged a second time would show up in the list.
    for (int frame = 0; frame < 60 * 10; ++frame) {
      if (c.readyAfter > 0.0 && start.SecondsUntil(world.clock->Now()) >= c.readyAfter) analytics.isReady = true;
      world.Frame();
    }
    EXPECT_EQ(NotificationManager::IsApplicationOpenByNotification(), c.intent.has_value());
    std::vector<std::string> events;
    long long second = 0;
    // Analytics writes one JSON object per line into the engine's data folder, so reading the file
    // back shows what was really logged and when.
    std::ifstream in(world.engine->dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      events.push_back(event["name"]);
      // Holds the time of the last event read, which is enough because the list check below allows
      // one at most.
      second = start.SecondsUntil(At(event["time"].get<std::string>()));
    }
    EXPECT_EQ(events, c.expectedEvents);
    if (!events.empty()) {
      EXPECT_EQ(second, c.expectedSecond);
    }
  }
}

TEST(NotificationManager, StatusRefreshReplacesCancelsOrResendsByWhatTheServiceSays) {
  struct Case {
    LocalNotificationStatus status;
    bool delayed;
    std::string expectedCall;  // after the status question; "" for none
  };
  // A delayed reminder that is still scheduled is replaced under its number, while a fixed one is
  // left alone. A delivered one is cancelled, one the service does not know is sent again, and
  // when the status is unavailable nothing is done beyond asking.
  const std::vector<Case> cases = {{LocalNotificationStatus::Scheduled, true, "Replace 1 on reminders"},
                                   {LocalNotificationStatus::Scheduled, false, ""},
                                   {LocalNotificationStatus::Delivered, true, "Cancel 1"},
                                   {LocalNotificationStatus::Unknown, true, "Send r on reminders"},
                                   {LocalNotificationStatus::Unavailable, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    TestWorld world;
    auto service = std::make_shared<RecordingNotifications>();
    NotificationManager& manager =
        Launch(world, service, Data({c.delayed ? Delayed("r", "1.00:00:00") : Fixed("r", "2030-01-01 12:00:00")}));
    world.Run(2.5);
    // The expected calls and the status below refer to the reminder by this number, so the rest
    // makes no sense if it was not scheduled.
    ASSERT_EQ(manager.notifications[0].identifier, 1);
    service->statuses[1] = c.status;
    // Drops the calls of the start, leaving only what the focus handler causes.
    service->calls.clear();
    manager.GameManager_OnApplicationFocus_True();
    // The status is asked for first in each case, even when no action follows.
    std::vector<std::string> expected = {"Status 1"};
    if (!c.expectedCall.empty()) expected.push_back(c.expectedCall);
    EXPECT_EQ(service->calls, expected);
  }
}

namespace {

// Writes `root` as the data file of `folder` and reads it back.
NotificationData LoadJson(const TempFolder& folder, const nlohmann::json& root) {
  return NotificationData::Load(folder.Write("notifications.json", root.dump()));
}

// Valid only in a file that also declares the "reminders" channel; without it the record would be
// refused for naming an unknown channel.
nlohmann::json GoodReminder(const std::string& id) {
  return {{"id", id}, {"channel_Id", "reminders"}, {"use_CustomTimestamp", true}, {"custom_Timestamp_Str", "1.00:00:00"}};
}

}  // namespace

TEST(NotificationData, ReadsEveryFieldOverItsDefault) {
  TempFolder folder;
  // The first reminder and the header carry values that differ from the defaults checked below, so
  // a field that was not read would show. The second reminder sets only its id and channel, to
  // expose the defaults of the rest.
  const NotificationData data = LoadJson(
      folder,
      {{"isEnable", false},
       {"distrurbStartString", "21:30"},
       {"distrurbEndString", "06:00:30"},
       {"notificationChannels",
        {{{"id", "reminders"}, {"importance", "High"}, {"lockScreenVisibility", "Secret"}, {"vibrationPattern", {5, 10}}}}},
       {"notifications",
        {{{"id", "full"},        {"channel_Id", "reminders"},         {"title", "T"},
          {"use_RandomContent", false}, {"text", "X"},               {"intentData", "i"},
          {"fireTime_Str", "2030-01-02 03:04:05"}, {"use_RepeatInterval", true}, {"repeatInterval_Str", "12:00"},
          {"use_NotDistrurb", false}, {"style", "BigTextStyle"},     {"use_Color", true},
          {"color_HeaderImg", {0, 0.5, 1, 1}}, {"number", 3},        {"groupAlertBehaviour", "GroupAlertAll"},
          {"shouldAutoCancel", true}},
         {{"id", "defaults"}, {"channel_Id", "reminders"}}}}});
  // The streamed part is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(data.errors.empty()) << data.errors[0];
  EXPECT_FALSE(data.isEnable);
  EXPECT_EQ(data.distrurbEndString, "06:00:30");
  ASSERT_EQ(data.notificationChannels.size(), 1u);
  EXPECT_EQ(data.notificationChannels[0].importance, Importance_Noti::High);
  EXPECT_EQ(data.notificationChannels[0].lockScreenVisibility, LockScreenVisibility_Noti::Secret);
  EXPECT_EQ(data.notificationChannels[0].vibrationPattern, (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(data.notificationChannels[0].name, "Default Channel");
  ASSERT_EQ(data.notifications.size(), 2u);
  const INotification& full = data.notifications[0];
  EXPECT_EQ(full.FireTime(), At("2030-01-02 03:04:05"));
  // "12:00" is read as a span, twelve hours or 43200 seconds, and not as noon.
  EXPECT_EQ(full.RepeatInterval(), seconds(12 * 3600));
  EXPECT_EQ(full.style, NotificationStyle_Noti::BigTextStyle);
  // The file mixes whole and fractional numbers in the colour; both are accepted as components.
  EXPECT_EQ(full.color_HeaderImg, (Color{0.0f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(full.groupAlertBehaviour, GroupAlertBehaviours_Noti::GroupAlertAll);
  EXPECT_TRUE(full.shouldAutoCancel);
  EXPECT_FALSE(full.use_NotDistrurb);
  const INotification& defaults = data.notifications[1];
  EXPECT_EQ(defaults.title, "SomeTitle");
  EXPECT_TRUE(defaults.use_RandomContent);
  EXPECT_EQ(defaults.group, "group");
  EXPECT_EQ(defaults.FireTime(), DateTime::MinValue()) << "no fire time reads as the earliest date";
  // Find returns a pointer into the list itself and not to a copy, so it holds only as long as the
  // list is left unchanged; an unknown id gives null.
  EXPECT_EQ(data.Find("defaults"), &defaults);
  EXPECT_EQ(data.Find("nope"), nullptr);
}

TEST(NotificationData, ABadRecordIsNamedInItsErrorAndSkippedTheOthersKept) {
  struct Case {
    nlohmann::json record;
    std::string expected;  // part of the one error line
  };
  // A record without a usable id is named by its position alone, the others by their id as well.
  // An unknown field is an error too, so a misspelt name is not silently ignored.
  const std::vector<Case> cases = {
      {{{"id", "bad-title"}, {"channel_Id", "reminders"}, {"title", 5}}, "notifications[1] \"bad-title\": \"title\" is not text; skipped"},
      {{{"id", "typo"}, {"channel_Id", "reminders"}, {"tilte", "x"}}, "\"typo\": unknown field \"tilte\""},
      {{{"id", "Has Blanks"}, {"channel_Id", "reminders"}}, "\"Has Blanks\": needs an \"id\" of 1 to 64 small letters"},
      {{{"channel_Id", "reminders"}}, "notifications[1]: needs an \"id\""},
      {GoodReminder("first"), "\"first\": the id \"first\" is used by an earlier reminder"},
      {{{"id", "lost"}, {"channel_Id", "elsewhere"}}, "\"lost\": \"channel_Id\" \"elsewhere\" is no channel of the file"},
      {{{"id", "late"}, {"channel_Id", "reminders"}, {"custom_Timestamp_Str", "1 day"}}, "\"custom_Timestamp_Str\" \"1 day\" is not a duration"},
      {{{"id", "when"}, {"channel_Id", "reminders"}, {"fireTime_Str", "tomorrow"}}, "\"fireTime_Str\" \"tomorrow\" is not a date"},
      {{{"id", "loud"}, {"channel_Id", "reminders"}, {"style", "Loud"}}, "\"style\" is none of None, BigTextStyle"},
      {{{"id", "tint"}, {"channel_Id", "reminders"}, {"color_HeaderImg", {2, 0, 0, 1}}}, "\"color_HeaderImg\" is not [r, g, b, a]"},
      {{{"id", "badge"}, {"channel_Id", "reminders"}, {"number", 1.5}}, "\"number\" is not a whole number"},
      {"just text", "notifications[1]: is not a record; skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    TempFolder folder;
    // The bad record stands between two good ones, which makes it notifications[1] in the
    // messages, counting from zero. A repeated "first" is charged to the later record, and the
    // earlier one stays.
    const NotificationData data = LoadJson(folder, {{"notificationChannels", {{{"id", "reminders"}}}},
                                                    {"notifications", {GoodReminder("first"), c.record, GoodReminder("last")}}});
    // Exactly one line for each bad record; this also guards the errors[0] used below.
    ASSERT_EQ(data.errors.size(), 1u);
    EXPECT_NE(data.errors[0].find("notifications.json: "), std::string::npos) << data.errors[0];
    EXPECT_NE(data.errors[0].find(c.expected), std::string::npos) << data.errors[0];
    // Ids lists what was kept in file order, so this shows that reading went on after the bad
    // record and dropped nothing else.
    EXPECT_EQ(data.Ids(), "first, last");
  }
}

TEST(NotificationData, ABrokenFileOrHeaderIsAClearErrorWithoutReminders) {
  TempFolder folder;
  // The text breaks off inside the list, so it is not valid JSON; the parse failure must come back
  // as an error line and not as an exception.
  const NotificationData notJson = NotificationData::Load(folder.Write("notifications.json", "{ \"notifications\": ["));
  ASSERT_EQ(notJson.errors.size(), 1u);
  EXPECT_NE(notJson.errors[0].find("notifications.json: "), std::string::npos) << notJson.errors[0];
  EXPECT_TRUE(notJson.notifications.empty());

  const NotificationData list = NotificationData::Load(folder.Write("list.json", "[]"));
  ASSERT_EQ(list.errors.size(), 1u);
  // Compared whole: the line starts with the bare file name, not the path of the temporary folder.
  EXPECT_EQ(list.errors[0], "list.json: is not a JSON object; no reminders");

  // A file that does not exist is reported in the same way, as one error that names it.
  const NotificationData missing = NotificationData::Load(folder.path() / "absent.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("absent.json"), std::string::npos);

  // Two separate faults in one file: the first does not end the reading, so both are reported, the
  // quiet hours before the list of reminders.
  const NotificationData badWindow = LoadJson(folder, {{"distrurbStartString", "25:00"}, {"notifications", 3}});
  ASSERT_EQ(badWindow.errors.size(), 2u);
  EXPECT_NE(badWindow.errors[0].find("\"distrurbStartString\" \"25:00\" is not a time of day"), std::string::npos);
  EXPECT_NE(badWindow.errors[1].find("\"notifications\" is not a list of records"), std::string::npos);
}

TEST(NotificationData, TheShippedFileIsGood) {
  // Runs the game's own data file through the same checks, so a mistake made while editing it
  // fails here with its error line. The file must also hold at least one reminder, since an empty
  // list would pass the first check.
  const NotificationData data = NotificationData::Load(Application::AssetsFolder() / "notifications.json");
  EXPECT_TRUE(data.errors.empty()) << data.errors[0];
  EXPECT_FALSE(data.notifications.empty());
}
