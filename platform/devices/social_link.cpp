/*
 * Imitates an asynchronous SDK by answering through the engine's scheduler and main-thread queue.
 * Without an engine neither call answers.
 */
#include "platform/devices/social_link.h"

#include "platform/core/settings.h"

namespace rr {

void SocialLink::Initialize(std::function<void()> done) {
  Engine* e = Engine::Current();
  if (!e) return;
  // Lets the delayed callback detect that the service is gone before it touches this.
  std::weak_ptr<int> alive = alive_;
  e->GetScheduler().Delay(
      {}, kInitSeconds,
      [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        initialised_ = true;
        if (done) done();
      },
      true);
}

void SocialLink::FetchDeferredAppLink(std::function<void(const std::string&)> done) {
  Engine* e = Engine::Current();
  if (!e) return;
  // Read when asked, not when the answer is delivered.
  std::string target = Settings::Current().GetString("social_deferred_link");
  std::weak_ptr<int> alive = alive_;
  e->MainThread().Post([alive, target, done = std::move(done)] {
    if (!alive.expired() && done) done(target);
  });
}

}  // namespace rr
