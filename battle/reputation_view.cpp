#include "battle/reputation_view.h"

#include "battle/repu_box.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "shell/show_text.h"
#include "state/storage.h"

namespace rr {

void ReputationView::Bind(Binder& b) { box = b.Get<repuBox>("BG/repuBox"); }

void ReputationView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  Storage::SetInt("RepuOpenCount", Storage::GetInt("RepuOpenCount") + 1);
  if (!box) return;
  box->currView = Handle<Node>(node());
  // A box that hid itself last time would open empty: every opening starts on the stars.
  box->node()->SetActive(true);
  box->ResetCurrView();
  ShowViewOpenByScaleAnim();
}

RR_REGISTER_COMPONENT(ReputationView);

}  // namespace rr
