#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

class ParticleEffect;

struct EffectFlyItemData : ViewData {
  int flyItemId = 0;  // an ItemID
};

// One flying reward icon: a coin or a diamond.
class EffectFlyItem : public ViewBase {
  RR_COMPONENT(EffectFlyItem)
 public:
  Node* goCash = nullptr;
  Node* goDiamond = nullptr;
  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
};

// The layer above every screen where reward icons fly from where a reward was won to its
// counter, with a burst of particles where they land.
class EffectView : public ViewBase {
  RR_COMPONENT(EffectView)
 public:
  // One old scene unit of the icons' scatter, in reference pixels (a view 10 units high).
  static constexpr float kScatterRadius = 0.3f * 192.f;

  PoolManager Item_pool;
  Node* mask = nullptr;
  ParticleEffect* parEndCash = nullptr;
  ParticleEffect* parEndDiamond = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  // Flies 10 to 19 icons of item `id` from `start` to `target` (any nodes on the screen), in
  // unscaled time; `callback` runs 0.2 s after the last one lands. `count` does not change
  // how many icons fly.
  void FlyAnim(int id, Node* start, Node* target, int count, std::function<void()> callback);
  // Where a node is drawn, in this layer's space.
  Vec2 LayerPosition(Node* n) const;

 private:
  // A burst in progress: its landing effect and whom it tells. Bursts live in a list that keeps
  // its room and each step carries only its place in it, so a warm burst needs no heap.
  struct Burst {
    Handle<ParticleEffect> landing;
    std::function<void()> callback;
    bool busy = false;
  };
  void Land(size_t burst);
  void EndBurst(size_t burst);
  std::vector<Burst> bursts_;
  std::shared_ptr<EffectFlyItemData> flyData_;  // handed to every icon taken (read as it opens)
};

}  // namespace rr
