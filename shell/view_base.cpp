/*
 * Carries a view from Init, which registers its listeners and leaves its node hidden, through
 * Open, which shows it, to Close, which hides it and reports to ViewManager. The manager then
 * updates its stack and may refresh or reopen the view beneath. HideScreensBelow and
 * ShowScreensBelow switch nodes only, so a covered screen keeps its status.
 */
#include "shell/view_base.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/tween.h"
#include "shell/view_manager.h"

namespace rr {

// The names also serve as layer node names and as keys of ViewManager's layer map, so two depths
// must not share one.
const char* ViewDepthName(ViewDepth d) {
  switch (d) {
    case ViewDepth::None:
      return "None";
    case ViewDepth::NormalUI:
      return "NormalUI";
    case ViewDepth::MenuUI:
      return "MenuUI";
    case ViewDepth::PopUI:
      return "PopUI";
    case ViewDepth::TipsUI:
      return "TipsUI";
    case ViewDepth::GuideUI:
      return "GuideUI";
    case ViewDepth::PreventUI:
      return "PreventUI";
    case ViewDepth::FuncUI:
      return "FuncUI";
  }
  return "None";
}

// Only views of these depths enter ViewManager's stack; a MenuUI or GuideUI view can be open
// without ever being CurrentView().
bool IsStackedDepth(ViewDepth d) { return d == ViewDepth::NormalUI || d == ViewDepth::PopUI || d == ViewDepth::TipsUI; }

// With hiddenToo false, a switched-off node ends the walk for its whole branch. Repeated pictures
// are kept; ViewManager::FirstFramePictures removes them.
void ViewBase::AddPictures(const Node* n, bool hiddenToo, std::vector<std::string>& out) {
  if (!n || (!hiddenToo && !n->ActiveSelf())) return;
  if (const Image* img = n->GetComponent<Image>(); img && (hiddenToo || img->Enabled()) && !img->sprite.empty())
    out.push_back(img->sprite);
  for (size_t i = 0; i < n->ChildCount(); ++i) AddPictures(n->Child(i), hiddenToo, out);
}

void ViewBase::FirstFramePictures(std::vector<std::string>& out) const { AddPictures(node(), false, out); }

const std::string& ViewBase::ViewName() const {
  // The result is a reference, so the answer for a view without a node must outlive the call.
  static const std::string empty;
  return node() ? node()->Name() : empty;
}

void ViewBase::Close() {
  _viewStatu = ViewStatu::关闭;
  if (node()) node()->SetActive(false);
  if (auto* vm = ViewManager::Instance()) vm->CloseView(this);
}

void ViewBase::ReView(ViewDataPtr data) {
  Init(data);
  Open(data);
}

void ViewBase::Init(ViewDataPtr) {
  // A back callback set earlier does not survive Init, and so not ReView either.
  _backCallback = nullptr;
  _viewStatu = ViewStatu::初始化;
  _canvas = node() ? node()->GetComponent<Canvas>() : nullptr;
  RegisterButtons();
  RegisterEvent();
  RegisterToggle();
  if (node()) node()->SetActive(false);
}

void ViewBase::Open(ViewDataPtr) {
  _viewStatu = ViewStatu::开启;
  if (node()) node()->SetActive(true);
}

void ViewBase::CleanButtonListener() {
  if (!node()) return;
  for (Button* b : node()->GetComponentsInChildren<Button>(true)) b->onClick.RemoveAllListeners();
}

void ViewBase::CleanToggleListener() {
  if (!node()) return;
  for (Toggle* t : node()->GetComponentsInChildren<Toggle>(true)) t->onValueChanged.RemoveAllListeners();
}

void ViewBase::ShowViewOpenByScaleAnim() {
  Node* bg = node() ? node()->FindChild("BG") : nullptr;
  Node* panel = bg ? bg->Child(0) : nullptr;
  if (!panel) {
    Log::Error(ViewName() + ": no \"BG\" with a first child to scale open");
    return;
  }
  panel->SetLocalScale({0, 0, 0});
  DOScale(panel, 1.0f, 0.5).SetEase(Ease::OutBack);
}

void ViewBase::HideScreensBelow() {
  // Brings back what an earlier call hid, so the list is rebuilt from the present stack.
  ShowScreensBelow();
  ViewManager* vm = ViewManager::Instance();
  if (!vm) return;
  for (const Handle<ViewBase>& h : vm->Stack()) {
    ViewBase* below = h.Get();
    // A screen that is already off is not recorded; otherwise ShowScreensBelow would switch on
    // something it did not hide.
    if (!below || below == this || below->GetDepth() != ViewDepth::NormalUI || !below->node() ||
        !below->node()->ActiveSelf())
      continue;
    below->node()->SetActive(false);
    hiddenBelow_.push_back(Handle<Node>(below->node()));
  }
}

// Nodes destroyed in the meantime are skipped, and the cleared list makes a second call do
// nothing.
void ViewBase::ShowScreensBelow() {
  for (const Handle<Node>& n : hiddenBelow_)
    if (Node* node = n.Get()) node->SetActive(true);
  hiddenBelow_.clear();
}

}  // namespace rr
