/*
 * Empties the current run's events one by one, so an event added to EventHub needs its own line
 * here.
 */
#include "shell/base/event_hub.h"

void EventHub::Reset() {
  OnViewActive.RemoveAllListeners();
  FreshCash.RemoveAllListeners();
  FreshDiamond.RemoveAllListeners();
  FreshGold.RemoveAllListeners();
  FreshRoleLv.RemoveAllListeners();
  FreshRoleHead.RemoveAllListeners();
  FreshMenuUI.RemoveAllListeners();
  FreshGuide.RemoveAllListeners();
  FreshRandInfo.RemoveAllListeners();
  FreshEveryTask.RemoveAllListeners();
}
