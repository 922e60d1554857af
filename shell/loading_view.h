#pragma once
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/view_base.h"

namespace rr {

// The loading screen: requests every table at once, fills its bar over two seconds, runs the
// once-per-start resets and hands over to the menu when both are done.
class LoadingView : public ViewBase {
  RR_COMPONENT(LoadingView)
 public:
  Text* loadingdescript = nullptr;
  Image* m_Progressfill = nullptr;
  Animator* spineRole = nullptr;
  float m_LoadDelay = 2;
  int m_LoadConfCount = 20;
  int _loadCount = 0;

  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void RegisterButtons() override { ViewBase::RegisterButtons(); }
  void Close() override { ViewBase::Close(); }

  void LoadConfigs();
  void LoadItem(const std::string& typeName);
  void OnLoadPercent();
  void LoadComplete();
  void OnAnimationComplete(const std::string& animation);
  bool HandedOver() const { return handedOver_; }
  void Bind(Binder& b) override;

 private:
  bool handedOver_ = false;
};

}  // namespace rr
