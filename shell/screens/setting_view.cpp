/*
 * Runs the profile pop-up on top of Storage, which holds the saved state. Bind finds the widgets,
 * Init clones one list item per local head icon, and Open refreshes what is shown from Storage.
 * Picking an avatar takes two steps: SelectAvatar only moves the mark and clickAvatarIndex, while
 * ConfirmAvatar saves the pick and tells listeners through EventHub. The name and the avatar share
 * one player record, so both changes read it again, alter their own field and save it whole.
 */
#include "shell/screens/setting_view.h"

#include <string>

#include "battle/repu_box.h"
#include "data/shell_tables.h"
#include "pictures/texture_tool.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "services/bridge_tool.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/player_name.h"
#include "shell/show_text.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
// Starts from scale zero so the growth replays on each opening; OutBack overshoots full size a
// little before settling at 1.
void PopIn(Node* panel) {
  if (!panel) return;
  panel->SetLocalScale({0, 0, 0});
  DOScale(panel, 1.0f, 0.4).SetEase(Ease::OutBack).SetTarget(panel);
}
// The image may be null, as when ShowMyAvatar finds no head node, so the callback tests its
// target. A missing or empty sprite name leaves the current picture in place.
void ShowHead(Image* img, int headId) {
  TextureTool::getInstance().LoadHeadIcon(img, headId, [](Image* target, std::optional<std::string> sprite) {
    if (target && sprite && !sprite->empty()) target->sprite = *sprite;
  });
}
}  // namespace

RR_TEXT_BOX("SettingView", "BG/AvatarListView/AvatarListTips", "10141");

void SettingView::Bind(Binder& b) {
  SettingBox = b.Node("BG/SettingBox");
  btnCloseSetting = b.Get<Button>("BG/SettingBox/btnCloseSetting");
  MyAvatar = b.Get<Button>("BG/SettingBox/MyAvatar");
  b.Get<Image>("BG/SettingBox/MyAvatar/head");
  inputField = b.Get<InputField>("BG/SettingBox/inputField");
  if (inputField) {
    // The field would cut at code points, splitting an accent from its letter: the view caps
    // the name itself, in characters as a player counts them.
    nameLimit_ = inputField->characterLimit;
    // Must follow the copy into nameLimit_, since it overwrites the limit that Rename later needs.
    inputField->characterLimit = 0;
  }
  starNum = b.Get<Text>("BG/SettingBox/stars/starNum");
  MyMatchCount = b.Get<Text>("BG/SettingBox/stats/matches/MyMatchCount");
  MyWinMatchCount = b.Get<Text>("BG/SettingBox/stats/wins/MyWinMatchCount");
  MyMatchHistoryHighScore = b.Get<Text>("BG/SettingBox/stats/best/MyMatchHistoryHighScore");
  btnMusic = b.Get<Button>("BG/SettingBox/btnMusic");
  btnSound = b.Get<Button>("BG/SettingBox/btnSound");
  // Builds four paths, such as BG/SettingBox/btnMusic/on. The results are not kept, because
  // FreshSwitch finds these children by name.
  for (const char* sw : {"BG/SettingBox/btnMusic/", "BG/SettingBox/btnSound/"})
    for (const char* part : {"on", "off"}) b.Node(std::string(sw) + part);
  btnPrivacyPolicy = b.Get<Button>("BG/SettingBox/btnPrivacyPolicy");
  btnTermsOfUse = b.Get<Button>("BG/SettingBox/btnTermsOfUse");
  AvatarListView = b.Node("BG/AvatarListView");
  closeAvatarList = b.Get<Button>("BG/AvatarListView/closeAvatarList");
  seleAvatar = b.Get<Button>("BG/AvatarListView/seleAvatar");
  avatarParent = b.Node("BG/AvatarListView/avatarParent");
  avatarTemplate = b.Node("BG/AvatarListView/avatarParent/avatarTemplate");
  for (const char* part : {"/sele", "/lock"})
    b.Node(std::string("BG/AvatarListView/avatarParent/avatarTemplate") + part);
  nextAvatarUnlockLevel = b.Get<Text>("BG/AvatarListView/nextAvatarUnlockLevel");
  AvatarListTips = b.Get<Text>("BG/AvatarListView/AvatarListTips");
  RepuView = b.Node("BG/RepuView");
  RepuBox = b.Get<repuBox>("BG/RepuView");
}

