#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/node.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace rr {

class Engine;

// The steps of one frame, in order.
enum class FramePhase {
  PollEvents,   // the backend turns OS events into pointer and key events
  Completions,  // work posted by background threads
  Input,        // pointer routing and dispatch
  Behaviours,   // first-frame and per-frame calls, then per-frame routines
  Timers,       // delayed calls and repeating invokes
  Tweens,
  EndOfFrame,  // end-of-frame calls; screen capture waits for this point
  Render,
};

// A subsystem the engine steps (input router, tweens, audio, renderer, ...). Created on first
// use through Engine::Get<T>(), kept until the engine goes.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnPhase(FramePhase phase, Engine& engine) {}
  // Headless runs wait here before each frame for work started on other threads, so a
  // replay sees the same frames on any machine (results still arrive a frame later).
  virtual void FinishBackgroundWork() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (the last one constructed and still alive).
  static Engine* Current();
  // Unique among the engines of this process, so a cache keyed by it never mistakes a new
  // engine made where an old one was for the old one.
  uint64_t Serial() const { return serial_; }

  Node* SceneRoot() { return root_.get(); }
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  WallClock& Clock() { return clock_; }

  // One frame of dt seconds of real time (the caller clamps or fixes it).
  void Step(double unscaledDt);
  // Waits for every service's background work (headless runs call it before each frame).
  void SettleBackgroundWork() {
    for (auto& s : serviceOrder_)
      if (s) s->FinishBackgroundWork();
  }
  // Virtual real-time clock for headless runs: realtimeSinceStartup follows the frames.
  void SetRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }
  // Quit requests (window close, replay "quit").
  void RequestQuit(int code = 0) {
    quit_ = true;
    exitCode_ = code;
  }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }

  // True while the engine takes its services down: Get() makes no new ones then, and Find()
  // no longer finds those already gone.
  bool ClosingServices() const { return closingServices_; }

  template <class S>
  S& Get() {
    auto key = std::type_index(typeid(S));
    auto it = services_.find(key);
    if (it != services_.end()) return *static_cast<S*>(it->second);
    auto owned = std::make_unique<S>();
    S* raw = owned.get();
    services_[key] = raw;
    serviceOrder_.push_back(std::move(owned));
    return *raw;
  }
  template <class S>
  S* Find() {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }
  // Installs a service made elsewhere (a backend chosen at start).
  template <class S>
  S& Install(std::unique_ptr<S> s) {
    S* raw = s.get();
    services_[std::type_index(typeid(S))] = raw;
    serviceOrder_.push_back(std::move(s));
    return *raw;
  }

  // Called by nodes.
  void RegisterBehaviour(Component* c);
  void QueueDestroy(Node* n);
  size_t BehaviourCount() const { return behaviours_.size(); }

 private:
  void RunBehaviours();
  void RunPhase(FramePhase p);
  void FlushDestroyed();

  static Engine*& CurrentSlot();
  uint64_t serial_ = 0;
  Engine* previous_ = nullptr;
  std::unique_ptr<Node> root_;
  Time time_;
  Scheduler scheduler_;
  MainThreadQueue mainThread_;
  WallClock clock_;
  std::function<double()> realtime_;
  std::unordered_map<std::type_index, EngineService*> services_;
  std::vector<std::unique_ptr<EngineService>> serviceOrder_;
  std::vector<ObjectID> behaviours_;
  std::vector<ObjectID> destroyQueue_;
  bool quit_ = false;
  int exitCode_ = 0;
  bool closingServices_ = false;
};

}  // namespace rr
