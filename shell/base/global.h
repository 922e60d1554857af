#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/game_run.h"
#include "data/shell_tables.h"
#include "data/table_store.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/settings.h"

namespace rr {

class AudioView;
class SDKView;
class CustomThemeData;
class GameHub;
class Node;
class ViewManager;

using GuideRegistrations = std::map<std::string, std::map<int, GuideInfoData>>;

// What the shell keeps for one run: the start-up behaviour and the audio host (weak, they are
// scene objects), the tutorial registrations, the battle in progress and the picture server.
struct ShellRun {
  Handle<GameHub> hub;
  Handle<AudioView> audio;
  Handle<SDKView> sdk;
  GuideRegistrations guides;
  std::shared_ptr<CustomThemeData> theme;
  std::string resBaseUrl = Settings::Current().ResourceServerBase();
};
inline ShellRun& CurrentShellRun() { return RunPart<ShellRun>(); }
inline Handle<GameHub>& RunHub() { return CurrentShellRun().hub; }
inline Handle<AudioView>& RunAudio() { return CurrentShellRun().audio; }
inline Handle<SDKView>& RunSdk() { return CurrentShellRun().sdk; }
inline GuideRegistrations& RunGuides() { return CurrentShellRun().guides; }
inline std::shared_ptr<CustomThemeData>& RunTheme() { return CurrentShellRun().theme; }
inline std::string& RunResBaseUrl() { return CurrentShellRun().resBaseUrl; }
ViewManager*& RunViewManager();

// The game's context: fixed constants, and the names of what the current run holds (the
// loaded tables, the screen manager, the battle in progress, ...). Every name below reads
// and writes the run (GameRun), so a new engine starts clean and nothing outlives its run.
class Global {
 public:
  // Reference resolution of every screen.
  static constexpr Vec2 ScreenSize{1080, 1920};
  static constexpr int local_head_icon_num = 19;
  static constexpr int rand_max_count = 3;
  static constexpr int NormalVipNeedADs = 20;
  // Base address of the remote picture store (ends with "/"); the start-up sets it from the
  // settings.
  static inline RunValue<std::string, &RunResBaseUrl> ResBaseUrl;
  // Display language (a LangID); English until the start-up reads the device locale.
  static inline RunValue<int, &RunLangID> langID;

  // The loaded tables, in the order their loads completed. Empty slots are allowed.
  static inline RunValue<std::vector<std::unique_ptr<TableBase>>, &RunTables> config_datas;

  // The first loaded table whose type is exactly T, or null.
  template <class T>
  static T* GetData() {
    return TableStore::Current().Find<T>();
  }
  template <class T>
  static bool IsHasData() {
    return GetData<T>() != nullptr;
  }

  // The start-up behaviour and the screen manager.
  static inline RunPointer<GameHub, Handle<GameHub>, &RunHub> HUB;
  static inline RunPointer<ViewManager, ViewManager*, &RunViewManager> VM;
  // Tutorial registrations: module name -> step -> step data with its target.
  static inline RunValue<GuideRegistrations, &RunGuides> GuideList;
  // Registers step `step` of tutorial module `guidename` with the object it points at.
  static void AddGuideInfo(const std::string& guidename, int step, Node* target);
  // The audio host; set when it is initialised, gone with it.
  static inline RunPointer<AudioView, Handle<AudioView>, &RunAudio> A;
  // The services facade (adverts and analytics); set when it is initialised, gone with it.
  static inline RunPointer<SDKView, Handle<SDKView>, &RunSdk> SDK;
  // The battle in progress; replaced by each battle start, gone with the run.
  static inline RunPointer<CustomThemeData, std::shared_ptr<CustomThemeData>, &RunTheme> CTD;

  // Shared objects of the other subsystems are added by their own code: HUB (GameHub), VM
  // (ViewManager), A (AudioView), E (EffectView), SDK (SDKView), CTD (CustomThemeData).
};

}  // namespace rr
