/*
 * Connects the game to an engine. StartGame copies settings into the game's shared state, installs
 * the hooks and creates the hub that takes over from there, so the settings must be loaded before
 * it is called. PrefetchFirstScreen can run earlier, as it needs only the engine's resources and
 * the shared sprite store.
 */
#include "app/game_start.h"

#include <string>

#include "battle/dress_up_hand_over.h"
#include "daily/store_view.h"
#include "data/game_data_tool.h"
#include "pictures/texture_tool.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/pref_store.h"
#include "platform/core/resources.h"
#include "platform/core/settings.h"
#include "shell/game_hub.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

void StartGame(Engine& engine) {
  const Settings& s = Settings::Current();
  Storage::SetProductName(s.ProductName());
  Global::ResBaseUrl = s.ResourceServerBase();
  // Installed as a function, so the level is read from storage at each call and not fixed at
  // start-up.
  GameDataTool::CurrentPlayLevelSource() = [] { return Storage::CurrentPlayGameLevel(); };
  GameDataTool::ResetSelectStage();
  TextureTool::getInstance().SetMaxPictureSize(s.PictureMaxSize());
  engine.Get<PrefStoreCommits>();  // saves what a busy store could not take, once it is free
  InstallStoreHooks();
  InstallDressUpHandOver();
  Node* hub = engine.SceneRoot()->CreateChild("GameHub");
  hub->SetActive(false);  // registrations and the language setting first, then its creation call
  auto* gh = hub->AddComponent<GameHub>();
  gh->languageOverride = s.LanguageOverride();
  gh->LoadViewCache();
  hub->SetActive(true);
}

namespace {
// Walks the JSON to any depth and gathers strings under the key "sprite". A "sprite" that is not a
// string is searched like other values, and repeated names are kept.
void CollectSprites(const nlohmann::ordered_json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "sprite" && it.value().is_string())
        out.push_back(it.value().get<std::string>());
      else
        CollectSprites(it.value(), out);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) CollectSprites(child, out);
  }
}
}  // namespace

void PrefetchFirstScreen(Engine& engine) {
  // Switched on before the prefab is loaded, so it stays on even if that load fails.
  SpriteStore::Shared().SetPrefetching(true);
  JsonPtr prefab = engine.Get<Resources>().LoadJson("Prefabs/LoadingView");
  if (!prefab) return;  // the loader said why
  std::vector<std::string> sprites;
  CollectSprites(*prefab, sprites);
  SpriteStore::Shared().Prefetch(sprites);
}

// The manager is looked up at each call, so the query may be made before the game starts; until a
// manager exists the answer is false.
std::function<bool(std::string_view)> ViewOpenQuery() {
  return [](std::string_view name) {
    ViewManager* vm = ViewManager::Instance();
    return vm && vm->IsViewOpened(std::string(name));
  };
}

}  // namespace rr
