// The tween list: the engine service that steps every tween once per frame.
#include "platform/core/tween_timeline.h"

#include <algorithm>

namespace rr {

namespace {
// The service lookup hashes a type name; tweens are made often enough to remember it.
struct CurrentTweens {
  Engine* engine = nullptr;
  Tweens* tweens = nullptr;
};
CurrentTweens& Remembered() {
  static CurrentTweens current;
  return current;
}
}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() {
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
  if (sweep_ && stepping_ == 0) Sweep();
  ++stepping_;
  // Tweens made during the step are appended and wait for the next one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed) {
      sweep_ = true;
      continue;
    }
    if (t->paused) continue;
    double dt = t->unscaled ? unscaledDt : scaledDt;
    if (dt <= 0) continue;
    t->Advance(dt);
    if (t->killed) sweep_ = true;
  }
  --stepping_;
  if (sweep_ && stepping_ == 0) Sweep();
}

void Tweens::Sweep() {
  sweep_ = false;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || t->killed; });
}

TweenRef Tweens::Add(std::unique_ptr<Tween> tween) {
  TweenRef ref(tween->GetID());
  tweens_.push_back(std::move(tween));
  return ref;
}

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

size_t Tweens::ActiveCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed; }));
}

}  // namespace rr
