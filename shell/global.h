#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/table_base.h"
#include "platform/core/math.h"

#include <map>
#include "data/shell_tables.h"

namespace rr {

class AudioView;
class SDKView;
class CustomThemeData;
class GameHub;
class Node;
class ViewManager;

// The game's static context: shared objects, fixed constants and the loaded tables.
class Global {
 public:
  // Reference resolution of every screen.
  static constexpr Vec2 ScreenSize{1080, 1920};
  // Base address of the remote picture store (ends with "/"). The default serves the
  // pictures of assets/remote/ through the same download and cache path as a web server.
  static inline std::string ResBaseUrl = "file://" RR_SOURCE_ASSETS_DIR "/remote/";
  static constexpr int local_head_icon_num = 19;
  static constexpr int rand_max_count = 3;
  static constexpr int NormalVipNeedADs = 20;
  // Display language (a LangID); English until the start-up reads the device locale.
  static inline int langID = 2;

  // The loaded tables, in the order their loads completed. Empty slots are allowed.
  static inline std::vector<std::unique_ptr<TableBase>> config_datas;

  // The first loaded table whose type is exactly T, or null.
  template <class T>
  static T* GetData() {
    for (const std::unique_ptr<TableBase>& table : config_datas) {
      if (!table) continue;
      const TableBase& loaded = *table;  // typeid of a plain reference: nothing to evaluate
      if (typeid(loaded) == typeid(T)) return static_cast<T*>(table.get());
    }
    return nullptr;
  }
  template <class T>
  static bool IsHasData() {
    return GetData<T>() != nullptr;
  }

  // The start-up behaviour and the screen manager.
  static inline GameHub* HUB = nullptr;
  static inline ViewManager* VM = nullptr;
  // Tutorial registrations: module name -> step -> step data with its target.
  static inline std::map<std::string, std::map<int, GuideInfoData>> GuideList;
  // Registers step `step` of tutorial module `guidename` with the object it points at.
  static void AddGuideInfo(const std::string& guidename, int step, Node* target);
  // The audio host; set when it is initialised, cleared when it goes.
  static inline AudioView* A = nullptr;
  // The services facade (adverts and analytics); set when it is initialised.
  static inline SDKView* SDK = nullptr;
  // The battle in progress; replaced by each battle start, never cleared.
  static inline std::shared_ptr<CustomThemeData> CTD;

  // --- Shared objects of the other subsystems, added by their own code ---
  // HUB (GameHub), VM (ViewManager), A (AudioView), E (EffectView), SDK (SDKView),
  // CTD (CustomThemeData): forward-declared pointers set by their owners.
  // GuideList and AddGuideInfo(guidename, step, target): the tutorial registrations.
};

}  // namespace rr
