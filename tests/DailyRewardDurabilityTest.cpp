/*
 * Checks that a daily reward claim reaches the preference file whole or not at all when its
 * process is killed. For each case the parent prepares a store and closes its managers, a forked
 * child opens the same file and claims, and the parent kills it on a signal. The parent then
 * reopens the file and compares the claim counters, coins and items.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ForkedChild.h"
#include "TestWorld.h"
#include "core/Converter.h"
#include "economy/CoinManage.h"
#include "economy/DailyRewardController.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SkinCatalogue.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/FirstOpenController.h"

namespace {

using Daily = DailyRewardController;

// The managers a claim needs, started by the first frame, on the store in `file`.
class Managers {
 public:
  // The seed is constant, so parent and child start from the same one.
  explicit Managers(const std::filesystem::path& file)
      : world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file)) {
    Scene& scene = world.engine->scene();
    scene.CreateObject("FirstOpenController").AddComponent<FirstOpenController>();
    catalogue = &scene.CreateObject("SkinAndGunManage").AddComponent<SkinAndGunManage>(SkinCatalogue::LoadShipped());
    scene.CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
    world.Frame();
  }
  ~Managers() {
    // A destructor's body runs before its members are destroyed, so the scene objects go while
    // world still exists.
    for (const auto& root : world.engine->scene().roots()) world.engine->scene().Destroy(*root);
    world.engine->scene().FlushDestroyed();
  }

  TestWorld world;
  SkinAndGunManage* catalogue = nullptr;
};

// The item days: a child claims the day and is killed while the catalogue grants the first
// item, or right after the claim. The store then holds the claim with all of its grant, or
// none of it.
TEST(DailyRewardDurability, AClaimKilledDuringItsGrantSavesAllOrNothing) {
  constexpr int kCoins = 500;
  for (const int day : {Daily::kDay3Index, Daily::kDay7Index}) {
    for (const bool killDuringGrant : {true, false}) {
      SCOPED_TRACE("day " + std::to_string(day + 1) + (killDuringGrant ? ", killed during the grant" : ", killed after"));
      TempFolder folder;
      const auto file = folder.path() / "prefs.db";
      int skin = 0, gun = 0;
      {
        Managers first(file);
        // The ids are copied out because the catalogue is gone once this block ends, before the
        // fork.
        skin = day == Daily::kDay3Index ? first.catalogue->idSkinDay3 : first.catalogue->idSkinDay7;
        gun = first.catalogue->idGunDay7;
        // Declared after first and so destroyed before it: the transaction ends while the world is
        // still there.
        auto transaction = Prefs::Transaction();
        CoinManage::SetGem(kCoins);
        Prefs::SetInt(Daily::COUNT_GET_RW, day);
      }
      const ForkedChild child = ForkWithPipe([&](int writer) {
        Managers managers(file);
        const auto ready = [&] {
          SignalReady(writer);
        };
        // The hook runs inside ClaimDay, so this signal comes before the claim has returned.
        if (killDuringGrant) managers.catalogue->onItemGranted = ready;
        if (!Daily::ClaimDay(day)) return 4;
        ready();
        return 0;
      });
      // A negative pid means the fork failed, and it must not reach the kill below.
      ASSERT_GE(child.pid, 0);
      int status = 0;
      const bool reached = KillWhenSignalled(child, status);
      ASSERT_TRUE(reached) << "the child stopped before the grant, status " << status;

      // Opening the file afresh reads what was saved, not anything the child held only in memory.
      const auto store = PreferenceStore::Open(file);
      const bool saved = !killDuringGrant;
      EXPECT_EQ(store->GetInt(Daily::COUNT_GET_RW), saved ? day + 1 : day);
      EXPECT_EQ(store->GetInt(Daily::DID_GET_RW_DAILY), saved ? 1 : 0);
      EXPECT_EQ(store->GetInt("SKIN_" + std::to_string(skin)), saved ? 1 : 0);
      // Only day 7 adds coins; on day 3 the balance stays at 500 whether or not the claim was
      // saved.
      const int dayCoins = day == Daily::kDay7Index ? Daily::kDay7Coins : 0;
      EXPECT_EQ(store->GetInt("GEM"), saved ? kCoins + dayCoins : kCoins);
      if (day == Daily::kDay7Index) {
        EXPECT_EQ(store->GetInt("GUN_" + std::to_string(gun)), saved ? 1 : 0);
      }
    }
  }
}

}  // namespace
