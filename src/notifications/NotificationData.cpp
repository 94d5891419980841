/*
 * Turns the JSON file of reminders into a NotificationData, reading fields over the struct
 * defaults and gathering problems as lines of text instead of stopping at the first. Load reads
 * the top-level fields, then the channels, then the reminders, which are checked against the
 * channels already kept, so that order matters. A FieldReader serves the top level and each record
 * alike; it notes the keys it was asked for, so that the leftovers can be reported. LoadShipped
 * adds the location and the logging.
 */
#include "notifications/NotificationData.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/LevelJson.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/TimeText.h"
#include "platform/LocalNotifications.h"
#include "platform/scene/Engine.h"

namespace {

using nlohmann::json;

constexpr const char* kFileName = "notifications.json";

// Pairs of the text in the file and the enum value it stands for. The order of a table is also the
// order in which an error message lists the names.
template <typename Enum>
using EnumNames = std::vector<std::pair<const char*, Enum>>;

const EnumNames<NotificationStyle_Noti> kStyles = {{"None", NotificationStyle_Noti::None},
                                                   {"BigTextStyle", NotificationStyle_Noti::BigTextStyle}};
const EnumNames<GroupAlertBehaviours_Noti> kGroupAlerts = {
    {"GroupAlertAll", GroupAlertBehaviours_Noti::GroupAlertAll},
    {"GroupAlertSummary", GroupAlertBehaviours_Noti::GroupAlertSummary},
    {"GroupAlertChildren", GroupAlertBehaviours_Noti::GroupAlertChildren}};
const EnumNames<Importance_Noti> kImportances = {{"None", Importance_Noti::None},
                                                 {"Low", Importance_Noti::Low},
                                                 {"Default", Importance_Noti::Default},
                                                 {"High", Importance_Noti::High}};
const EnumNames<LockScreenVisibility_Noti> kVisibilities = {{"Private", LockScreenVisibility_Noti::Private},
                                                            {"Secret", LockScreenVisibility_Noti::Secret},
                                                            {"Public", LockScreenVisibility_Noti::Public}};

// Reads the fields of one record that are present over their defaults, collecting problems.
class FieldReader {
 public:
  // Both arguments are held by reference, so the record and the problem list have to outlive the
  // reader.
  FieldReader(const json& record, std::vector<std::string>& problems) : record_(record), problems_(problems) {}

