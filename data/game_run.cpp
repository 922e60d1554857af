#include "data/game_run.h"

namespace rr {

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
  return &e->Get<GameRun>();
}

}  // namespace rr
