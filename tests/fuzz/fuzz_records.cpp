// A stored record: the first byte picks which (the daily tasks, the profile, an outfit, the
// id/value carriers), the rest is the stored text.
#include <filesystem>
#include <unistd.h>

#include "daily/every_task_logic.h"
#include "dressup/role_body_data.h"
#include "fuzz_input.h"
#include "platform/core/json_util.h"
#include "platform/core/pref_store.h"
#include "state/serialization.h"
#include "state/storage.h"

namespace {
// The profile is read through the store, as the game reads it; the store's folder goes when the
// program ends.
bool OpenStore() {
  rr::PrefStore& store = rr::PrefStore::Instance();  // made first, so it is still there when the folder goes
  static struct Folder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("rr-fuzz-records-" + std::to_string(getpid()))).string();
    ~Folder() {
      rr::PrefStore::Instance().Close();
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  std::filesystem::create_directories(folder.path);
  return store.Open(folder.path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  static bool storeOpen = OpenStore();
  if (size == 0) return 0;
  std::string text(rr::fuzz::Text(data + 1, size - 1));
  switch (data[0] % 5) {
    case 0:
      (void)rr::EveryTaskLogic::FromJson(text);
      break;
    case 1:
      if (storeOpen) {
        rr::Storage::SetString("player_info_data", text);
        (void)rr::Storage::GetPlayerInfoData();
      }
      break;
    default: {
      auto json = rr::ParseJson(text, "record", nullptr);
      if (!json) break;
      if (data[0] % 5 == 2)
        (void)rr::RoleBodyData::FromJson(*json);
      else if (data[0] % 5 == 3)
        (void)rr::Serialization<int, int>::FromJson(*json).ToJson();
      else
        (void)rr::Serialization<int, bool>::FromJson(*json).ToJson();
    }
  }
  return 0;
}
