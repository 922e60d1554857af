/*
 * Starts the attribution service with the configured token and turns game events into tracked
 * ones. The builders collect name and value pairs, Send hands them to the manager in the scene,
 * and SendEvent maps the name to a type and the type to a token before it calls the SDK. Start
 * sets the service up before it sends the first event.
 */
#include "services/attribution_manager.h"

#include <cmath>
#include <cstdio>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/devices/attribution.h"
#include "services/config_manager.h"
#include "services/tracking_event_type.h"
#include "state/storage.h"

namespace rr {

namespace {
AttributionSdk* Sdk() {
  Engine* e = Engine::Current();
  return e ? &e->Get<AttributionSdk>() : nullptr;
}

// Shortest decimal text that reads back as the same float ("0", "2.5", "0.1").
std::string FloatText(float v) {
  char buf[32];
  // Nine significant digits tell any two floats apart, so the loop finds an exact text by then.
  // 0.1 stops at one digit; 2.5 fails at one digit and stops at two. NaN equals nothing, so it
  // runs to the end and keeps its last text.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
}  // namespace

void AttributionManager::Start() {
  // APPID has to be filled before InitAttribution, which copies it into the SDK's configuration.
  APPID = ConfigManager::getInstance().Attribution().AppID;
  InitAttribution();
  AttributionEvents::SendAdGameStart();
}

void AttributionManager::InitAttribution() {
  AttributionSdk* sdk = Sdk();
  if (!sdk) return;
  if (!node()->FindChild("AttributionSdk")) node()->CreateChild("AttributionSdk");
  Log::Info("归因SDK初始化（手动启动）");
  AttributionConfig config;
  config.appToken = APPID;
  config.environment = "production";
  config.launchDeferredDeeplink = true;
  config.sendInBackground = true;
  config.eventBufferingEnabled = true;
  config.verboseLog = true;
  config.endpoint = Settings::Current().GetString("attribution.endpoint");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // is case-sensitive, so a scheme in capitals is refused. An empty endpoint skips the test.
  if (!config.endpoint.empty() && config.endpoint.rfind("http://", 0) != 0 &&
      config.endpoint.rfind("https://", 0) != 0) {
    Log::Error("attribution.endpoint must be an http or https address; events stay in the outbox");
    // Only the address is dropped; the SDK is still started below.
    config.endpoint.clear();
  }
  AttributionSdk::Handlers h;
  h.eventSuccess = [](const std::string& m) { Log::Info("打点成功：" + m); };
  h.sessionSuccess = [](const std::string& m) { Log::Info("打点成功：" + m); };
  h.eventFailure = [](const std::string& m) { Log::Info("打点失败：" + m); };
  h.sessionFailure = [](const std::string& m) { Log::Info("打点失败：" + m); };
  h.log = [](const std::string& m) { Log::Info(m); };
  // The handlers go in before Start so that reports made during start-up can already reach the
  // log.
  sdk->SetHandlers(std::move(h));
  sdk->Start(config);
}

void AttributionManager::SendEvent(const std::string& id, const EventPairs& args) {
  std::optional<TrackingEventType> type = TrackingEventTypeFromName(id);
  if (!type) {
    Log::Error("打点事件不存在：" + id);
    return;
  }
  std::string token = ConfigManager::getInstance().GetEventToken(*type);
  // An event without an entry in the configuration and one with an empty token look the same here,
  // and both are dropped.
  if (token.empty()) {
    Log::Error("打点事件没有配置token：" + id);
    return;
  }
  if (AttributionSdk* sdk = Sdk()) sdk->TrackEvent(id, token, args);
}

EventPairs AttributionEvents::CommonPairs() {
  // FloatText keeps the number short: 2.5 is sent as "2.5", where std::to_string would give
  // "2.500000".
  return {{"g_total_coin", std::to_string(Storage::Gold())},
          {"g_total_diamond", std::to_string(Storage::Cash())},
          {"value", FloatText(Storage::Amazon())},
          {"install_version", Settings::Current().AppVersion()}};
}

namespace {
void Send(const char* name, EventPairs pairs) {
  // With no manager in the scene the event is dropped without a log line; nothing is queued for
  // later.
  if (AttributionManager* m = AttributionManager::Instance()) m->SendEvent(name, pairs);
}
}  // namespace

void AttributionEvents::SendAdGameStart() {
  Log::Warning("游戏启动：open");
  Send("open", CommonPairs());
}

void AttributionEvents::SendAD(const std::string& id, int RV) {
  EventPairs p = CommonPairs();
  p.push_back({"id", id});
  p.push_back({"type", std::to_string(RV)});
  Send("ad", std::move(p));
}

void AttributionEvents::SendNoAD(const std::string& id, int RV) {
  EventPairs p = CommonPairs();
  p.push_back({"id", id});
  p.push_back({"type", std::to_string(RV)});
  Send("noads", std::move(p));
}

void AttributionEvents::SendAd_analysis(const std::string& id, const std::string& name, int type) {
  EventPairs p = CommonPairs();
  p.push_back({"id", id});
  p.push_back({"name", name});
  p.push_back({"type", std::to_string(type)});
  Log::Info("广告行为追踪打点");
  Send("ad_analysis", std::move(p));
}

RR_REGISTER_COMPONENT(AttributionManager);

}  // namespace rr
