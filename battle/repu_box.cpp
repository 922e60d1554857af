/*
 * Drives the star rating box. A star click lights the stars, records the rating and, after a short
 * delay, either opens the store page or swaps to the feedback board. pending_ holds that delayed
 * task and also serves as the lock against a second click. ResetCurrView prepares the box for a
 * new showing, and hideTheView ends it together with its host pop-up, if there is one.
 */
#include "battle/repu_box.h"

#include <string>

#include "battle/reputation_view.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/bridge_tool.h"
#include "shell/button_extension.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
Node* StarOf(Node* box, int i) { return box ? box->FindChild(std::to_string(i)) : nullptr; }
}  // namespace

// Both Start and ResetCurrView call this, because a host may reset the box before Start has run;
// bound_ makes the second call do nothing.
void repuBox::BindParts() {
  if (bound_) return;
  bound_ = true;
  Binder b(*this);
  board1 = b.Node("board1");
  board2 = b.Node("board2");
  btnClose = b.Get<Button>("btnClose");
  btnNothx = b.Get<Button>("board1/btnNothx");
  starsBox = b.Node("board1/starsBox");
  input = b.Get<InputField>("board2/input");
  btnEnter = b.Get<Button>("board2/btnEnter");
  for (int i = 0; i < 5; ++i) b.Node("board1/starsBox/" + std::to_string(i) + "/on");
}

void repuBox::Start() {
  BindParts();
  for (int i = 0; i < 5; ++i) {
    Node* star = StarOf(starsBox, i);
    ButtonExtension::AddListener(
        star ? star->GetComponent<Button>() : nullptr, [this, i] { ClickStarBtn(i); }, true);
  }
  ButtonExtension::AddListener(
      btnClose, [this] { hideTheView(); }, true);
  ButtonExtension::AddListener(
      btnNothx, [this] { hideTheView(); }, true);
  ButtonExtension::AddListener(
      btnEnter, [this] { OnClickEnter(); }, true);
  ResetCurrView();
}

void repuBox::ResetCurrView() {
  BindParts();
  // A rating left over from the last showing would otherwise switch the boards of the new one.
  if (pending_) Engine::Current()->GetScheduler().Cancel(pending_);
  pending_ = 0;
  currClickindex = -1;
  Show(board1, true);
  Show(board2, false);
  if (input) input->SetTextWithoutNotify("");
  for (int i = 0; i < 5; ++i)
    if (Node* star = StarOf(starsBox, i)) Show(star->FindChild("on"), false);
}

void repuBox::ClickStarBtn(int index) {
  if (index < 0 || index > 4 || pending_) return;  // one rating per showing of the board
  currClickindex = index;
  // Lights the clicked star and those before it: index 2 lights stars 0, 1 and 2 and is stored as
  // 3.
  for (int k = 0; k < 5; ++k)
    if (Node* star = StarOf(starsBox, k)) Show(star->FindChild("on"), k <= index);
  Storage::SetInt("RepuSeleCount", Storage::GetInt("RepuSeleCount") + 1);
  Storage::SetInt("LastRepuSeleStar", index + 1);
  Handle<repuBox> self(this);
  pending_ = Engine::Current()->GetScheduler().Delay(GetID(), kStarDelay, [self] {
    repuBox* box = self.Get();
    if (!box) return;
    // The task is already running, so its id is dropped before hideTheView could try to cancel it.
    box->pending_ = 0;
    if (box->currClickindex == 4) {
      box->Apprais();
      box->hideTheView();
    } else {
      Show(box->board1, false);
      Show(box->board2, true);
    }
  });
}

void repuBox::hideTheView() {
  if (pending_) Engine::Current()->GetScheduler().Cancel(pending_);
  pending_ = 0;
  Show(board1, false);
  Show(board2, false);
  node()->SetActive(false);
  // With a ReputationView as host the whole pop-up closes. An empty currView means just the box is
  // hidden, and its node must be activated again before the next showing.
  if (Node* host = currView.Get()) {
    if (auto* pop = host->GetComponent<ReputationView>())
      pop->Close();
    else
      host->SetActive(false);
  }
}

void repuBox::OnClickEnter() { hideTheView(); }

bool repuBox::Apprais() { return BridgeTool::getInstance().GoToStore(); }

RR_REGISTER_COMPONENT(repuBox);

}  // namespace rr
