#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/game_commands.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/devices/ad_network.h"
#include "platform/devices/attribution.h"
#include "services/ad_playback_service.h"
#include "services/sdk_view.h"
#include "shell/global.h"
#include "state/storage.h"
#include "support/game_harness.h"

namespace rr {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct OutboxLine {
  uint64_t seq = 0;
  std::string time, event, token;
  Pairs params;
};

// The outbox as written so far (the harness waits for the writer before each frame).
inline std::vector<OutboxLine> ReadOutbox(const std::string& dataDir) {
  std::vector<OutboxLine> out;
  std::optional<std::string> text = Files::ReadFile(dataDir + "/attribution/outbox.jsonl");
  if (!text) return out;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    auto j = nlohmann::json::parse(text->substr(start, end - start), nullptr, false);
    start = end + 1;
    if (!j.is_object()) continue;
    OutboxLine l;
    l.seq = j.value("seq", uint64_t(0));
    l.time = j.value("time", "");
    l.event = j.value("event", "");
    l.token = j.value("token", "");
    for (const auto& p : j["params"]) l.params.push_back({p[0].get<std::string>(), p[1].get<std::string>()});
    out.push_back(std::move(l));
  }
  return out;
}

inline std::vector<std::string> Keys(const Pairs& p) {
  std::vector<std::string> k;
  for (const auto& [key, value] : p) k.push_back(key);
  return k;
}

inline std::string ValueOf(const Pairs& p, const std::string& key) {
  for (const auto& [k, v] : p)
    if (k == key) return v;
  return "<no " + key + ">";
}

// The game booted headless with the ad stand-in loading quickly and always filling, so a
// test only says what differs. The tutorial is over and the player at level 3 unless asked.
class ServicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameHarness> h;
  std::string dataDir;  // when set, every Boot uses (and keeps) this folder: restarts of one install

  // `arrange` runs on the fresh store before the game starts.
  void Boot(std::vector<std::pair<std::string, std::string>> settings = {}, bool guideOver = true, int level = 3,
            const std::function<void()>& arrange = {}) {
    GameHarness::Options o;
    o.bootGame = false;
    o.dataDir = dataDir;
    o.settings = {{"ad_load_latency_seconds", "0.5"}, {"ad_fill_rate", "1"}, {"ad_rewarded_seconds", "5"}};
    for (auto& s : settings) o.settings.push_back(s);
    h = std::make_unique<GameHarness>(o);
    Storage::SetIsGuideOver(guideOver);
    Storage::SetCurrentPlayGameLevel(level);
    if (arrange) arrange();
    h->BootGame();
    h->RunFrames(3);
  }
  SDKView* Sdk() const { return Global::SDK; }
  AdNetwork& Net() { return h->GetEngine().Get<AdNetwork>(); }
  AdPlaybackService* Service() { return AdPlaybackService::Instance(); }
  std::vector<OutboxLine> Outbox() { return ReadOutbox(h->DataDir()); }
  std::vector<OutboxLine> Events(const std::string& name) {
    std::vector<OutboxLine> out;
    for (auto& l : Outbox())
      if (l.event == name) out.push_back(l);
    return out;
  }
  // Runs until both units are loaded (the SDK starts, then loads once).
  void WaitForFill() {
    ASSERT_TRUE(h->RunUntil([&] { return Service() && Service()->RVIsRead() && Service()->IVIsRead(); }, 5.0))
        << h->Logs().Dump();
  }
  // The interstitial cool-down of the first minute over.
  void PastFirstMinute() { h->RunFor(61); }
};

}  // namespace rr
