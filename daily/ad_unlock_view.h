#pragma once
#include <functional>
#include <memory>

#include "shell/view_base.h"

namespace rr {

class AnimTool;

struct ADUnlockViewData : ViewData {
  int ID = 0;                      // the ItemID of the currency that was short: Diamond or Cash
  std::function<void()> Callback;  // after a successful video
};

// Offered when the player cannot afford a wardrobe item: one rewarded video gets it, a few
// times a day (Storage::LeftUnlockTimesEveryDay).
class ADUnlockView : public ViewBase {
  RR_COMPONENT(ADUnlockView)
 public:
  Text* txtTitle = nullptr;
  Text* txtTip = nullptr;
  Button* btnVideo = nullptr;
  Button* btnCancel = nullptr;
  AnimTool* animTool = nullptr;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnFresh();
  void OnClickVideo();
  void OnClickCancel();

 private:
  void CloseAnimated(std::function<void()> then);
  std::shared_ptr<ADUnlockViewData> _data;
};

}  // namespace rr