  void Read(const char* key, bool& field) {
    const json* value = Find(key);
    if (!value) return;
    // JSON keeps booleans apart from numbers, so 0 and 1 are reported here. A value of the wrong
    // type leaves the field at its default.
    if (value->is_boolean())
      field = value->get<bool>();
    else
      Problem(key, "is not true or false");
  }
  void Read(const char* key, int& field) {
    const json* value = Find(key);
    if (!value) return;
    // The range is tested on the wide type before narrowing to int: 3000000000 is reported, not
    // cut down to some other number. 5.0 is refused too, since the JSON library holds it as a
    // floating-point value.
    if (value->is_number_integer() && value->get<long long>() >= INT_MIN && value->get<long long>() <= INT_MAX)
      field = value->get<int>();
    else
      Problem(key, "is not a whole number");
  }
  void Read(const char* key, std::string& field) {
    const json* value = Find(key);
    if (!value) return;
    if (value->is_string())
      field = value->get<std::string>();
    else
      Problem(key, "is not text");
  }
  template <typename Enum>
  void Read(const char* key, Enum& field, const EnumNames<Enum>& names) {
    const json* value = Find(key);
    if (!value) return;
    // The match is exact, including case. A value that is not text matches no name and ends in the
    // same message as an unknown name.
    for (const auto& [name, member] : names)
      if (value->is_string() && value->get<std::string>() == name) {
        field = member;
        return;
      }
    // For kImportances this builds "None, Low, Default, High", so the message tells the designer
    // what can be written.
    std::string known;
    for (const auto& [name, member] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Problem(key, "is none of " + known);
  }
  // Text that has to parse with `parse` when it is not empty.
  template <typename Parse>
  void ReadTime(const char* key, std::string& field, Parse parse, const char* form) {
    // The text is stored before it is parsed, so a bad text stays in the field. That does not
    // matter for a record, which is dropped for its problem. A bad quiet-hours text at the top
    // level stays in the data, and QuietHours::Parse later turns it into 00:00.
    Read(key, field);
    if (!field.empty() && !parse(field)) Problem(key, "\"" + field + "\" is not " + form);
  }
  void Read(const char* key, Color& field) {
    const json* value = Find(key);
    if (!value) return;
    // The tests run from left to right: the elements are looked at only once the value is known to
    // be an array of four. Whole numbers pass as well, so [1, 0, 0, 1] is a valid colour. The
    // field is written only when all four parts are good.
    if (!value->is_array() || value->size() != 4 ||
        !std::all_of(value->begin(), value->end(), [](const json& c) { return c.is_number() && c >= 0.0 && c <= 1.0; })) {
      Problem(key, "is not [r, g, b, a] with each from 0 to 1");
      return;
    }
    field = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), (*value)[3].get<float>()};
  }
  void Read(const char* key, std::vector<int64_t>& field) {
    const json* value = Find(key);
    if (!value) return;
    // Only whole numbers from 0 up pass; -5 or 2.5 makes the entire list a problem. An empty list
    // is accepted and gives an empty pattern.
    if (!value->is_array() ||
        !std::all_of(value->begin(), value->end(), [](const json& ms) { return ms.is_number_unsigned(); })) {
      Problem(key, "is not a list of milliseconds");
      return;
    }
    field = value->get<std::vector<int64_t>>();
  }

  // A field read elsewhere.
  void Known(const char* key) { known_.push_back(key); }

  // Fields the format does not have are typos.
  void RejectUnknownFields() {
    // Works only after the reads, because they fill known_; called earlier, it would report good
    // fields as unknown. A field named "comment" is let through, which leaves room for notes in
    // the JSON.
    for (const auto& [key, value] : record_.items())
      if (key != "comment" && std::find(known_.begin(), known_.end(), key) == known_.end())
        problems_.push_back("unknown field \"" + key + "\"");
  }

  void Problem(const std::string& key, const std::string& what) { problems_.push_back("\"" + key + "\" " + what); }

 private:
  // Notes the key whether or not it is present, then returns a pointer into the record, or null
  // when the field is left out. An explicit JSON null counts as present, so the typed reads report
  // it as a wrong type.
  const json* Find(const char* key) {
    known_.push_back(key);
    const auto found = record_.find(key);
    return found == record_.end() ? nullptr : &*found;
  }

  const json& record_;
  std::vector<std::string>& problems_;
  std::vector<std::string> known_;
};

const auto kSpanText = [](const std::string& text) { return TimeText::ParseSpan(text).has_value(); };
// A duration of a whole day or more is no time of day, so 1.00:00:00 is refused although it is a
// fine delay.
const auto kTimeOfDayText = [](const std::string& text) {
  const auto span = TimeText::ParseSpan(text);
  return span && *span < std::chrono::days(1);
};
const auto kDateText = [](const std::string& text) { return TimeText::ParseDateTime(text).has_value(); };

// A key becomes known by being read here. A new channel field therefore needs its own line, or a
// file that uses it has that channel rejected for an unknown field.
void ReadChannel(FieldReader& reader, INotificationChannel& channel) {
  reader.Read("enabled", channel.enabled);
  reader.Read("id", channel.id);
  reader.Read("name", channel.name);
  reader.Read("description", channel.description);
  reader.Read("importance", channel.importance, kImportances);
  reader.Read("lockScreenVisibility", channel.lockScreenVisibility, kVisibilities);
  reader.Read("canBypassDnd", channel.canBypassDnd);
  reader.Read("canShowBadge", channel.canShowBadge);
  reader.Read("enableLights", channel.enableLights);
  reader.Read("enableVibration", channel.enableVibration);
  reader.Read("vibrationPattern", channel.vibrationPattern);
}

