#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/capture.h"
#include "platform/core/engine.h"

namespace rr {

class OffscreenTarget;

enum class BackendKind {
  Window,     // a desktop window: draws every frame, turns mouse, touch and keys into input
  Offscreen,  // software rendering into memory at 1080 x 1920; needs no display
  Null,       // draws nothing (fast tests); captures still render on demand
};

struct BackendOptions {
  int windowWidth = 540, windowHeight = 960;  // window size in screen points
  std::string title;                          // empty: the program's (AppIdentity)
  bool highDpi = true;
  bool vsync = true;
};

// The backend of a run, installed into the engine as a service:
//   engine.Install<Backend>(CreateBackend(BackendKind::Offscreen));
// It handles FramePhase::PollEvents (window input) and FramePhase::Render.
class Backend : public EngineService {
 public:
  ~Backend() override;
  virtual BackendKind Kind() const = 0;
  // Renders the scene as it is now at the reference size into `out`.
  virtual bool CaptureFrame(Engine& engine, CapturedImage& out);

 protected:
  std::unique_ptr<OffscreenTarget> captureTarget_;
};

// Null when the backend cannot start (no display, no video driver): the reason is one error
// line, and the caller falls back to a headless backend.
std::unique_ptr<Backend> CreateBackend(BackendKind kind, const BackendOptions& options = {});

}  // namespace rr
