/*
 * Shows two membership tiers with their benefit rows and lets the player activate the normal one
 * and claim daily rewards. Storage holds the lasting state, and Refresh turns it into the two
 * button states, the texts and the red dots. The click handlers act on those states, write to
 * Storage and call Refresh again, so the screen follows what was stored. While the normal tier
 * runs, a repeating task updates the time left and falls back to Refresh when it ends. Open and
 * Close must stay paired, since one hides the screens below and the other brings them back.
 */
#include "daily/vip_store_view.h"

#include <algorithm>
#include <string>

#include "data/daily_tables.h"
#include "data/item_id.h"
#include "data/shell_tables.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "services/sdk_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/game_hub.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/show_text.h"
#include "shell/utils.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
constexpr float kNormalTopY = -230, kNormalAloneY = -420;
Scheduler& Sched() { return Engine::Current()->GetScheduler(); }
// The position in the list is the language id, so the order must not change. An id outside it
// falls back to the English name; id 2 leads Open to the sprite "SuperVIP_英文".
const char* LangName(int id) {
  static const char* const kNames[] = {"简体中文", "繁体中文", "英文",   "日文",     "韩文",     "印地文",
                                       "俄文",     "葡萄牙文", "德文",   "法文",     "西班牙文", "印尼文",
                                       "马来文",   "泰文",     "越南文", "泰米尔文", "菲律宾文"};
  return id >= 0 && id < int(std::size(kNames)) ? kNames[id] : "英文";
}
// Whether a tier's daily reward flag still belongs to today.
bool ClaimedToday(VipType tier) {
  if (Storage::GetIsFirstLoginDate(tier)) return false;
  // A date that cannot be parsed counts as not claimed today, which makes Refresh drop the claim
  // flag.
  auto when = DateTime::Parse(Storage::GetVipLoginDate(tier));
  return when && !Utils::IsNewDayWithDay(*when);
}
}  // namespace

// The ids listed for these boxes are the ones Refresh puts in them, so a text added there belongs
// here too.
RR_TEXT_BOX("VipStoreView", "BG/normal/btnNormal/text", "10004", "10116");
RR_TEXT_BOX("VipStoreView", "BG/super/btnSuper/text", "10004", "10143");
RR_TEXT_BOX("VipStoreView", "BG/normal/txtDescribe", "10142");
// Text ids of a tier's benefit rows, in table order; empty while the table is not loaded.
static std::vector<std::string> BenefitTexts(VipType tier) {
  std::vector<std::string> ids;
  if (const VipStoreConfig* table = Global::GetData<VipStoreConfig>())
    for (const VipStoreData* row : table->GetDataListByType(tier)) ids.push_back(row->TxtContent);
  return ids;
}
RR_TEXT_BOX_FROM("VipStoreView", "BG/normal/rows/rowTemplate/txt", [] { return BenefitTexts(VipType::NormalVIP); });
RR_TEXT_BOX_FROM("VipStoreView", "BG/super/rows/rowTemplate/txt", [] { return BenefitTexts(VipType::SuperVIP); });

void VipStoreView::Bind(Binder& b) {
  normalPanel = b.Node("BG/normal");
  btnNormal = b.Node("BG/normal/btnNormal");
  b.Get<Button>("BG/normal/btnNormal");
  txtNormalBtn = b.Get<Text>("BG/normal/btnNormal/text");
  normalProgress = b.Node("BG/normal/progress");
  imgNormalFill = b.Get<Image>("BG/normal/progress/imgFill");
  txtNormalProgress = b.Get<Text>("BG/normal/progress/txtProgress");
  txtNormalTime = b.Get<Text>("BG/normal/txtTime");
  normalRedDot = b.Node("BG/normal/btnNormal/redDot");
  normalRows = b.Node("BG/normal/rows");
  txtDescribe = b.Get<Text>("BG/normal/txtDescribe");
  superPanel = b.Node("BG/super");
  btnSuper = b.Node("BG/super/btnSuper");
  imgSuperBtn = b.Get<Image>("BG/super/btnSuper");
  b.Get<Button>("BG/super/btnSuper");
  txtSuperBtn = b.Get<Text>("BG/super/btnSuper/text");
  superRedDot = b.Node("BG/super/btnSuper/redDot");
  superRows = b.Node("BG/super/rows");
  txtSuperDescribe = b.Node("BG/super/txtDescribe");
  imgSuperName = b.Get<Image>("BG/super/imgName");
  for (const char* rows : {"BG/normal/rows/rowTemplate", "BG/super/rows/rowTemplate"})
    for (const char* part : {"", "/bg", "/icon", "/txt"}) b.Node(std::string(rows) + part);
}

