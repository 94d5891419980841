/*
 * Turns the catalogue JSON into two lists of records and three daily-reward ids, collecting
 * problems as text while it goes on reading. Load starts from Default, so a file that cannot be
 * parsed still leaves a usable result. Each record passes through ReadRecord, CheckValues and,
 * when a skeleton is given, CheckNames, which all add to one shared error vector. ReadList
 * compares that vector's size before and after to choose between the list and the starter. The
 * daily ids come last because they are checked against the final list sizes.
 */
#include "economy/SkinCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <type_traits>

#include "core/LevelJson.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/render/SkeletonData.h"
#include "platform/scene/Engine.h"

namespace {

using nlohmann::json;

constexpr const char* kFileName = "catalogue.json";
constexpr const char* kPlayerSkeleton = "player";
// Slots of the player skeleton that the gun records name attachments in.
constexpr const char* kGunSlot = "rocket";         // the gun with its loaded rocket
constexpr const char* kGunOffSlot = "00/gun";      // the gun alone
constexpr const char* kRocketPictures = "bullet";  // rocket pictures, never worn

// Fills SkinData by position, so a field added or moved there must be matched here. For "bazooka"
// and "rocketBazooka", the name and both icons become "bazooka" and both rocket pictures
// "rocketBazooka"; id 0 fits its place as the only record.
SkinData Starter(const char* name, const char* bullet) {
  return {0, name, "Idle", false, 0, false, name, name, bullet, bullet, 0};
}

enum class ListKind { Skins, Guns };

// Reads one record's fields by type; every problem is added to `errors` with `where` in front.
class RecordReader {
 public:
  RecordReader(const json& record, std::string where, std::vector<std::string>& errors)
      : record_(record), where_(std::move(where)), errors_(errors) {}

  // Checks the JSON type before reading, so a wrong type becomes an error line and not an
  // exception. A failed read still returns T{}, which lets ReadRecord go on and report the
  // record's other problems in the same run.
  template <typename T>
  T Field(const char* key) {
    known_.push_back(key);
    const auto found = record_.find(key);
    if (found == record_.end()) {
      Error(std::string("missing field \"") + key + "\"");
      return T{};
    }
    if constexpr (std::is_same_v<T, bool>) {
      if (found->is_boolean()) return found->get<bool>();
      Error(std::string("\"") + key + "\" is not true or false");
    } else if constexpr (std::is_same_v<T, int>) {
      // The range is tested in long long before narrowing to int: 3000000000 is refused, not
      // wrapped. 3.0 is refused too, because the parser stores it as a floating-point number.
      if (found->is_number_integer() && found->get<long long>() >= INT32_MIN && found->get<long long>() <= INT32_MAX)
        return found->get<int>();
      Error(std::string("\"") + key + "\" is not a whole number");
    } else {
      if (found->is_string()) return found->get<std::string>();
      Error(std::string("\"") + key + "\" is not text");
    }
    return T{};
  }

  // Fields the format does not have are typos.
  void RejectUnknownFields() {
    // Relies on known_, which Field fills, so it must run after all Field calls; a field read
    // later would be reported as unknown. "comment" is let through with a value of any type.
    for (const auto& [key, value] : record_.items())
      if (key != "comment" && std::find(known_.begin(), known_.end(), key) == known_.end())
        Error("unknown field \"" + key + "\"");
  }

  void Error(const std::string& what) { errors_.push_back(where_ + ": " + what); }

