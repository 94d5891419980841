/*
 * Loads catalogue files and checks which items come out and which error lines are gathered. The
 * tests of single faults take the small valid catalogue of GoodCatalogue(), spoil one thing, write
 * it to a temporary folder through LoadText() and have its names checked against the real player
 * skeleton. A fault does not make the load fail as a whole: it adds an error line, and a fault in
 * a record cuts that list down to its starter. The last test loads the catalogue in the assets
 * folder and checks its prices and gifts.
 */
#include "economy/SkinCatalogue.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/Application.h"
#include "platform/render/SkeletonData.h"

namespace {

using nlohmann::json;

// The skeleton is loaded on the first call and kept in a static, so later calls are cheap and the
// pointer passed to Load stays valid until the program ends. The result is checked on each call,
// so every test that uses it reports a failed load.
const SkeletonData& PlayerSkeleton() {
  static const SkeletonData::Loaded player = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / "player.json");
  EXPECT_TRUE(player) << player.error;
  return *player.data;
}

// Gives a complete coin item, with one value for both icon fields and one for both bullet fields.
// All fields are present, so a test can remove or change one and know that nothing else is wrong.
json Record(int id, const std::string& name, const std::string& icon, const std::string& bullet, int price) {
  return {{"id", id},     {"name", name},           {"animationName", "Idle"}, {"isAds", false},
          {"adsCount", 0}, {"isDailyGift", false},  {"icon", icon},            {"iconProgressEndgame", icon},
          {"bulletImage", bullet}, {"bulletImageIcon", bullet}, {"price", price}};
}

// Two skins and two guns that the player skeleton has.
json GoodCatalogue() {
  // The gift ids are 1, the last position in each list of two. The records they point at are not
  // marked as gifts, which the loader accepts. In nlohmann's brace syntax a list made of pairs
  // that begin with a string becomes an object, while the lists of Record() results become arrays.
  return {{"dailyGift", {{"idSkinDay3", 1}, {"idSkinDay7", 1}, {"idGunDay7", 1}}},
          {"skins", {Record(0, "00", "00", "", 0), Record(1, "01", "01", "", 300)}},
          {"guns", {Record(0, "bazooka", "bazooka", "rocketBazooka", 0), Record(1, "twin", "twin", "rocketTwin", 400)}}};
}

// Takes raw text, so that JSON that cannot be parsed can be written too. The file name is fixed
// because the expected error lines begin with it.
SkinCatalogue LoadText(const TempFolder& folder, const std::string& text) {
  return SkinCatalogue::Load(folder.Write("catalogue.json", text), &PlayerSkeleton());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(SkinCatalogue, AGoodFileLoadsAsWritten) {
  TempFolder folder;
  const SkinCatalogue catalogue = LoadText(folder, GoodCatalogue().dump());
  EXPECT_TRUE(catalogue.errors.empty()) << Joined(catalogue.errors);
  ASSERT_EQ(catalogue.skins.size(), 2u);
  ASSERT_EQ(catalogue.guns.size(), 2u);
  EXPECT_EQ(catalogue.skins[1].price, 300);
  EXPECT_EQ(catalogue.guns[1].bulletImage, "rocketTwin");
  EXPECT_EQ(catalogue.idGunDay7, 1);
}

// One way to spoil the good catalogue and what must come of it. The test reads "skins" as the skin
// list and any other list name as the guns, and it puts the file name in front of the message
// itself.
struct BadEntry {
  const char* what;
  const char* list;  // the list that falls back to its starter
  std::function<void(json&)> spoil;
  const char* message;  // part of the error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadEntry. It names a failing case in words instead of dumping the bytes of the struct.
void PrintTo(const BadEntry& entry, std::ostream* out) { *out << entry.what; }

class SkinCatalogueBadEntryTest : public ::testing::TestWithParam<BadEntry> {};

// Each error names the file and the record; the list that holds it is replaced by its starter
// item, the other list loads as written.
TEST_P(SkinCatalogueBadEntryTest, IsAnErrorNamingTheEntryAndItsListFallsBackToTheStarter) {
  const BadEntry& entry = GetParam();
  json file = GoodCatalogue();
  entry.spoil(file);
  TempFolder folder;
  const SkinCatalogue catalogue = LoadText(folder, file.dump());
  const std::string errors = Joined(catalogue.errors);
  // Looks for a part of the joined text, so further error lines about the same record do not fail
  // the case.
  EXPECT_NE(errors.find(std::string("catalogue.json: ") + entry.message), std::string::npos) << errors;

  const bool skinsBroken = std::string(entry.list) == "skins";
  const auto& broken = skinsBroken ? catalogue.skins : catalogue.guns;
  const auto& intact = skinsBroken ? catalogue.guns : catalogue.skins;
  // Stops the test here if the list is empty, before its first element is read.
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].name, skinsBroken ? "00" : "bazooka");
  EXPECT_EQ(intact.size(), 2u);
}