void VipStoreView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnNormal), [this] { OnClickNormal(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnSuper), [this] { OnClickSuper(); }, true);
  SetBackCallback([this] { Close(); });
}

void VipStoreView::SetClickable(Node* button, bool on) {
  if (Button* b = ComponentOf<Button>(button)) b->interactable = on;
}

void VipStoreView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  Show(txtSuperDescribe, false);
  // Opening again would otherwise stack a second set of rows on the first.
  for (Node* row : rows_) Node::Destroy(row);
  rows_.clear();
  // Both buttons stay off until Refresh has worked out their states and turns on those with
  // something to offer.
  SetClickable(btnNormal, false);
  SetClickable(btnSuper, false);
  if (imgSuperName) {
    std::string name = std::string("SuperVIP_") + LangName(Global::langID);
    // Without a sprite for this language the picture set before is kept.
    if (Engine::Current()->Get<Resources>().FindSprite(name, false)) imgSuperName->sprite = name;
  }
  BuildRows(VipType::NormalVIP, normalRows);
  BuildRows(VipType::SuperVIP, superRows);
  Refresh();
  HideScreensBelow();  // the backdrop is opaque
}

void VipStoreView::Close() {
  // Cancelled before the base class closes the screen, so that no further tick refreshes it or
  // starts a new countdown.
  if (countdown_) Sched().Cancel(countdown_);
  countdown_ = 0;
  ShowScreensBelow();
  ViewBase::Close();
}

void VipStoreView::BuildRows(VipType tier, Node* parent) {
  const VipStoreConfig* table = Global::GetData<VipStoreConfig>();
  const ItemConfig* items = Global::GetData<ItemConfig>();
  Node* rowTemplate = parent ? parent->FindChild("rowTemplate") : nullptr;
  if (!table || !rowTemplate) return;
  // The template itself stays hidden and just serves for copying, which is why each copy is
  // switched on below.
  rowTemplate->SetActive(false);
  int i = 0;
  for (const VipStoreData* row : table->GetDataListByType(tier)) {
    // Each row is a copy of the panel's template, under the same name, so its text box is the
    // template's box for the fit check.
    Node* n = parent->AddChild(rowTemplate->Clone());
    n->SetActive(true);
    // Rows go downwards 96 units apart, so the third one (i = 2) sits at -192. The second, fourth
    // and so on show a background, which gives stripes.
    n->SetAnchoredPosition({0, -float(i) * 96.0f});
    if (Node* bg = n->FindChild("bg")) bg->SetActive(i % 2 == 1);
    if (Node* icon = n->FindChild("icon"))
      if (Image* img = icon->GetComponent<Image>()) {
        const ItemData* item = items ? items->GetItem(row->RewardID) : nullptr;
        if (item && !item->_itemSprite.empty()) {
          img->sprite = item->_itemSprite;
          img->SetNativeSize();
          Vec2 s = icon->SizeDelta();
          // Shrinks the icon to fit an 80x80 square but does not enlarge it: 160x100 gives 80 /
          // 160 = 0.5, and 40x40 stays at 1.
          float fit = s.y > 0 ? std::min(1.0f, 80.0f / std::max(s.x, s.y)) : 1.0f;
          icon->SetLocalScale({fit, fit, 1});
        }
      }
    if (Node* txt = n->FindChild("txt"))
      if (Text* t = txt->GetComponent<Text>()) {
        if (row->Count > 1)
          ShowText(t, row->TxtContent, {row->Count});
        else
          ShowText(t, row->TxtContent);
      }
    rows_.push_back(n);
    ++i;
  }
}