 private:
  const json& record_;
  std::string where_;
  std::vector<std::string>& errors_;
  std::vector<std::string> known_;
};

SkinData ReadRecord(RecordReader& reader) {
  SkinData data;
  data.id = reader.Field<int>("id");
  data.name = reader.Field<std::string>("name");
  data.animationName = reader.Field<std::string>("animationName");
  data.isAds = reader.Field<bool>("isAds");
  data.adsCount = reader.Field<int>("adsCount");
  data.isDailyGift = reader.Field<bool>("isDailyGift");
  data.icon = reader.Field<std::string>("icon");
  data.iconProgressEndgame = reader.Field<std::string>("iconProgressEndgame");
  data.bulletImage = reader.Field<std::string>("bulletImage");
  data.bulletImageIcon = reader.Field<std::string>("bulletImageIcon");
  data.price = reader.Field<int>("price");
  reader.RejectUnknownFields();
  return data;
}

// Works on values that Field may have defaulted: isAds true with adsCount missing gives two
// errors, one for the field and one for the count of 0. An adsCount on an item without isAds is
// not checked.
void CheckValues(const SkinData& data, RecordReader& reader) {
  if (data.isAds && data.adsCount < 1) reader.Error("an advertisement item needs an \"adsCount\" of 1 or more");
  if (data.isAds && data.isDailyGift) reader.Error("is both \"isAds\" and \"isDailyGift\"");
  if (data.price < 0) reader.Error("\"price\" is negative");
}

// The names a record gives must be pictures the player skeleton can draw.
void CheckNames(const SkinData& data, ListKind kind, const SkeletonData& skeleton, RecordReader& reader) {
  const auto needSkin = [&](const char* field, const std::string& skin) {
    if (skeleton.FindSkin(skin) < 0) reader.Error(std::string("\"") + field + "\" names the skin \"" + skin + "\", which the player skeleton lacks");
  };
  const auto needAttachment = [&](const char* field, const std::string& name, const char* slot) {
    // The slot is tested before the attachment, so a skeleton without the slot gives the same
    // error as a missing picture. Attachments are looked up in skin index 0 alone.
    const int slotIndex = skeleton.FindSlot(slot);
    if (slotIndex < 0 || !skeleton.FindAttachment(0, slotIndex, name))
      reader.Error(std::string("\"") + field + "\" names \"" + name + "\", which the player skeleton lacks in slot \"" + slot + "\"");
  };
  if (kind == ListKind::Skins) {
    needSkin("name", data.name);
    needSkin("icon", data.icon);
    needSkin("iconProgressEndgame", data.iconProgressEndgame);
    return;
  }
  needAttachment("name", data.name, kGunSlot);
  needAttachment("name", data.name, kGunOffSlot);
  needAttachment("icon", data.icon, kGunOffSlot);
  needAttachment("iconProgressEndgame", data.iconProgressEndgame, kGunOffSlot);
  needAttachment("bulletImage", data.bulletImage, kRocketPictures);
  needAttachment("bulletImageIcon", data.bulletImageIcon, kRocketPictures);
}

// The list under `key`; on any problem the starter alone.
std::vector<SkinData> ReadList(const json& root, const char* key, ListKind kind, const SkeletonData* skeleton,
                               const std::string& file, const SkinData& starter, std::vector<std::string>& errors) {
  // The error vector is shared by the whole load, so this list's own problems are those added
  // after this point. A bad skin record therefore does not cost the player the guns.
  const size_t errorsBefore = errors.size();
  std::vector<SkinData> list;
  const auto found = root.find(key);
  if (found == root.end() || !found->is_array() || found->empty()) {
    errors.push_back(file + ": \"" + key + "\" is not a list of records");
  } else {
    std::map<int, size_t> positionOfId;
    for (size_t i = 0; i < found->size(); ++i) {
      const json& record = (*found)[i];
      std::string where = file + ": " + key + "[" + std::to_string(i) + "]";
      // With the name in the prefix a message reads: catalogue.json: guns[2] "bazooka": "price" is
      // negative.
      if (record.is_object() && record.contains("name") && record["name"].is_string())
        where += " \"" + record["name"].get<std::string>() + "\"";
      RecordReader reader(record, where, errors);
      // Skipped before ReadRecord, which would report all the fields of a non-object as missing.
      if (!record.is_object()) {
        reader.Error("is not a record");
        continue;
      }
      SkinData data = ReadRecord(reader);
      // Ids must run 0, 1, 2 and so on in file order. A second id 1 at position 2 is reported as a
      // duplicate of position 1, not as misplaced too; emplace keeps the first position, so a
      // third copy names that one as well.
      if (const auto earlier = positionOfId.find(data.id); earlier != positionOfId.end())
        reader.Error("id " + std::to_string(data.id) + " is used by " + key + "[" + std::to_string(earlier->second) + "] as well");
      else if (data.id != static_cast<int>(i))
        reader.Error("id " + std::to_string(data.id) + " is not its position " + std::to_string(i));
      positionOfId.emplace(data.id, i);
      CheckValues(data, reader);
      if (skeleton) CheckNames(data, kind, *skeleton, reader);
      list.push_back(std::move(data));
    }
  }
  if (errors.size() == errorsBefore) return list;
  errors.push_back(file + ": using only the starter " + (kind == ListKind::Skins ? "skin" : "gun") + " \"" + starter.name + "\"");
  return {starter};
}

// `count` is the length of the list in use. After a fallback to the starter it is 1, so a daily id
// of 4 is reported as well and becomes 0, the starter's id.
int ReadDailyId(const json& root, const char* key, size_t count, const std::string& file,
                std::vector<std::string>& errors) {
  const auto daily = root.find("dailyGift");
  const json* value = daily != root.end() && daily->is_object() && daily->contains(key) ? &(*daily)[key] : nullptr;
  if (value && value->is_number_integer() && value->get<long long>() >= 0 && value->get<long long>() < static_cast<long long>(count))
    return value->get<int>();
  errors.push_back(file + ": dailyGift \"" + key + "\" is not the id of a record of its list");
  return 0;
}

}  // namespace