// Every entry changes one thing. Two depend on the values of Record(): switching on "isAds" is
// enough for the missing count, because "adsCount" is 0 there, and id 0 at position 1 also breaks
// the position rule, though the test asks only for the duplicate message.
const BadEntry kBadEntries[] = {
    {"missing field", "skins", [](json& f) { f["skins"][1].erase("price"); }, "skins[1] \"01\": missing field \"price\""},
    {"duplicate id", "skins", [](json& f) { f["skins"][1]["id"] = 0; }, "skins[1] \"01\": id 0 is used by skins[0] as well"},
    {"id not its position", "guns", [](json& f) { f["guns"][1]["id"] = 5; }, "guns[1] \"twin\": id 5 is not its position 1"},
    {"unknown skin", "skins", [](json& f) { f["skins"][1]["name"] = "99"; },
     "skins[1] \"99\": \"name\" names the skin \"99\", which the player skeleton lacks"},
    {"unknown gun attachment", "guns", [](json& f) { f["guns"][1]["name"] = "laser"; },
     "guns[1] \"laser\": \"name\" names \"laser\", which the player skeleton lacks in slot \"rocket\""},
    {"unknown rocket picture", "guns", [](json& f) { f["guns"][1]["bulletImageIcon"] = "rocketNone"; },
     "guns[1] \"twin\": \"bulletImageIcon\" names \"rocketNone\", which the player skeleton lacks in slot \"bullet\""},
    {"wrong type", "skins", [](json& f) { f["skins"][1]["isAds"] = "yes"; }, "skins[1] \"01\": \"isAds\" is not true or false"},
    {"misspelt field", "guns", [](json& f) { f["guns"][0]["prise"] = 3; }, "guns[0] \"bazooka\": unknown field \"prise\""},
    {"video item without a count", "skins", [](json& f) { f["skins"][1]["isAds"] = true; },
     "skins[1] \"01\": an advertisement item needs an \"adsCount\" of 1 or more"},
    {"not a record", "guns", [](json& f) { f["guns"][1] = 7; }, "guns[1]: is not a record"},
    {"no list", "skins", [](json& f) { f.erase("skins"); }, "\"skins\" is not a list of records"},
};

INSTANTIATE_TEST_SUITE_P(SkinCatalogue, SkinCatalogueBadEntryTest, ::testing::ValuesIn(kBadEntries));

TEST(SkinCatalogue, AnUnreadableFileGivesTheStarterItemsAlone) {
  TempFolder folder;
  // The first text breaks off and is no JSON at all; the second parses but is an array where an
  // object is needed. Both end with the two starters.
  for (const char* text : {"{\"skins\": [", "[1, 2]"}) {
    SCOPED_TRACE(text);
    const SkinCatalogue catalogue = LoadText(folder, text);
    ASSERT_FALSE(catalogue.errors.empty());
    // rfind with position 0 can match only at the beginning, so this tests a prefix.
    EXPECT_EQ(catalogue.errors[0].rfind("catalogue.json: ", 0), 0u) << catalogue.errors[0];
    ASSERT_EQ(catalogue.skins.size(), 1u);
    ASSERT_EQ(catalogue.guns.size(), 1u);
    EXPECT_EQ(catalogue.skins[0].name, "00");
    EXPECT_EQ(catalogue.guns[0].name, "bazooka");
  }
  EXPECT_FALSE(SkinCatalogue::Load(folder.path() / "missing.json", &PlayerSkeleton()).errors.empty());
}

TEST(SkinCatalogue, ADailyGiftIdOutsideItsListIsAnError) {
  json file = GoodCatalogue();
  // The gun list holds ids 0 and 1, so 2 is the first id outside it.
  file["dailyGift"]["idGunDay7"] = 2;
  TempFolder folder;
  const SkinCatalogue catalogue = LoadText(folder, file.dump());
  // Compares the whole text, which also shows that this is the only error. The rejected id then
  // reads as 0, the starter's.
  EXPECT_EQ(Joined(catalogue.errors), "catalogue.json: dailyGift \"idGunDay7\" is not the id of a record of its list\n");
  EXPECT_EQ(catalogue.idGunDay7, 0);
}

// The shipped file: every name drawable, items that look different, prices rising with the id
// among the coin items, the first of them reachable after a few wins (50 coins to start, 150 for
// a first three-star win), and daily gifts where the daily reward looks for them.
TEST(SkinCatalogue, TheShippedCatalogueIsCompleteAndPricedOnACurve) {
  const SkinCatalogue catalogue = SkinCatalogue::Load(Application::AssetsFolder() / "catalogue.json", &PlayerSkeleton());
  ASSERT_TRUE(catalogue.errors.empty()) << Joined(catalogue.errors);
  EXPECT_GE(catalogue.skins.size(), 12u);
  EXPECT_GE(catalogue.guns.size(), 8u);
  for (const auto* list : {&catalogue.skins, &catalogue.guns}) {
    std::set<std::string> names;
    // Starts again for each list. Zero also means that no coin item has been seen yet; the check
    // below demands a price above it, so the first coin item must cost something and ends that
    // state.
    int lastPrice = 0;
    for (const SkinData& item : *list) {
      EXPECT_TRUE(names.insert(item.name).second) << item.name << " twice";
      if (item.isAds || item.isDailyGift || item.id == 0) continue;
      EXPECT_GT(item.price, lastPrice) << item.name;
      if (lastPrice == 0) {
        // The limit is 50 + 3 * 150 = 500 coins, the start plus three such wins.
        EXPECT_LE(item.price, 50 + 3 * 150) << "the first coin item of the list";
      }
      lastPrice = item.price;
    }
  }
  // An id can serve as an index because the loader insists that it equals the position, and the
  // assertion on errors above has ruled out a file that breaks this.
  EXPECT_TRUE(catalogue.skins[static_cast<size_t>(catalogue.idSkinDay3)].isDailyGift);
  EXPECT_TRUE(catalogue.skins[static_cast<size_t>(catalogue.idSkinDay7)].isDailyGift);
  EXPECT_TRUE(catalogue.guns[static_cast<size_t>(catalogue.idGunDay7)].isDailyGift);
}

}  // namespace
