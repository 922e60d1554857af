/*
 * Loads the data tables and animates the progress bar side by side, then opens the menu. Open
 * starts both; each arriving table and the end of the bar's tween call LoadComplete, which goes on
 * once both conditions hold. The bar shows elapsed time, not tables loaded. After the resets, a
 * short delay passes before the view closes and the next ones open.
 */
#include "shell/loading_view.h"

#include <cmath>

#include "data/game_data_tool.h"
#include "data/table_loader.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/tween.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

void LoadingView::Bind(Binder& b) {
  loadingdescript = b.Get<Text>("loadingdescript");
  m_Progressfill = b.Get<Image>("progress/fill");
  spineRole = b.Get<Animator>("spineRole");
}

void LoadingView::Init(ViewDataPtr data) {
  if (spineRole) spineRole->onStateComplete.AddListener([this](const std::string& s) { OnAnimationComplete(s); }, this);
  ViewBase::Init(data);
}

void LoadingView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  LoadConfigs();
  if (m_Progressfill) {
    m_Progressfill->SetFillAmount(0);
    DOFillAmount(m_Progressfill, 1, m_LoadDelay)
        .SetEase(Ease::Linear)
        .OnUpdate([this] {
          // Rounds up to whole percent; the small offset stops rounding noise from adding one, so
          // 25.00001 shows 25 and 25.3 shows 26.
          if (loadingdescript && m_Progressfill)
            loadingdescript->text =
                "Loading..." + std::to_string(int(std::ceil(m_Progressfill->fillAmount * 100 - 1e-4))) + "%";
        })
        .OnComplete([this] { LoadComplete(); });
  }
  if (spineRole) spineRole->Play("chuchang", false);
}

void LoadingView::LoadConfigs() {
  for (std::string_view name : TableTypeNames()) LoadItem(std::string(name));
}

void LoadingView::LoadItem(const std::string& typeName) {
  Engine* e = Engine::Current();
  if (!e) return;
  e->Get<Resources>().LoadJsonAsync(
      "Data/" + typeName,
      [this, typeName](JsonPtr json) {
        LoadTable(typeName, json.get());
        OnLoadPercent();
      },
      GetID());
}

void LoadingView::OnLoadPercent() {
  _loadCount += 1;
  LoadComplete();
}

void LoadingView::LoadComplete() {
  // m_LoadConfCount must not exceed the number of TableTypeNames, or the hand-over never comes.
  // handedOver_ lets it happen once, though LoadComplete is called after every table.
  if (handedOver_ || !m_Progressfill || m_Progressfill->fillAmount < 1 || _loadCount < m_LoadConfCount) return;
  handedOver_ = true;
  Storage::ResetStorgeData();
  GameDataTool::Instance().OnFinishLoadAllConfigCallback();
  // What the hand-over opens (the menu opens on the map) draws its first frame in the frame of
  // the hand-over: its pictures are decoded in the background meanwhile, so that frame does
  // not decode them itself and keeps to its time.
  if (ViewManager* vm = ViewManager::Instance())
    for (const char* view : {"ClickEffView", "MenuView", "EffectView", "MapView"}) vm->PrefetchFirstFrame(view);
  Engine::Current()->GetScheduler().Delay(
      GetID(), 0.2,
      [this] {
        Close();
        // Cleared before the views open, so that steps registered from then on are kept.
        Global::GuideList.clear();
        if (ViewManager* vm = ViewManager::Instance()) {
          vm->OpenView(std::string("ClickEffView"));
          vm->OpenView(std::string("MenuView"));
          vm->OpenView(std::string("EffectView"));
        }
      },
      true);
}

void LoadingView::OnAnimationComplete(const std::string& animation) {
  // Checking the name keeps the end of "daiji" from restarting it.
  if (animation == "chuchang" && spineRole) spineRole->Play("daiji", true);
}

RR_REGISTER_COMPONENT(LoadingView);

}  // namespace rr
