#include "data/game_run.h"

namespace rr {

GameRun::GameRun() {
  static uint64_t made = 0;
  serial_ = ++made;
}

GameRun::~GameRun() {
  // Parts made later may lean on parts made earlier.
  while (!parts_.empty()) {
    std::unique_ptr<AnyPart> last = std::move(parts_.back());
    parts_.pop_back();
    index_.erase(last->key);
    last.reset();
  }
  index_.clear();
}

GameRun* GameRun::Current() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (e->ClosingServices()) return e->Find<GameRun>();
  // Asked for on nearly every game call: the last engine's run is kept, keyed by its serial.
  static uint64_t cachedEngine = 0;
  static GameRun* cached = nullptr;
  if (e->Serial() != cachedEngine) {
    cached = &e->Get<GameRun>();
    cachedEngine = e->Serial();
  }
  return cached;
}

}  // namespace rr
