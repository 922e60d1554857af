/*
 * Creates the backend of the requested kind and renders the scene into memory, either in the
 * Render phase or when a capture is asked for. Offscreen drawing and captures share one target,
 * while other backends get a separate one from the base class unless they override CaptureFrame().
 */
#include "platform/backends/backend.h"

#include "platform/backends/offscreen.h"
#include "platform/backends/window_backend.h"
#include "platform/core/draw_order.h"
#include "platform/core/log.h"

namespace rr {

// Defined here because OffscreenTarget is incomplete in the header, and unique_ptr needs the full
// type to delete it.
Backend::~Backend() = default;

bool Backend::CaptureFrame(Engine& engine, CapturedImage& out) {
  // Made at the first capture and kept, even when it is not Ok(); later captures then fail too.
  if (!captureTarget_) captureTarget_ = std::make_unique<OffscreenTarget>(int(kReferenceWidth), int(kReferenceHeight));
  if (!captureTarget_->Ok()) return false;
  captureTarget_->Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
  return captureTarget_->ReadRgb(out);
}

namespace {

class NullBackend : public Backend {
 public:
  BackendKind Kind() const override { return BackendKind::Null; }
};

class OffscreenBackend : public Backend {
 public:
  OffscreenBackend() : target_(int(kReferenceWidth), int(kReferenceHeight)) {}
  bool Ok() const { return target_.Ok(); }
  BackendKind Kind() const override { return BackendKind::Offscreen; }
  void OnPhase(FramePhase phase, Engine& engine) override {
    if (phase == FramePhase::Render) target_.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
  }
  bool CaptureFrame(Engine& engine, CapturedImage& out) override {
    // Drawn anew, since the scene may have changed after the last Render phase.
    target_.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
    return target_.ReadRgb(out);
  }

 private:
  OffscreenTarget target_;
};

}  // namespace

std::unique_ptr<Backend> CreateBackend(BackendKind kind, const BackendOptions& options) {
  switch (kind) {
    case BackendKind::Null:
      return std::make_unique<NullBackend>();
    case BackendKind::Offscreen: {
      auto b = std::make_unique<OffscreenBackend>();
      if (!b->Ok()) return nullptr;
      return b;
    }
    case BackendKind::Window:
      return CreateWindowBackend(options);
  }
  return nullptr;
}

}  // namespace rr
