/*
 * Runs one scene frame by frame: Step advances the clocks, then gives services, behaviours,
 * routines and timers their turns in a fixed order, and frees queued nodes before the EndOfFrame
 * and Render phases. Behaviours and nodes to destroy are kept as object ids and looked up in
 * ObjectDB at each use, because code called during a frame may delete them. Engines nest: a new
 * one becomes current and its destructor puts the previous one back.
 */
#include "platform/core/engine.h"

#include <algorithm>

namespace rr {

Engine*& Engine::CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}

Engine* Engine::Current() { return CurrentSlot(); }

Engine::Engine() {
  static uint64_t made = 0;
  serial_ = ++made;
  previous_ = CurrentSlot();
  CurrentSlot() = this;
  root_ = std::make_unique<Node>("Scene");
  root_->MarkSceneRoot();
}

Engine::~Engine() {
  // The scene goes first, while services (and their handles) are still there.
  root_.reset();
  closingServices_ = true;
  while (!serviceOrder_.empty()) {
    std::unique_ptr<EngineService> last = std::move(serviceOrder_.back());
    serviceOrder_.pop_back();
    // Newest service first, and out of the map before it is destroyed, so Find() called from its
    // destructor no longer returns it.
    std::erase_if(services_, [&](const auto& entry) { return entry.second == last.get(); });
    last.reset();
  }
  services_.clear();
  CurrentSlot() = previous_;
}

void Engine::RegisterBehaviour(Component* c) { behaviours_.push_back(c->GetID()); }

void Engine::QueueDestroy(Node* n) { destroyQueue_.push_back(n->GetID()); }

void Engine::RunPhase(FramePhase p) {
  // Services added during a phase join from the next one.
  size_t n = serviceOrder_.size();
  for (size_t i = 0; i < n; ++i)
    if (serviceOrder_[i]) serviceOrder_[i]->OnPhase(p, *this);
}

void Engine::RunBehaviours() {
  // New behaviours (created during these calls) get their first call next frame.
  size_t n = behaviours_.size();
  bool anyGone = false;
  for (size_t i = 0; i < n; ++i) {
    auto* c = static_cast<Component*>(ObjectDB::Get(behaviours_[i]));
    if (!c) {
      anyGone = true;
      continue;
    }
    if (!c->IsActiveAndEnabled()) continue;
    ObjectID id = behaviours_[i];
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start() may destroy the component or switch it off, so the id is looked up again before c
      // is touched.
      if (!ObjectDB::Get(id) || !c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
  for (size_t i = 0; i < behaviours_.size() && i < n; ++i) {
    auto* c = static_cast<Component*>(ObjectDB::Get(behaviours_[i]));
    // started_ keeps out a component enabled during the first pass, whose Start() has not run yet.
    if (c && c->IsActiveAndEnabled() && c->started_) c->LateUpdate();
  }
  if (anyGone) std::erase_if(behaviours_, [](ObjectID id) { return ObjectDB::Get(id) == nullptr; });
}

void Engine::FlushDestroyed() {
  // Destroying a node can queue others, so batches are taken until none is left.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectID> q;
    q.swap(destroyQueue_);
    for (ObjectID id : q)
      if (auto* n = static_cast<Node*>(ObjectDB::Get(id))) Node::DestroyImmediate(n);
  }
}

void Engine::Step(double unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  time_.unscaledDeltaTime = static_cast<float>(unscaledDt);
  // With timeScale 0.5, a step of 0.02 adds 0.01 to time and 0.02 to unscaledTime.
  time_.deltaTime = static_cast<float>(unscaledDt * time_.timeScale);
  time_.unscaledTime += unscaledDt;
  time_.time += unscaledDt * time_.timeScale;
  time_.realtimeSinceStartup = realtime_ ? realtime_() : time_.unscaledTime;
  time_.frameCount += 1;
  clock_.Advance(unscaledDt);

  RunPhase(FramePhase::PollEvents);
  mainThread_.RunPending();
  RunPhase(FramePhase::Completions);
  RunPhase(FramePhase::Input);
  RunBehaviours();
  scheduler_.RunRoutines();
  RunPhase(FramePhase::Behaviours);
  scheduler_.RunTimers(time_);
  RunPhase(FramePhase::Timers);
  RunPhase(FramePhase::Tweens);
  scheduler_.RunEndOfFrame();
  FlushDestroyed();
  RunPhase(FramePhase::EndOfFrame);
  RunPhase(FramePhase::Render);
}

}  // namespace rr