// Safe to call repeatedly: it drops the old countdown, reads Storage afresh and rebuilds both
// panels.
void VipStoreView::Refresh() {
  // Without this a second call would leave two countdown tasks running, and the older one could no
  // longer be cancelled through countdown_.
  if (countdown_) Sched().Cancel(countdown_);
  countdown_ = 0;
  VipInfoData info = Storage::GetVipInfoData();
  // A claim flag outlives its day in Storage. It is cleared both there and in the local copy,
  // because the states below are worked out from the copy.
  if (info.hasGetNormalVipReward && !ClaimedToday(VipType::NormalVIP)) {
    Storage::SetVipRewardStute(VipType::NormalVIP, false);
    info.hasGetNormalVipReward = false;
  }
  if (info.hasGetSuperVipReward && !ClaimedToday(VipType::SuperVIP)) {
    Storage::SetVipRewardStute(VipType::SuperVIP, false);
    info.hasGetSuperVipReward = false;
  }

  const int need = Global::NormalVipNeedADs;
  // The state when no daily reward is due. With 20 videos needed, 19 watched keeps counting and 20
  // offers activation.
  VipStute counting = info.vipWatchADs >= need ? VipStute::UnClaimedVip : VipStute::AccumulateADs;
  auto end = DateTime::Parse(info.normalVipOverdueTimeStr);
  bool running = false;
  if (info.normalVipOverdueTimeStr.empty() || !end) {
    if (txtNormalTime) txtNormalTime->text = "0 Days 0 Hours";
    normalStute = counting;
  } else if (Utils::GetLeftSecond(*end, Utils::GetNowTime()) <= 0) {
    Storage::ClearNormalVipCount();
    if (txtNormalTime) txtNormalTime->text = "0 Days 0 Hours";
    normalStute = counting;
  } else {
    running = true;
    // While the tier runs, the daily reward comes before a new activation. Once it is claimed, the
    // button goes back to the video count, so the tier can be activated again before it ends.
    normalStute = !info.hasGetNormalVipReward ? VipStute::UnClaimedReward : counting;
  }

  bool offer = normalStute != VipStute::AccumulateADs;
  Show(normalProgress, !offer);
  SetClickable(btnNormal, offer);
  if (Image* face = btnNormal ? btnNormal->GetComponent<Image>() : nullptr)
    face->sprite = offer ? SprOffer : SprWaiting;
  Show(normalRedDot, offer);
  ShowText(txtNormalBtn, normalStute == VipStute::UnClaimedReward ? "10004" : "10116");
  if (!offer) {
    // This branch is reached with fewer videos than needed, so 12 of 20 fills the bar to 0.6.
    int shown = std::min(info.vipWatchADs, need);
    if (imgNormalFill) imgNormalFill->fillAmount = float(shown) / float(need);
    if (txtNormalProgress) txtNormalProgress->text = std::to_string(shown) + "/" + std::to_string(need);
  }
  ShowText(txtDescribe, "10142", {need, kActivationDays});

  Show(superPanel, info.isSuperVip);
  // Alone, the normal tier sits in the middle of the screen; with the super tier, on top of it.
  if (normalPanel) normalPanel->SetAnchoredPosition({0, info.isSuperVip ? kNormalTopY : kNormalAloneY});
  if (info.isSuperVip) {
    bool claimed = info.hasGetSuperVipReward;
    if (imgSuperBtn) imgSuperBtn->sprite = claimed ? SprSuperClaimed : SprSuperClaim;
    ShowText(txtSuperBtn, claimed ? "10143" : "10004");
    SetClickable(btnSuper, !claimed);
    // Set just for players with the super tier and otherwise left at its old value, so
    // OnClickSuper checks isSuperVip before it trusts this state.
    superStute = claimed ? VipStute::ClaimedReward : VipStute::UnClaimedReward;
    Show(superRedDot, !claimed);
  }
  // The running case above writes no time text; Countdown fills it in.
  if (running) countdown_ = Sched().Repeat(GetID(), 0, 1.0, [this] { Countdown(); });
  EventHub::FreshMenuUI.Invoke();
}

