// Outfit budgets: a random outfit (record side) stays well under 5 ms on a large wardrobe, and
// a picture already in the memory cache calls back without touching files or the network.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "data/table_loader.h"
#include "dressup/item_ownership.h"
#include "dressup/random_dress_up.h"
#include "dressup/role_body_data.h"
#include "pictures/texture_tool.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "state/storage.h"

namespace {

using namespace rr;

// Keep this a multiple of 4 and below 1000: the last list of a slot starts at item 37 and names
// items up to 40, and ids are slot * 1000 + item, so a larger count would run into the next slot's
// ids.
constexpr int kItemsPerSlot = 40;

// 31 slots of 40 items each (every other one sold for cash, a quarter of those bought), one
// open shop list per four items, a theme wanting every dress-up and make-up slot, and a default
// outfit holding every slot.
class BigWardrobe {
 public:
  // The order matters: the store is opened before anything is written through Storage, and the
  // tables are loaded before the theme data is built from them.
  BigWardrobe() {
    folder_ = std::filesystem::temp_directory_path() / ("rr-outfitbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    PrefStore::Instance().Open(folder_.string());
    Log::SetEcho(false);
    // A fixed time keeps anything that depends on the date the same from run to run.
    engine_.Clock().Set(*DateTime::Parse("2026-03-02 10:00:00"));
    TableJson types = {{"data_cache", TableJson::array()}}, dresses = {{"data_cache", TableJson::array()}};
    TableJson lists = TableJson::array(), dressList = TableJson::array(), include = TableJson::array();
    int listId = 1;
    for (int slot = 1; slot <= kGoodsTypeCount; ++slot) {
      // Slots 1 and 2 get mode 2, slots 24 to 30 mode 1 and the rest mode 0. Those with mode 2
      // stay out of the theme's IncludeType below, but still get items and a default dress.
      int mode = slot <= 2 ? 2 : (slot >= 24 && slot <= 30 ? 1 : 0);
      types["data_cache"].push_back({{"ID", slot}, {"PrimpTy", mode}, {"IsOpen", true}});
      if (mode != 2) include.push_back(slot);
      dressList.push_back({{"type", slot}, {"dressid", slot * 1000 + 1}});
      for (int i = 1; i <= kItemsPerSlot; ++i) {
        int id = slot * 1000 + i;
        dresses["data_cache"].push_back({{"ID", id}, {"GoodsTy", slot}, {"SellType", i % 2 ? 1 : 2}});
        // Items 8, 16, 24, 32 and 40 are unlocked: five of the slot's twenty with an even number,
        // which are the ones given SellType 2.
        if (i % 8 == 0) Storage::SetItemUnlockForever(id, true);
        // Items 1, 5, 9 and so on to 37 each open a list, ten per slot: in slot 3, item 5 starts
        // the list 3005 to 3008. listId runs on across slots, so no two lists share an ID.
        if (i % 4 == 1)
          lists.push_back(
              {{"ID", listId++}, {"GoodsTy", slot}, {"IsOpen", true}, {"ListDressID", {id, id + 1, id + 2, id + 3}}});
      }
    }
    Load("TypeConfig", types);
    Load("DressConfig", dresses);
    Load("ShopListConfig", {{"shoplist_cache", {{{"name", "Big"}, {"datacache", lists}}}}});
    Load("ThemeTaskConfig", {{"data_cache", {{{"ID", 1}}}}});
    Load("ThemeConfig",
         {{"data_cache", {{{"ID", 1}, {"ThemeTask", {1}}, {"ShopListName", "Big"}, {"IncludeType", include}}}}});
    TableJson outfit = {{"RoleID", 1}, {"defaultdressList", dressList}};
    outfit["defaultmaskList"] = TableJson::array({TableJson{{"type", 4}}});
    Load("RoleBodyConfig", TableJson{{"default_data", outfit}});
    Storage::SetInt(ItemOwnership::kDressUpStepKey, 1);
    // The 1 is the ID of the only ThemeConfig row, so this has to follow that load.
    Global::CTD = CustomThemeData::Build(nullptr, 1);
    Files::PrepareDataFolder(folder_.string());
  }
  ~BigWardrobe() {
    PrefStore::Instance().Close();
    std::filesystem::remove_all(folder_);
  }
  Engine& engine() { return engine_; }

 private:
  static void Load(std::string_view name, const TableJson& json) { LoadTable(name, &json); }
  Engine engine_;
  std::filesystem::path folder_;
};

// Built on the first call and kept for the life of the process. The benchmarks call it ahead of
// their timed loops, so the set-up is not measured, but they share its engine, tables, store and
// clock: a change one makes there is seen by those that run later.
BigWardrobe& Wardrobe() {
  static BigWardrobe* w = new BigWardrobe();
  return *w;
}

void BM_OnRandomDressUp(benchmark::State& state) {
  Wardrobe();
  RoleBodyDataPtr outfit = GameDataTool::GetDefaultRoleBodyData(0.9f);
  // The target borrows the outfit by raw pointer, so the outfit must stay alive through the loop.
  // It is not reset between iterations: each random outfit is put on over the one before.
  RandomDressTarget target{outfit.get(), nullptr, nullptr, {}};
  for (auto _ : state) {
    RandomDressUp::OnRandomDressUp(target, false);
    benchmark::DoNotOptimize(outfit->dicBodyID().size());
  }
}
BENCHMARK(BM_OnRandomDressUp)->Unit(benchmark::kMicrosecond);

void BM_OnRandom2DressUp(benchmark::State& state) {
  Wardrobe();
  RoleBodyDataPtr outfit = GameDataTool::GetDefaultRoleBodyData(0.6f);
  RandomDressTarget target{outfit.get(), nullptr, nullptr, {}};
  for (auto _ : state) RandomDressUp::OnRandom2DressUp(target, false);
}
BENCHMARK(BM_OnRandom2DressUp)->Unit(benchmark::kMicrosecond);

// Every iteration makes a new default rival and clones the player for the call, so both costs are
// part of the figure. The clone is a temporary that lasts until the call returns, and the player's
// own record is not handed over.
void BM_RivalDressUp(benchmark::State& state) {
  Wardrobe();
  RoleBodyDataPtr player = GameDataTool::GetDefaultRoleBodyData(0.9f);
  for (auto _ : state) {
    RoleBodyDataPtr rival = GameDataTool::GetDefaultRoleBodyData(0.9f);
    bool onlyShow = false;
    RandomDressTarget target{rival.get(), nullptr, &onlyShow, {}};
    RandomDressUp::ByIsWinRandomCompetitorDressUp(target, state.iterations() % 2 == 0,
                                                  *GameDataTool::CloneRoleBodyData(*player));
  }
}
BENCHMARK(BM_RivalDressUp)->Unit(benchmark::kMicrosecond);

void BM_CloneRoleBodyData(benchmark::State& state) {
  Wardrobe();
  RoleBodyDataPtr outfit = GameDataTool::GetDefaultRoleBodyData(0.9f);
  // The source outfit is the same each time, and the returned pointer is dropped within the
  // iteration, so letting go of the copy is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(GameDataTool::CloneRoleBodyData(*outfit));
}
BENCHMARK(BM_CloneRoleBodyData);

void BM_PictureMemoryCacheHit(benchmark::State& state) {
  BigWardrobe& w = Wardrobe();
  std::filesystem::path remote =
      std::filesystem::temp_directory_path() / ("rr-outfitbench-remote-" + std::to_string(::getpid()));
  std::filesystem::create_directories(remote);
  // A 1x1 PNG.
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
      0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
      0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  Files::WriteFileAtomic((remote / "dot.png").string(),
                         std::string_view(reinterpret_cast<const char*>(kPng), sizeof kPng));
  Global::ResBaseUrl = "file://" + remote.string() + "/";
  Image* img = w.engine().SceneRoot()->CreateChild("img")->AddComponent<Image>();
  TextureTool& tool = TextureTool::getInstance();
  bool arrived = false;
  tool.LoadSprite(img, "dot", false, [&](Image*, std::optional<std::string> s) { arrived = s.has_value(); });
  // Gives the first load up to 600 frames, 10 s of game time, to call back, and stops as soon as a
  // picture has arrived.
  for (int i = 0; i < 600 && !arrived; ++i) {
    w.engine().SettleBackgroundWork();
    w.engine().Step(1.0 / 60);
  }
  // There is no return here: after SkipWithError the timed loop runs no iterations, and control
  // still reaches the removal of the folder at the end.
  if (!arrived) state.SkipWithError("the picture did not load");
  size_t requests = w.engine().Get<WebFetch>().Started();
  // Grows only when a callback brings a picture, so it matches the iteration count when every load
  // is answered with one. The callbacks hold it by reference and must not run after this function
  // returns.
  int hits = 0;
  for (auto _ : state)
    tool.LoadSprite(img, "dot", false, [&](Image*, std::optional<std::string> s) { hits += s.has_value(); });
  if (w.engine().Get<WebFetch>().Started() != requests) state.SkipWithError("a memory hit made a request");
  state.counters["hits"] = hits;
  std::filesystem::remove_all(remote);
}
BENCHMARK(BM_PictureMemoryCacheHit);

}  // namespace
