#pragma once
#include <string>

#include "data/game_run.h"
#include "platform/core/event.h"

namespace rr {
class ViewBase;

// One of the hub's events; its listeners belong to the current run (see GameRun), so a new
// engine starts with none. Offers the operations of rr::Event.
template <int Slot, class... Args>
class HubEvent {
 public:
  using Fn = typename rr::Event<Args...>::Fn;
  int AddListener(Fn fn, ObjectID owner = {}) const { return Get().AddListener(std::move(fn), owner); }
  int AddListener(Fn fn, const Object* owner) const { return Get().AddListener(std::move(fn), owner); }
  void RemoveListener(int id) const { Get().RemoveListener(id); }
  void RemoveAllListeners() const { Get().RemoveAllListeners(); }
  void Set(Fn fn, ObjectID owner = {}) const { Get().Set(std::move(fn), owner); }
  size_t Count() const { return Get().Count(); }
  void Invoke(Args... args) const { Get().Invoke(args...); }
  rr::Event<Args...>& Get() const { return RunPart<Listeners>().event; }

 private:
  struct Listeners {
    rr::Event<Args...> event;
  };
};
}  // namespace rr

// The game's refresh events. Multicast slots take AddListener; single slots are replaced
// with Set (the last screen to set one owns it).
struct EventHub {
  static inline rr::HubEvent<0, rr::ViewBase*> OnViewActive;          // multicast
  static inline rr::HubEvent<1, int> FreshCash;                       // single: the top bar
  static inline rr::HubEvent<2, int> FreshDiamond;                    // single: the top bar
  static inline rr::HubEvent<3, int> FreshGold;                       // single
  static inline rr::HubEvent<4> FreshRoleLv;                          // single: the top bar
  static inline rr::HubEvent<5> FreshRoleHead;                        // single: the top bar
  static inline rr::HubEvent<6> FreshMenuUI;                          // multicast: the menu's red dots and VIP border
  static inline rr::HubEvent<7, const std::string&, int> FreshGuide;  // single: the tutorial guide
  static inline rr::HubEvent<8> FreshRandInfo;                        // single: the dress-up screen
  static inline rr::HubEvent<9> FreshEveryTask;                       // single: the task screen

  // Drops every listener of the current run.
  static void Reset();
};
