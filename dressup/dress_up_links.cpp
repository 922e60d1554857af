#include "dressup/dress_up_links.h"

#include "platform/core/log.h"
#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr::DressUpLinks {

void ShowReward(std::function<void(bool)> done, const std::string& des) {
  Log::Error("SDKView界面没有注册: 看不了广告 " + des);
  (void)done;
}

void ShowInterstitial(int adDes) { Log::Info("插屏广告请求 AdDes=" + std::to_string(adDes)); }

void SetTopStatu(int mode, std::function<void()> back) { (void)mode, (void)back; }
void OnFreshMenuUI(ViewBase* view) { (void)view; }

void ShowFlyItem(int id, int count, Node* start, std::function<void()> done) {
  (void)id, (void)count, (void)start;
  if (done) done();
}

void PushThemeInfo(std::function<void()> onClose) {
  if (Global::VM) Global::VM->PushView("ThemeInfoView");
  (void)onClose;
}

void OpenFight(const std::string& bgSprite, RoleBodyDataPtr outfit) {
  (void)bgSprite, (void)outfit;
  if (Global::VM) Global::VM->OpenView("FightView");
}

void OpenMap() {
  if (Global::VM) Global::VM->OpenView("MapView");
}

void OpenVipStore() {
  if (Global::VM) Global::VM->OpenView("VipStoreView");
}

}  // namespace rr::DressUpLinks
