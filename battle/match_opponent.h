#pragma once
#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/scheduler.h"

namespace rr {

class Binder;
class CanvasGroup;
class Image;
class Node;
class Text;

// The rival matching show: the player's head and name against a rolling rival who is fixed
// after 20 rolls and stored; then the theme cells slide in.
class MatchOpponent : public Behaviour {
  RR_COMPONENT(MatchOpponent)
 public:
  int count = 0;
  Image* touxiang1 = nullptr;
  Text* name1 = nullptr;
  Image* touxiang2 = nullptr;
  Text* name2 = nullptr;
  Node* VS = nullptr;
  Node* topBox = nullptr;
  Node* themeScrollView = nullptr;
  CanvasGroup* themeGroup = nullptr;

  void Bind(Binder& b);
  void ResetPanel();
  void StartMatch();
  void ShowThemeBox();
  // The rival fixed by the last matching show, as stored (defaults for a missing or damaged
  // record).
  static int StoredRivalHead();
  static std::string StoredRivalName();

 private:
  void RollStep();
  void FixRival();
  TaskId roll_ = 0;
};

}  // namespace rr
