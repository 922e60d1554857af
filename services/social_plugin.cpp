/*
 * Keeps one plugin per run, built on first use, and starts the social SDK. Initialisation reports
 * back through a callback, which marks the plugin ready and then asks for the deferred app link.
 */
#include "services/social_plugin.h"

#include "data/game_run.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/devices/social_link.h"

namespace rr {

namespace {
// The run's SocialPlugin.
struct SocialPluginRun {
  std::unique_ptr<SocialPlugin> instance;
};
std::unique_ptr<SocialPlugin>& Slot() { return RunPart<SocialPluginRun>().instance; }
}  // namespace

SocialPlugin& SocialPlugin::getInstance() {
  if (!Slot()) Slot().reset(new SocialPlugin());
  return *Slot();
}

void SocialPlugin::Reset() { Slot().reset(); }

void SocialPlugin::OnInit() {
  Engine* e = Engine::Current();
  // Without an engine nothing starts and IsInitialized stays false.
  if (!e) return;
  Log::Info("社交SDK开始初始化");
  SocialLink& link = e->Get<SocialLink>();
  link.Initialize([this, &link] {
    IsInitialized = true;
    Log::Info("社交SDK初始化完成");
    link.FetchDeferredAppLink([this](const std::string& target) {
      Log::Info("延迟深度链接：" + (target.empty() ? std::string("无") : target));
      // An empty answer means no link, so an earlier target is kept.
      if (!target.empty()) TargetUrl = target;
    });
  });
}

}  // namespace rr
