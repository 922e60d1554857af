#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace rr {

// The stand-in for the phone's social SDK: it initialises asynchronously and reports the
// deferred app link the install came with, which on a desktop is the social_deferred_link
// setting (none by default).
class SocialLink : public EngineService {
 public:
  static constexpr double kInitSeconds = 0.2;
  ~SocialLink() override { alive_.reset(); }
  void Initialize(std::function<void()> done);
  bool IsInitialized() const { return initialised_; }
  // Answers in a later frame with the link's target ("" when there is none).
  void FetchDeferredAppLink(std::function<void(const std::string& target)> done);

 private:
  bool initialised_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rr
