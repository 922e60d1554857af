#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rr {

// Opens the game's policy and terms pages in the system browser. The addresses are the
// settings privacy_policy_url and terms_url; only http and https addresses are opened.
class BridgeTool {
 public:
  // An empty behaviour on the helper scene object "MonoStubTemp".
  class MonoStub : public Behaviour {
    RR_COMPONENT(MonoStub)
  };

  // Makes sure "MonoStubTemp" exists (found by name or made) each time it is fetched.
  static BridgeTool& getInstance();
  static void Reset();

  Handle<Node> MonoStubTemp;
  // True when the browser was started.
  bool GoToPolicy();
  bool GoToTerms();
  // The game's page in the store: the setting store_listing_url (the store's base address)
  // followed by the package identifier (package_id: letters, digits, "." and "_" only).
  bool GoToStore();
  static std::string StorePageUrl();

 private:
  BridgeTool() = default;
  bool Open(const char* settingKey);
};

}  // namespace rr
