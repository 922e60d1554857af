// The tween list: the engine service that steps every tween once per frame.
#include "platform/core/tween_timeline.h"

#include <algorithm>
#include <memory>
#include <new>

namespace rr {

namespace {
// The service lookup hashes a type name; tweens are made often enough to remember it.
struct CurrentTweens {
  Engine* engine = nullptr;
  Tweens* tweens = nullptr;
};
// One pair shared by the whole program. The engine is kept beside the list so that Current can
// tell when the remembered list belongs to another engine.
CurrentTweens& Remembered() {
  static CurrentTweens current;
  return current;
}
}  // namespace

namespace tween_detail {
// Retire has already destroyed the tweens that lived in these blocks, so only raw memory is left
// to free and no destructor may run.
Spares::~Spares() {
  for (auto* list : {&tweens, &sequences})
    for (SpareTween& s : *list) ::operator delete(s.memory);
}
}  // namespace tween_detail

using tween_detail::SpareTween;

Tweens::Tweens() : spares_(std::make_unique<tween_detail::Spares>()) {}
Tweens::~Tweens() {
  // Without this, Current could return a dead list if a new engine were created at the same
  // address.
  if (Remembered().tweens == this) Remembered() = {};
}

Tweens* Tweens::Current() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  CurrentTweens& r = Remembered();
  if (r.engine != e || !r.tweens) r = {e, &e->Get<Tweens>()};
  return r.tweens;
}

void Tweens::OnPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Tweens) return;
  const Time& t = engine.GetTime();
  Step(t.deltaTime, t.unscaledDeltaTime);
}

// Killed tweens are freed only here, never while tween code may be on the stack.
void Tweens::Step(double scaledDt, double unscaledDt) {
  // Kills and takes between frames leave work behind. When Step is called from inside tween code,
  // stepping_ is above 0 and the sweep waits, because a tween further up the stack could be freed.
  if (sweep_ && stepping_ == 0) Sweep();
  ++stepping_;
  // Tweens made during the step are appended and wait for the next one.
  size_t n = tweens_.size();
  // Goes by index because a callback may append a tween and make the vector move its storage. The
  // tweens themselves do not move.
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed) {
      sweep_ = true;
      continue;
    }
    if (t->paused) continue;
    double dt = t->unscaled ? unscaledDt : scaledDt;
    // At a time scale of 0 scaled tweens stand still, while those set to unscaled time go on.
    if (dt <= 0) continue;
    t->Advance(dt);
    if (t->killed) sweep_ = true;
  }
  --stepping_;
  if (sweep_ && stepping_ == 0) Sweep();
}

// Closes the gaps and keeps the order: a list of A, an empty slot, a killed B and C becomes A, C.
// Tweens are stepped in list order, so the order must not change.
void Tweens::Sweep() {
  sweep_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::unique_ptr<Tween>& t = tweens_[i];
    if (!t) continue;
    if (t->killed) {
      Retire(std::move(t));
      continue;
    }
    if (kept != i) tweens_[kept] = std::move(t);
    ++kept;
  }
  tweens_.resize(kept);
}

// Takes a dead tween apart for reuse. Nested tweens go first, each to the pool of its own kind,
// before the items that own them are cleared.
void Tweens::Retire(std::unique_ptr<Tween> tween) {
  if (!tween) return;
  for (tween_detail::Tweener& it : tween->items)
    if (it.nested) Retire(std::move(it.nested));
  // The callbacks are emptied now, so whatever they captured is let go here and not when the block
  // is used again.
  if (tween->callbacks && spares_->callbacks.size() < tween_detail::Spares::kMaxEach) {
    *tween->callbacks = {};
    spares_->callbacks.push_back(std::move(tween->callbacks));
  }
  std::vector<SpareTween>& spares = tween->isSequence ? spares_->sequences : spares_->tweens;
  // With a full pool the tween is simply deleted when the pointer goes out of scope.
  if (spares.size() >= tween_detail::Spares::kMaxEach) return;
  SpareTween spare;
  // The vector is moved out and then cleared, which destroys the tweeners but keeps the capacity
  // for the next tween.
  spare.items = std::move(tween->items);
  spare.items.clear();
  // The pointer must give up the tween first, or it would be destroyed a second time on return.
  Tween* t = tween.release();
  std::destroy_at(t);
  spare.memory = t;
  spares.push_back(std::move(spare));
}

std::unique_ptr<tween_detail::Callbacks> Tweens::MakeCallbacks() {
  if (spares_->callbacks.empty()) return std::make_unique<tween_detail::Callbacks>();
  std::unique_ptr<tween_detail::Callbacks> c = std::move(spares_->callbacks.back());
  spares_->callbacks.pop_back();
  return c;
}

std::unique_ptr<Tween> Tweens::Make(bool sequence) {
  std::vector<SpareTween>& spares = sequence ? spares_->sequences : spares_->tweens;
  if (spares.empty()) return std::make_unique<Tween>(sequence);
  // Sequences differ in length: the roomiest list goes first.
  size_t pick = spares.size() - 1;
  if (sequence)
    for (size_t i = 0; i < spares.size(); ++i)
      if (spares[i].items.capacity() > spares[pick].items.capacity()) pick = i;
  SpareTween spare = std::move(spares[pick]);
  // The last spare fills the hole, so nothing else shifts. With capacities 4, 16 and 8 the 16 is
  // picked, and 4 and 8 remain.
  if (pick != spares.size() - 1) spares[pick] = std::move(spares.back());
  spares.pop_back();
  auto* t = new (spare.memory) Tween(sequence);
  t->items = std::move(spare.items);
  return std::unique_ptr<Tween>(t);
}

TweenRef Tweens::Add(std::unique_ptr<Tween> tween) {
  // The ID has to be read before the tween is moved into the list.
  TweenRef ref(tween->GetID());
  tweens_.push_back(std::move(tween));
  return ref;
}

// Hands the tween over to the caller, and searches from the back, where new tweens are. The slot
// is emptied and not erased, so the indexes of a running loop stay valid. Returns null for a tween
// not in the list, such as one already nested.
std::unique_ptr<Tween> Tweens::Take(Tween* tween) {
  for (size_t i = tweens_.size(); i-- > 0;) {
    if (tweens_[i].get() == tween) {
      sweep_ = true;
      return std::move(tweens_[i]);  // the empty slot goes at the next sweep
    }
  }
  return nullptr;
}

int Tweens::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  ObjectID id = target->GetID();
  int count = 0;
  // Index loop: OnKill and OnComplete callbacks may make new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed || !t->HasTarget(id)) continue;
    ++count;
    if (complete)
      t->CompleteNow(false);
    else
      t->Kill();
    sweep_ = true;
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  size_t n = tweens_.size();  // tweens made by the callbacks of these stay
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed) continue;
    ++count;
    if (complete)
      t->CompleteNow(false);
    else
      t->Kill();
    sweep_ = true;
  }
  return count;
}

bool Tweens::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto& t : tweens_)
    if (t && !t->killed && t->HasTarget(target->GetID())) return true;
  return false;
}

// Counts paused tweens too. A sequence counts as one, since its nested tweens have left the list.
size_t Tweens::ActiveCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed; }));
}

}  // namespace rr