// The key spellings are the file format, including "use_NotDistrurb" and "channel_Id". Changing
// one here makes existing files fail with an unknown field and lose those reminders.
void ReadNotification(FieldReader& reader, INotification& record) {
  reader.Read("id", record.id);
  reader.Read("channel_Id", record.channel_Id);
  reader.Read("title", record.title);
  reader.Read("use_RandomContent", record.use_RandomContent);
  reader.Read("text", record.text);
  reader.Read("intentData", record.intentData);
  reader.ReadTime("fireTime_Str", record.fireTime_Str, kDateText, "a date and time yyyy-MM-dd HH:mm:ss");
  reader.Read("use_CustomTimestamp", record.use_CustomTimestamp);
  reader.ReadTime("custom_Timestamp_Str", record.custom_Timestamp_Str, kSpanText, "a duration d.hh:mm:ss");
  reader.Read("use_RepeatInterval", record.use_RepeatInterval);
  reader.ReadTime("repeatInterval_Str", record.repeatInterval_Str, kSpanText, "a duration d.hh:mm:ss");
  reader.Read("use_NotDistrurb", record.use_NotDistrurb);
  reader.Read("smallIcon", record.smallIcon);
  reader.Read("largeIcon", record.largeIcon);
  reader.Read("style", record.style, kStyles);
  reader.Read("use_Color", record.use_Color);
  reader.Read("color_HeaderImg", record.color_HeaderImg);
  reader.Read("number", record.number);
  reader.Read("sortKey", record.sortKey);
  reader.Read("groupSummary", record.groupSummary);
  reader.Read("group", record.group);
  reader.Read("groupAlertBehaviour", record.groupAlertBehaviour, kGroupAlerts);
  reader.Read("usesStopwatch", record.usesStopwatch);
  reader.Read("shouldAutoCancel", record.shouldAutoCancel);
}

// The records of the list `key` that have no problem; each problem becomes one error line.
template <typename Record, typename ReadFields, typename CheckRecord>
std::vector<Record> ReadList(const json& root, const char* key, const std::string& file, ReadFields readFields,
                             CheckRecord checkRecord, std::vector<std::string>& errors) {
  std::vector<Record> kept;
  const auto found = root.find(key);
  // A list that is left out is no problem and gives no records, while one of the wrong type is
  // reported.
  if (found == root.end()) return kept;
  if (!found->is_array()) {
    errors.push_back(file + ": \"" + key + "\" is not a list of records");
    return kept;
  }
  for (size_t i = 0; i < found->size(); ++i) {
    const json& value = (*found)[i];
    // Names the record by its position, counted from 0, and by its id when that is text. A line
    // then reads: notifications.json: notifications[2] "daily": "number" is not a whole number;
    // skipped.
    std::string where = file + ": " + key + "[" + std::to_string(i) + "]";
    std::vector<std::string> problems;
    // A fresh record for each entry, so nothing carries over from the one before and absent fields
    // keep their defaults.
    Record record;
    if (!value.is_object()) {
      problems.push_back("is not a record");
    } else {
      if (value.contains("id") && value["id"].is_string()) where += " \"" + value["id"].get<std::string>() + "\"";
      FieldReader reader(value, problems);
      readFields(reader, record);
      reader.RejectUnknownFields();
      // Checks that span records run only when the fields were read without a problem, since a
      // failed field still holds its default and would cause misleading follow-up messages. They
      // see only the records kept so far, so an id used by a skipped record is still free.
      if (problems.empty()) checkRecord(record, kept, problems);
    }
    for (const std::string& problem : problems) errors.push_back(where + ": " + problem + "; skipped");
    if (problems.empty()) kept.push_back(std::move(record));
  }
  return kept;
}

