/*
 * Shows a prompt with one or two answer buttons and reports which one was pressed. Open stores the
 * caller's data, OnFresh lays the dialog out from it, and a press goes through Answer, which plays
 * the closing animation, runs the caller's callback and then closes the view. The close button
 * takes the same way out but runs no callback.
 */
#include "shell/prompt_box_view.h"

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/widgets.h"
#include "shell/anim_tool.h"
#include "shell/button_extension.h"
#include "shell/show_text.h"

namespace rr {

// What the game's prompts show (their callers pass the texts in): the storage permission
// request and its button, the yes / no / confirm / reset answers.
RR_TEXT_BOX("PromptBoxView", "BG/txtContent", "10079");
RR_TEXT_BOX("PromptBoxView", "BG/btn1/text", "10058", "10037", "10527", "10513");
RR_TEXT_BOX("PromptBoxView", "BG/btn2/text", "10038", "10526");

namespace {
void SetPartActive(Node* button, const char* child, bool on) {
  if (Node* n = button ? button->FindChild(child) : nullptr) n->SetActive(on);
}
void SetLabel(Node* button, const std::string& text) {
  Node* n = button ? button->FindChild("text") : nullptr;
  if (Text* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}
void ShowColour(Node* button, popBtnColorType c) {
  SetPartActive(button, "red", c == popBtnColorType::red);
  SetPartActive(button, "blue", c == popBtnColorType::blue);
}
}  // namespace

void PromptBoxView::Bind(Binder& b) {
  bg = b.Node("BG");
  txtContent = b.Get<Text>("BG/txtContent");
  btn1 = b.Node("BG/btn1");
  btn2 = b.Node("BG/btn2");
  btnClose = b.Node("BG/btnClose");
  // The prefab's place of the first button is kept before OnFresh can move it; without it a
  // two-button prompt opened after a one-button prompt would find the button still in the middle.
  if (btn1) btn1Pos_ = btn1->AnchoredPosition();
  animTool = b.Get<AnimTool>("BG");
  for (const char* part : {"BG/btn1", "BG/btn2"})
    for (const char* child : {"text", "red", "blue", "icon"}) b.Node(std::string(part) + "/" + child);
  b.Get<Button>("BG/btn1");
  b.Get<Button>("BG/btn2");
  b.Get<Button>("BG/btnClose");
}

void PromptBoxView::RegisterButtons() {
  ViewBase::RegisterButtons();
  auto button = [](Node* n) { return n ? n->GetComponent<Button>() : nullptr; };
  ButtonExtension::AddListener(
      button(btn1), [this] { OnClicked1(); }, true);
  ButtonExtension::AddListener(
      button(btn2), [this] { OnClicked2(); }, true);
  ButtonExtension::AddListener(
      button(btnClose), [this] { OnClickedClose(); }, true);
}

void PromptBoxView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // Data of another type, or none, leaves the previous data in place, and the prompt is filled
  // from that.
  if (auto d = std::dynamic_pointer_cast<PromptBoxViewData>(data)) _data = d;
  OnFresh();
  if (animTool) animTool->Play_Open();
  if (_data->AddGuideCallback) _data->AddGuideCallback(bg, btn1, btn2);
}

void PromptBoxView::OnFresh() {
  const PromptBoxViewData& d = *_data;
  if (txtContent) txtContent->text = d.Content;
  if (btnClose) btnClose->SetActive(d.isShowClose);
  SetLabel(btn1, d.btn1Text);
  SetLabel(btn2, d.btn2Text);
  ShowColour(btn1, d.btn1Color);
  ShowColour(btn2, d.btn2Color);
  if (btn1) {
    btn1->SetActive(true);
    // A lone button sits in the middle.
    btn1->SetAnchoredPosition(d.isOneBtn ? Vec2{0, btn1Pos_.y} : btn1Pos_);
  }
  if (btn2) btn2->SetActive(!d.isOneBtn);
  SetPartActive(btn1, "icon", d.btn1ShowIcon);
  SetPartActive(btn2, "icon", d.btn2ShowIcon);
}

// The answer is the pressed button's own text, picked by the member pointer, so a caller tells the
// buttons apart by comparing texts and should give them different ones. The text is read when the
// closing animation ends, not at the press.
void PromptBoxView::Answer(const std::string PromptBoxViewData::*label) {
  // The data of this opening answers, even if the dialog is opened again meanwhile.
  std::shared_ptr<PromptBoxViewData> d = _data;
  auto finish = [this, d, label] {
    if (d->Callback) d->Callback(d.get()->*label);
    Close();
  };
  if (animTool)
    animTool->Play_Close(finish);
  else
    finish();
}

void PromptBoxView::OnClicked1() { Answer(&PromptBoxViewData::btn1Text); }
void PromptBoxView::OnClicked2() { Answer(&PromptBoxViewData::btn2Text); }

// Closes without an answer, so a caller that waits for its callback hears nothing from this way
// out.
void PromptBoxView::OnClickedClose() {
  if (animTool)
    animTool->Play_Close([this] { Close(); });
  else
    Close();
}

RR_REGISTER_COMPONENT(PromptBoxView);

}  // namespace rr
