#pragma once
#include <functional>

namespace rr {

class Button;

class ButtonExtension {
 public:
  // Adds a click listener to `target`, owned by it; with autosound the click sound plays first.
  static void AddListener(Button* target, std::function<void()> call, bool autosound = true);
};

}  // namespace rr
