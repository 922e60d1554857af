#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/game_run.h"
#include "platform/core/component.h"
#include "shell/scene_singleton.h"

namespace rr {

using EventPairs = std::vector<std::pair<std::string, std::string>>;

// The game's one path to the attribution service. At its first frame it starts the service
// with the configured app token and sends "open".
class AttributionManager : public Behaviour, public SceneSingleton<AttributionManager> {
  RR_COMPONENT(AttributionManager)
 public:
  // The app token this run's service was started with.
  struct Token {
    std::string appId;
  };
  static std::string& RunAppId() { return RunPart<Token>().appId; }
  static inline RunValue<std::string, &RunAppId> APPID;

  void Start() override;
  // Drops an unknown name (letter case counts) or one without a token, with an error line.
  void SendEvent(const std::string& id, const EventPairs& args);
  void InitAttribution();
};

// Builders of the events the game sends on its own; each opens with the four common pairs,
// read at the moment of sending.
class AttributionEvents {
 public:
  static EventPairs CommonPairs();
  static void SendAdGameStart();
  static void SendAD(const std::string& id, int RV);
  static void SendNoAD(const std::string& id, int RV);
  static void SendAd_analysis(const std::string& id, const std::string& name, int type);
};

}  // namespace rr
