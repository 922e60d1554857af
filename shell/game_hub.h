#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "shell/view_manager.h"

namespace rr {

enum class LangID {
  简体中文 = 0,
  繁体中文 = 1,
  英文 = 2,
  日文 = 3,
  韩文 = 4,
  印地文 = 5,
  俄文 = 6,
  葡萄牙文 = 7,
  德文 = 8,
  法文 = 9,
  西班牙文 = 10,
  印尼文 = 11,
  马来文 = 12,
  泰文 = 13,
  越南文 = 14,
  泰米尔文 = 15,
  菲律宾文 = 16,
};

// The start-up behaviour: fixes the frame rate, picks the display language, creates the
// screen manager and opens the first screens. It is the parent of the screen layers.
class GameHub : public Behaviour {
  RR_COMPONENT(GameHub)
 public:
  GameHub();
  std::map<std::string, LangID> mLocalLanguage;
  std::vector<ViewConfig> _viewCache;
  // A language key of mLocalLanguage ("zh-Hans", "ja", "fil") that replaces the device's
  // locale; set before the behaviour is created. Empty follows the device.
  std::string languageOverride;

  // "zh-Hans-CN" -> "zh-Hans"; a tag with one subtag stays whole.
  static std::string CutLocaleTag(const std::string& tag);
  // The language of a full device locale tag: cut once, then looked up (English when unknown).
  int LanguageOf(const std::string& tag) const;
  // The language of a key exactly as written, or -1.
  int LanguageOfKey(const std::string& key) const;
  // Reads the view registrations of the start-up scene ("Scenes/GameHub").
  void LoadViewCache(const std::string& scenePath = "Scenes/GameHub");

  void Awake() override;
  void Start() override;
};

}  // namespace rr