// Reads the end time from Storage on each tick, so a changed date shows at once. A missing or
// unreadable date counts as 0 seconds left and goes to Refresh, which stops this task and does not
// start another.
void VipStoreView::Countdown() {
  VipInfoData info = Storage::GetVipInfoData();
  auto end = DateTime::Parse(info.normalVipOverdueTimeStr);
  int64_t left = end ? Utils::GetLeftSecond(*end, Utils::GetNowTime()) : 0;
  if (left <= 0) {
    Refresh();
    return;
  }
  if (txtNormalTime) txtNormalTime->text = Utils::FormatTimep(left);
}

void VipStoreView::PayRows(VipType tier, RewardMode mode) {
  const VipStoreConfig* table = Global::GetData<VipStoreConfig>();
  if (!table) return;
  auto rows = table->GetDataListByTypeAndMode(tier, mode);
  for (size_t i = 0; i < rows.size(); ++i) {
    int id = rows[i]->RewardID, count = rows[i]->Count;
    // Rows for other items are passed over but still take up their place in the delay: cash,
    // another item and diamonds give bursts at 0 s and 6 s.
    if (id != int(ItemID::Cash) && id != int(ItemID::Diamond)) continue;
    // Staggered so each burst lands on its own; owned by the screen's node, which stays for the run.
    Sched().Delay(GetID(), double(i) * 3.0, [id, count] { MenuView::ShowFlyItem(id, count, nullptr); });
  }
}

void VipStoreView::OnClickNormal() {
  // Turned off before anything is paid, so a second press cannot claim twice. Refresh turns it on
  // again if the new state has something to offer.
  SetClickable(btnNormal, false);
  if (normalStute == VipStute::UnClaimedReward) {
    PayRows(VipType::NormalVIP, RewardMode::EveryDay);
    // Date and flag both have to be stored before Refresh: without the flag the reward would be
    // offered again, and a flag without today's date would be cleared.
    Storage::RecordVipLoginDate(VipType::NormalVIP);
    Storage::SetVipRewardStute(VipType::NormalVIP, true);
    Refresh();
    if (Global::SDK) Global::SDK->VIPDaily();
  } else if (normalStute == VipStute::UnClaimedVip) {
    // Activation pays the one-time and durative rows. The daily rows are left to the claim branch
    // above.
    Storage::AddNormalVipCount(kActivationDays);
    Refresh();
    PayRows(VipType::NormalVIP, RewardMode::Once);
    PayRows(VipType::NormalVIP, RewardMode::Durative);
    if (Global::SDK) Global::SDK->UnlockVIP();
  }
}

void VipStoreView::OnClickSuper() {
  if (!Storage::GetVipInfoData().isSuperVip) return;
  SetClickable(btnSuper, false);
  if (superStute != VipStute::UnClaimedReward) return;
  PayRows(VipType::SuperVIP, RewardMode::EveryDay);
  Storage::RecordVipLoginDate(VipType::SuperVIP);
  Storage::SetVipRewardStute(VipType::SuperVIP, true);
  Refresh();
  if (Global::SDK) Global::SDK->PremiumVIPDaily();
}

RR_REGISTER_COMPONENT(VipStoreView);

}  // namespace rr
