#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace rr {

// Raw input for this frame, as the backend (or a test, or a replay) gives it. Positions are
// reference-screen pixels (1080 x 1920, origin top-left, y down); the backend converts.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  Vec2 position;
  int pointerId = 0;
};

struct KeyEvent {
  enum class Key { Backspace, Enter, Escape, Other };
  Key key = Key::Other;
};

class InputQueue : public EngineService {
 public:
  void PushPointer(PointerEvent e) { pointers_.push_back(e); }
  void PushText(std::string utf8) { text_.push_back(std::move(utf8)); }
  void PushKey(KeyEvent k) { keys_.push_back(k); }
  std::vector<PointerEvent> TakePointers() { return std::exchange(pointers_, {}); }
  std::vector<std::string> TakeText() { return std::exchange(text_, {}); }
  std::vector<KeyEvent> TakeKeys() { return std::exchange(keys_, {}); }
  // Where the primary pointer is and whether it went down this frame (tap effects read it).
  Vec2 lastPointer;
  bool pressedThisFrame = false;

 private:
  std::vector<PointerEvent> pointers_;
  std::vector<std::string> text_;
  std::vector<KeyEvent> keys_;
};

}  // namespace rr
