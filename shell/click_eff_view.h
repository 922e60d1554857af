#pragma once
#include <vector>

#include "platform/core/scheduler.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

// The top layer outside the view stack: the full-screen touch blocker and the tap effects.
class ClickEffView : public ViewBase {
  RR_COMPONENT(ClickEffView)
 public:
  Node* zhezhao = nullptr;
  void Bind(Binder& b) override;
  void Open(ViewDataPtr data) override;
  // Shows or hides the layer that takes every touch (while the map animates).
  void ShowDisableClickZhezhao(bool isTrue);
};

// A small burst where the primary pointer goes down, back in its pool 0.3 s later.
class ScreenClickEffect : public Behaviour {
  RR_COMPONENT(ScreenClickEffect)
 public:
  PoolManager clickEffPool;
  Node* root = nullptr;
  ScreenClickEffect() = default;
  ScreenClickEffect(const ScreenClickEffect& o) : Behaviour(o) {}  // a copy binds its own parts

  // Its parts sit in the view's prefab; the view binds them with its own.
  void Bind(Binder& b);
  void Update() override;
  // Returns every effect at once (before screenshots).
  void ClearAllClickEffObj();
  // Where a press at a reference-screen point shows, in the effects' layer.
  Vec3 EffectPosition(Vec2 pointer) const;

 private:
  void Spawn(Vec2 pointer);
  std::vector<TaskId> returns_;
};

}  // namespace rr
