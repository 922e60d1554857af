#pragma once
#include <string>

#include "platform/core/event.h"

namespace rr {
class ViewBase;
}

// The game's refresh events. Multicast slots take AddListener; single slots are replaced
// with Set (the last screen to set one owns it).
struct EventHub {
  static inline rr::Event<rr::ViewBase*> OnViewActive;       // multicast
  static inline rr::Event<int> FreshCash;                    // single: the top bar
  static inline rr::Event<int> FreshDiamond;                 // single: the top bar
  static inline rr::Event<int> FreshGold;                    // single
  static inline rr::Event<> FreshRoleLv;                     // single: the top bar
  static inline rr::Event<> FreshRoleHead;                   // single: the top bar
  static inline rr::Event<> FreshMenuUI;                     // multicast: the menu's red dots and VIP border
  static inline rr::Event<const std::string&, int> FreshGuide;  // single: the tutorial guide
  static inline rr::Event<> FreshRandInfo;                   // single: the dress-up screen
  static inline rr::Event<> FreshEveryTask;                  // single: the task screen

  // Drops every listener (a new game boot in the same process, as tests do).
  static void Reset();
};