void SettingView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  // Read before the loop below, which compares playIconID with each item's head id.
  MyInfo = Storage::GetPlayerInfoData();
  _CurrentPlayGameLevel = Storage::CurrentPlayGameLevel();
  Show(AvatarListView, false);
  if (!avatarTemplate || !avatarParent) return;
  // The template stays where the list's items go (laid out like them) but is never shown.
  avatarTemplate->SetActive(false);
  constexpr int kColumns = 5;
  constexpr float kStep = 156;
  for (int i = 0; i < Global::local_head_icon_num; ++i) {
    Node* item = avatarParent->AddChild(avatarTemplate->Clone());
    item->SetName("avatar" + std::to_string(i));
    item->SetActive(true);
    // The five columns are centred on the parent: column 0 lies at (0 - 2) * 156 = -312 and column
    // 4 at 312. Integer division gives the row, so item 7 is in column 2 of row 1, at (0, -156).
    item->SetAnchoredPosition({(float(i % kColumns) - (kColumns - 1) / 2.0f) * kStep, -float(i / kColumns) * kStep});
    ShowHead(item->GetComponent<Image>(), kFirstHeadId + i);
    // The index is captured by value, so each button keeps its own after the loop moves on.
    ButtonExtension::AddListener(
        item->GetComponent<Button>(), [this, i] { SelectAvatar(i); }, true);
    bool mine = MyInfo.playIconID == kFirstHeadId + i;
    Show(item->FindChild("sele"), mine);
    if (mine) clickAvatarIndex = i;
    // Added in loop order, so items_[i] shows head kFirstHeadId + i; SelectAvatar and
    // FreshAvatarLocks index the list on that basis.
    items_.push_back(item);
  }
}

void SettingView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnCloseSetting, [this] { Close(); }, true);
  ButtonExtension::AddListener(
      MyAvatar, [this] { OpenAvatarList(); }, true);
  ButtonExtension::AddListener(
      closeAvatarList, [this] { Show(AvatarListView, false); }, true);
  ButtonExtension::AddListener(
      seleAvatar, [this] { ConfirmAvatar(); }, true);
  ButtonExtension::AddListener(
      btnSound, [this] { SwitchSound(); }, true);
  ButtonExtension::AddListener(
      btnMusic, [this] { SwitchMusic(); }, true);
  ButtonExtension::AddListener(
      btnPrivacyPolicy, [] { BridgeTool::getInstance().GoToPolicy(); }, true);
  ButtonExtension::AddListener(
      btnTermsOfUse, [] { BridgeTool::getInstance().GoToTerms(); }, true);
  if (inputField) inputField->onEndEdit.Set([this](std::string s) { Rename(s); }, GetID());
  SetBackCallback([this] { Close(); });
}

void SettingView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  PopIn(SettingBox);
  FreshSwitch(btnSound, Storage::Sound());
  FreshSwitch(btnMusic, Storage::Music());
  MyInfo = Storage::GetPlayerInfoData();
  if (starNum) starNum->text = std::to_string(Storage::Stars());
  _CurrentPlayGameLevel = Storage::CurrentPlayGameLevel();
  Log::Info("当前玩到第几关了啊" + std::to_string(_CurrentPlayGameLevel));
  // Needs the two values read above: MyInfo decides which item is marked, _CurrentPlayGameLevel
  // which ones are locked.
  FreshAvatarLocks();
  if (MyMatchCount) MyMatchCount->text = std::to_string(Storage::GetInt("My_Match_Count"));
  if (MyWinMatchCount) MyWinMatchCount->text = std::to_string(Storage::GetInt("My_Win_MatchCount"));
  if (MyMatchHistoryHighScore)
    MyMatchHistoryHighScore->text = std::to_string(Storage::GetInt("My_Match_History_High_Score"));
  if (inputField) inputField->SetTextWithoutNotify(MyInfo.playerName);
  ShowMyAvatar();
  // All three conditions must hold, and they are read again at each Open, so the rating box can
  // show on one opening and stay hidden on the next.
  bool rate = Storage::GetInt("RepuOpenCount") == 1 && Storage::GetInt("LastRepuSeleStar") != 5 &&
              Storage::GetInt("RepuSeleCount") <= 1;
  Show(RepuView, rate);
  if (rate && RepuBox) RepuBox->ResetCurrView();
}

void SettingView::FreshSwitch(Button* button, bool on) {
  Node* n = NodeOf(button);
  if (!n) return;
  Show(n->FindChild("on"), on);
  Show(n->FindChild("off"), !on);
}

