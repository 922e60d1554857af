#pragma once
#include <functional>
#include <vector>

#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

struct TrailEffectData : ViewData {
  PoolManager* trailpool = nullptr;
  Handle<Node> startTrans;
  Handle<Node> targtTrans;
  std::function<void()> complete;
};

// The sparkling trail that flies from an unlocked wardrobe entry to the model's slot.
class TrailEffect : public ViewBase {
  RR_COMPONENT(TrailEffect)
 public:
  std::vector<Node*> trailobjs;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  const std::shared_ptr<TrailEffectData>& Data() const { return _data; }

 private:
  std::shared_ptr<TrailEffectData> _data;
};

}  // namespace rr