template <typename Record>
bool IdTaken(const std::vector<Record>& kept, const std::string& id) {
  return std::any_of(kept.begin(), kept.end(), [&](const Record& other) { return other.id == id; });
}

}  // namespace

NotificationData NotificationData::Load(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  NotificationData data;
  json root;
  try {
    // Only a FormatError is handled here; another exception leaves Load. After a FormatError both
    // lists are empty and isEnable is still true.
    root = level_json::ReadObjectFile(path);
  } catch (const level_json::FormatError& error) {
    data.errors.push_back(file + ": " + error.what() + "; no reminders");
    return data;
  }
  std::vector<std::string> problems;
  FieldReader top(root, problems);
  top.Read("isEnable", data.isEnable);
  top.ReadTime("distrurbStartString", data.distrurbStartString, kTimeOfDayText, "a time of day hh:mm or hh:mm:ss");
  top.ReadTime("distrurbEndString", data.distrurbEndString, kTimeOfDayText, "a time of day hh:mm or hh:mm:ss");
  // The two lists are read by ReadList below, not by this reader. Without these calls they would
  // be reported as unknown fields.
  top.Known("notificationChannels");
  top.Known("notifications");
  top.RejectUnknownFields();
  for (const std::string& problem : problems) data.errors.push_back(file + ": " + problem);

  // A channel without an id has the default "Channel_Id", so a second one without an id is a
  // duplicate and is skipped. The first of two equal ids wins.
  data.notificationChannels = ReadList<INotificationChannel>(
      root, "notificationChannels", file, ReadChannel,
      [](const INotificationChannel& channel, const auto& kept, std::vector<std::string>& out) {
        if (IdTaken(kept, channel.id)) out.push_back("the id \"" + channel.id + "\" is used by an earlier channel");
      },
      data.errors);
  // The channels have to be complete at this point. A reminder whose channel was skipped above
  // finds no match and is skipped too, with its own error line.
  const auto& channels = data.notificationChannels;
  data.notifications = ReadList<INotification>(
      root, "notifications", file, ReadNotification,
      [&channels](const INotification& record, const auto& kept, std::vector<std::string>& out) {
        // An unusable id is not searched for duplicates as well, so the id gives one message at
        // most. The channel is tested separately, so one record can be reported for both.
        if (!LocalNotification::IsUsableKey(record.id))
          out.push_back("needs an \"id\" of 1 to 64 small letters, digits, _ or -");
        else if (IdTaken(kept, record.id))
          out.push_back("the id \"" + record.id + "\" is used by an earlier reminder");
        if (!IdTaken(channels, record.channel_Id))
          out.push_back("\"channel_Id\" \"" + record.channel_Id + "\" is no channel of the file");
      },
      data.errors);
  return data;
}

std::filesystem::path NotificationData::ShippedFile() {
  // Asks the engine for the assets folder when there is one and otherwise the application, so the
  // path can also be had without an engine.
  const auto assets = Engine::Exists() ? Engine::Current().resources().assetsFolder() : Application::AssetsFolder();
  return assets / kFileName;
}

NotificationData NotificationData::LoadShipped() {
  NotificationData data = Load(ShippedFile());
  for (const std::string& error : data.errors) Log::Error("{}", error);
  return data;
}

// The pointer leads into the notifications vector, so adding or removing reminders can leave it
// dangling.
const INotification* NotificationData::Find(std::string_view id) const {
  const auto found = std::find_if(notifications.begin(), notifications.end(),
                                  [id](const INotification& record) { return record.id == id; });
  return found == notifications.end() ? nullptr : &*found;
}

std::string NotificationData::Ids() const {
  std::string ids;
  for (const INotification& record : notifications) ids += (ids.empty() ? "" : ", ") + record.id;
  return ids;
}
