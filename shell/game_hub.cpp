/*
 * Brings the game up in a fixed order: the view list is read, the language is chosen, the view
 * manager's factory is set and the first screens are opened. LoadViewCache fills _viewCache, and
 * the factory set in Awake reads that list only when it runs, so the list has to be complete
 * before the view manager is created. Start then stores the manager in Global and opens three
 * views through it.
 */
#include "shell/game_hub.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/devices/android_bridge.h"
#include "shell/global.h"
#include "shell/show_text.h"

namespace rr {

GameHub::GameHub()
    : mLocalLanguage{{"zh-Hans", LangID::简体中文}, {"zh-Hant", LangID::繁体中文}, {"en", LangID::英文},
                     {"ja", LangID::日文},          {"ko", LangID::韩文},          {"hi", LangID::印地文},
                     {"ru", LangID::俄文},          {"pt", LangID::葡萄牙文},      {"de", LangID::德文},
                     {"fr", LangID::法文},          {"es", LangID::西班牙文},      {"id", LangID::印尼文},
                     {"ms", LangID::马来文},        {"th", LangID::泰文},          {"vi", LangID::越南文},
                     {"ta", LangID::泰米尔文},      {"fil", LangID::菲律宾文}} {}

// Removes only the last subtag: "pt-BR" becomes "pt".
std::string GameHub::CutLocaleTag(const std::string& tag) {
  size_t dash = tag.rfind('-');
  return dash == std::string::npos ? tag : tag.substr(0, dash);
}

// Unknown is -1 and not 0, because 0 is a real language (Simplified Chinese).
int GameHub::LanguageOfKey(const std::string& key) const {
  auto it = mLocalLanguage.find(key);
  return it == mLocalLanguage.end() ? -1 : int(it->second);
}

// "it-IT" is cut to "it", which is not a key, so the result is English.
int GameHub::LanguageOf(const std::string& tag) const {
  int lang = LanguageOfKey(CutLocaleTag(tag));
  return lang < 0 ? int(LangID::英文) : lang;
}

// Appends to _viewCache without clearing it, so a second call with the same scene would list its
// views twice.
void GameHub::LoadViewCache(const std::string& scenePath) {
  Engine* e = Engine::Current();
  if (!e) return;
  auto& res = e->Get<Resources>();
  auto scene = res.LoadJson(scenePath);
  if (!scene || !scene->is_object() || !scene->contains("views") || !(*scene)["views"].is_array()) {
    // Only a scene that loaded but has the wrong shape is reported here.
    if (scene) Log::Error(scenePath + ": \"views\" must be a list of {\"prefab\", \"depth\"}");
    return;
  }
  static const std::map<std::string, ViewDepth> kDepths = {
      {"None", ViewDepth::None},           {"NormalUI", ViewDepth::NormalUI}, {"MenuUI", ViewDepth::MenuUI},
      {"PopUI", ViewDepth::PopUI},         {"TipsUI", ViewDepth::TipsUI},     {"GuideUI", ViewDepth::GuideUI},
      {"PreventUI", ViewDepth::PreventUI}, {"FuncUI", ViewDepth::FuncUI}};
  for (const auto& v : (*scene)["views"]) {
    std::string prefab = v.value("prefab", "");
    // A missing depth counts as "None", which is valid; a misspelt one is an error. Either way a
    // bad entry is skipped and the rest still load.
    std::string depth = v.value("depth", "None");
    auto d = kDepths.find(depth);
    if (prefab.empty() || d == kDepths.end()) {
      Log::Error(scenePath + ": a view needs a prefab and a known depth (" + prefab + ", " + depth + ")");
      continue;
    }
    auto p = res.LoadPrefab(prefab);
    if (!p) continue;  // the loader said why
    _viewCache.push_back({std::shared_ptr<Node>(p->InstantiateDetached()), d->second});
  }
}

void GameHub::Awake() {
  if (Engine* e = Engine::Current()) e->GetTime().targetFrameRate = 60;
  Global::HUB = this;
  if (languageOverride.empty()) {
    // The device tag is cut before the lookup, while the override below is compared as written:
    // "zh-Hans-CN" works as a device tag but as an override is rejected and gives English.
    std::string tag = AndroidBridge::LocaleTag();
    Log::Info("安卓的当前语言：" + CutLocaleTag(tag));
    Global::langID = LanguageOf(tag);
  } else if (int lang = LanguageOfKey(languageOverride); lang >= 0) {
    Log::Info("language_override: " + languageOverride);
    Global::langID = lang;
  } else {
    std::string keys;
    for (const auto& [key, id] : mLocalLanguage) keys += (keys.empty() ? "" : " ") + key;
    Log::Error("language_override: \"" + languageOverride + "\" is not one of the game's languages (" + keys +
               "); showing English");
    Global::langID = int(LangID::英文);
  }
  // Needs Global::langID, so it comes after all three branches have set it.
  ApplyTextLanguage();
  GameHub* self = this;
  Handle<GameHub> h(this);
  ViewManager::SetFactory([h, self]() -> ViewManager* {
    // The handle tells whether the hub still exists; self may be used only after this check.
    if (!h) return nullptr;
    return ViewManager::Create(self->node(), self->_viewCache);
  });
}

void GameHub::Start() {
  Global::VM = ViewManager::Instance();
  // Without a manager no first screen is opened.
  if (!Global::VM) return;
  Global::VM->OpenView(std::string("AudioView"));
  Global::VM->OpenView(std::string("LoadingView"));
  Global::VM->OpenView(std::string("SDKView"));
}

RR_REGISTER_COMPONENT(GameHub);

}  // namespace rr