// The unlock levels ascend, so the unlocked items come first and the last of them leaves its
// successor's level in the hint. At level 7, items 0 to 2 pass (levels 0, 3 and 6) and the hint
// ends as Lv.10.
void SettingView::FreshAvatarLocks() {
  const int last = int(items_.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    Node* item = items_[size_t(i)];
    Show(item->FindChild("sele"), false);
    if (_CurrentPlayGameLevel >= avatarUnlockConditionArr[size_t(i)]) {
      Show(item->FindChild("lock"), false);
      ShowHead(item->GetComponent<Image>(), kFirstHeadId + i);
      // Reads one entry past the item's own, so the list must stay shorter than the 31-entry
      // table.
      int next = avatarUnlockConditionArr[size_t(i) + 1];
      if (nextAvatarUnlockLevel) nextAvatarUnlockLevel->text = "Lv." + std::to_string(next);
      ShowText(AvatarListTips, "10141", {next});
      // Once the last head is unlocked there is no next level to announce, so both texts are
      // hidden.
      Show(NodeOf(AvatarListTips), i != last);
      Show(NodeOf(nextAvatarUnlockLevel), i != last);
    } else {
      Show(item->FindChild("lock"), true);
    }
    if (MyInfo.playIconID == kFirstHeadId + i) {
      Show(item->FindChild("sele"), true);
      // Puts the pick back on the saved head, so one left unconfirmed does not survive a new Open.
      clickAvatarIndex = i;
    }
  }
}

void SettingView::ShowMyAvatar() {
  if (Node* n = NodeOf(MyAvatar)) {
    Node* head = n->FindChild("head");
    ShowHead(head ? head->GetComponent<Image>() : nullptr, MyInfo.playIconID);
  }
}

void SettingView::OpenAvatarList() {
  // Closing the avatar list does not bring the rating box back; Open decides that again.
  Show(RepuView, false);
  Show(AvatarListView, true);
  PopIn(AvatarListView);
}

void SettingView::SelectAvatar(int index) {
  if (index < 0 || index >= int(items_.size())) return;
  // The same test as in FreshAvatarLocks: at level 9, index 3 needs level 10, so the tap is
  // ignored and the earlier pick stands.
  if (_CurrentPlayGameLevel < avatarUnlockConditionArr[size_t(index)]) return;  // locked
  for (Node* item : items_) Show(item->FindChild("sele"), false);
  Show(items_[size_t(index)]->FindChild("sele"), true);
  clickAvatarIndex = index;
}

void SettingView::ConfirmAvatar() {
  MyInfo = Storage::GetPlayerInfoData();
  // Index 4, for example, is saved as head 1004.
  MyInfo.playIconID = kFirstHeadId + clickAvatarIndex;
  Storage::SavePlayerInfoData(&MyInfo);
  ShowMyAvatar();
  Show(AvatarListView, false);
  // Comes after the save, so a listener that reads the player record from Storage finds the new
  // icon.
  EventHub::FreshRoleHead.Invoke();
}

void SettingView::Rename(const std::string& typed) {
  int limit = nameLimit_;
  CleanedName name = CleanPlayerName(typed, limit);
  if (name.cut)
    Log::Info("SettingView: the name was cut to what can be shown (" + std::to_string(limit) +
              " characters, no control characters or broken text)");
  if (name.text.empty()) {
    // Nothing left to keep: the old name stays and the field shows it again.
    if (inputField) inputField->SetTextWithoutNotify(Storage::GetPlayerInfoData().playerName);
    return;
  }
  // Read afresh so that saving the whole record does not put back older values of its other
  // fields.
  MyInfo = Storage::GetPlayerInfoData();
  MyInfo.playerName = name.text;
  Storage::SavePlayerInfoData(&MyInfo);
  // Shows the name as it was saved, which differs from the typed text when cleaning changed it.
  if (inputField) inputField->SetTextWithoutNotify(name.text);
}

void SettingView::SwitchSound() {
  Storage::SetSound(!Storage::Sound());
  FreshSwitch(btnSound, Storage::Sound());
}

void SettingView::SwitchMusic() {
  Storage::SetMusic(!Storage::Music());
  FreshSwitch(btnMusic, Storage::Music());
  // Reads the stored value back, so it must come after SetMusic. With Global::A null only the
  // saved setting and the button change.
  if (Global::A) Global::A->SetBgmVolume(Storage::Music());
}

RR_REGISTER_COMPONENT(SettingView);

}  // namespace rr
