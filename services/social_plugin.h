#pragma once
#include <memory>
#include <string>

namespace rr {

// The game's layer over the social SDK: starts it and keeps the deferred app link's target.
class SocialPlugin {
 public:
  static SocialPlugin& getInstance();
  static void Reset();

  bool IsInitialized = false;
  std::string TargetUrl;
  void OnInit();

 private:
  SocialPlugin() = default;
};

}  // namespace rr