SkinCatalogue SkinCatalogue::Default() {
  SkinCatalogue catalogue;
  catalogue.skins = {Starter("00", "")};
  catalogue.guns = {Starter("bazooka", "rocketBazooka")};
  return catalogue;
}

SkinCatalogue SkinCatalogue::Load(const std::filesystem::path& path, const SkeletonData* skeleton) {
  const std::string file = path.filename().string();
  SkinCatalogue catalogue = Default();
  json root;
  try {
    root = level_json::ReadObjectFile(path);
  } catch (const level_json::FormatError& error) {
    // The daily ids keep their default 0 here, which is the starter's id in both lists.
    catalogue.errors.push_back(file + ": " + error.what() + "; using only the starter skin and gun");
    return catalogue;
  }
  const SkinData starterSkin = catalogue.skins[0], starterGun = catalogue.guns[0];
  catalogue.skins = ReadList(root, "skins", ListKind::Skins, skeleton, file, starterSkin, catalogue.errors);
  catalogue.guns = ReadList(root, "guns", ListKind::Guns, skeleton, file, starterGun, catalogue.errors);
  catalogue.idSkinDay3 = ReadDailyId(root, "idSkinDay3", catalogue.skins.size(), file, catalogue.errors);
  catalogue.idSkinDay7 = ReadDailyId(root, "idSkinDay7", catalogue.skins.size(), file, catalogue.errors);
  catalogue.idGunDay7 = ReadDailyId(root, "idGunDay7", catalogue.guns.size(), file, catalogue.errors);
  return catalogue;
}

SkinCatalogue SkinCatalogue::LoadShipped() {
  const std::filesystem::path assets = Engine::Exists() ? Engine::Current().resources().assetsFolder() : Application::AssetsFolder();
  const SkeletonData::Loaded skeleton = SkeletonData::Load(kPlayerSkeleton);
  if (!skeleton) Log::Error("skin catalogue: {}", skeleton.error);
  // The skeleton is only borrowed for this call. With a null pointer the names go unchecked, while
  // ids, types and values are still tested.
  SkinCatalogue catalogue = Load(assets / kFileName, skeleton.data.get());
  for (const std::string& error : catalogue.errors) Log::Error("{}", error);
  return catalogue;
}
