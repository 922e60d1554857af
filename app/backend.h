#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rr {

class Engine;

// What the chosen backend gives the program: whether a window is open, and the capture of the
// last rendered frame (empty when nothing renders).
struct Backend {
  bool window = false;
  std::function<bool(const std::string& file, std::string* error)> screenshot;
};

// Installs the window backend (window, renderer, input) on the engine; nothing, with *why,
// when the window cannot open.
std::optional<Backend> OpenWindowBackend(Engine& engine, std::string* why);
// Installs what a run without a display renders with (an offscreen renderer, when built).
Backend OpenHeadlessBackend(Engine& engine);

}  // namespace rr
