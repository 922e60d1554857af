/*
 * Fills the reward pop-up from the data it is opened with and reports the OK press through that
 * data's callback. Open keeps the data, looks up the item's row, and only with a row found sets
 * the icon and the count and plays the sound. OnClickedOK closes the view first and runs the
 * callback after that.
 */
#include "shell/reward_item_view.h"

#include "data/item_id.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/global.h"

namespace rr {

void RewardItemView::Bind(Binder& b) {
  imgIcon = b.Get<Image>("BG/panel/imgIcon");
  txtCount = b.Get<Text>("BG/panel/txtCount");
  btnOK = b.Get<Button>("BG/panel/btnOK");
}

void RewardItemView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnOK, [this] { OnClickedOK(); }, true);
}

void RewardItemView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<RewardItemViewData>(data)) _data = d;
  if (!_data) {
    Log::Error("RewardItemView传入数据为空.");
    return;
  }
  const ItemConfig* items = Global::GetData<ItemConfig>();
  const ItemData* row = items ? items->GetItem(_data->ID) : nullptr;
  if (!row) {
    Log::Error("获取ItemData物品配置数据为空");
    return;
  }
  _itemData = row;
  if (imgIcon) {
    // An item other than these two, or one whose sprite the list lacks, keeps the picture already
    // set.
    if (_data->ID == int(ItemID::Diamond) && SprList.size() > 1)
      imgIcon->sprite = SprList[1];
    else if (_data->ID == int(ItemID::Cash) && !SprList.empty())
      imgIcon->sprite = SprList[0];
    imgIcon->SetNativeSize();
  }
  if (txtCount) txtCount->text = "+" + std::to_string(_data->Count);
  if (Global::A) Global::A->PlaySound(Audio::转盘宝箱跳出音效);
}

void RewardItemView::OnClickedOK() {
  // This copy keeps the data and its callback alive through Close, whatever happens to the view
  // there.
  std::shared_ptr<RewardItemViewData> d = _data;
  Close();
  if (d && d->OkCallBack) d->OkCallBack();
}

RR_REGISTER_COMPONENT(RewardItemView);

}  // namespace rr
