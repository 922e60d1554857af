#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/devices/android_bridge.h"

namespace rr {

class Node;

// The system's runtime-permission dialog, drawn over everything: the question and three
// buttons (Allow, Deny, Deny and don't ask again). Requests made while it is up wait their turn.
class PermissionDialog : public EngineService {
 public:
  using Answer = std::function<void(PermissionAnswer)>;
  ~PermissionDialog() override;
  void Ask(const std::string& permission, Answer answer);
  Node* Dialog() const { return dialog_.Get(); }
  bool IsShowing() const { return Dialog() != nullptr; }
  // What a tap on one of its buttons does.
  void Choose(PermissionAnswer a);
  // "RunwayRivals" -> "Runway Rivals": the name the question shows.
  static std::string AppLabel(const std::string& productName);

 private:
  void ShowNext();
  struct Request {
    std::string permission;
    Answer answer;
  };
  std::deque<Request> waiting_;
  Answer current_;
  Handle<Node> dialog_;
};

}  // namespace rr
