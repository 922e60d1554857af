/*
 * Opens the game's web pages through the Android bridge once their addresses pass a check. The
 * policy and terms pages go through Open, which reads the address from a setting, while the store
 * address is first joined from a base and the package identifier. One BridgeTool is kept per run,
 * and fetching it also ties it to a helper node in the scene.
 */
#include "services/bridge_tool.h"

#include <cctype>
#include <memory>

#include "data/game_run.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/devices/android_bridge.h"

namespace rr {

namespace {
// The run's BridgeTool.
struct BridgeToolRun {
  std::unique_ptr<BridgeTool> instance;
};
std::unique_ptr<BridgeTool>& Slot() { return RunPart<BridgeToolRun>().instance; }
}  // namespace

BridgeTool& BridgeTool::getInstance() {
  // The constructor is private, so std::make_unique could not call it; the member function can.
  if (!Slot()) Slot().reset(new BridgeTool());
  BridgeTool& tool = *Slot();
  Engine* e = Engine::Current();
  // Without an engine the tool is still returned, just without its node, and the next fetch tries
  // again.
  if (e && !tool.MonoStubTemp) {
    Node* stub = e->SceneRoot()->FindChild("MonoStubTemp");
    if (!stub) {
      stub = e->SceneRoot()->CreateChild("MonoStubTemp");
      stub->AddComponent<MonoStub>();
    }
    tool.MonoStubTemp = Handle<Node>(stub);
  }
  return tool;
}

void BridgeTool::Reset() { Slot().reset(); }

bool BridgeTool::Open(const char* settingKey) {
  std::string url = Settings::Current().GetString(settingKey);
  if (!AndroidBridge::IsWebAddress(url)) {
    Log::Error(std::string(settingKey) + " is not an http or https address; it is not opened");
    return false;
  }
  return AndroidBridge::OpenUrl(url);
}

bool BridgeTool::GoToPolicy() { return Open("privacy_policy_url"); }
bool BridgeTool::GoToTerms() { return Open("terms_url"); }

std::string BridgeTool::StorePageUrl() {
  const Settings& s = Settings::Current();
  std::string id = s.PackageId();
  bool plain = !id.empty();
  // An identifier such as com.example.game passes, while a slash, a question mark or a hyphen
  // fails, so the identifier cannot add a path or query to the address. The cast is needed because
  // isalnum is undefined for negative char values.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) plain = false;
  if (!plain) {
    Log::Error("package_id \"" + id + "\" is not a package identifier; the store page is not opened");
    return "";
  }
  return s.StoreListingUrl() + id;
}

bool BridgeTool::GoToStore() {
  std::string url = StorePageUrl();
  // StorePageUrl has already logged the reason, so no second error line is written.
  if (url.empty()) return false;
  if (!AndroidBridge::IsWebAddress(url)) {
    Log::Error("store_listing_url is not an http or https address; the store page is not opened");
    return false;
  }
  return AndroidBridge::OpenUrl(url);
}

RR_REGISTER_COMPONENT(BridgeTool::MonoStub);

}  // namespace rr
