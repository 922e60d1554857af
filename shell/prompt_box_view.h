#pragma once
#include <functional>
#include <memory>
#include <string>

#include "shell/view_base.h"

namespace rr {

class AnimTool;

enum class popBtnColorType { red = 0, blue = 1 };

struct PromptBoxViewData : ViewData {
  std::string Content;
  // Gets the label of the pressed button (not called for the close button).
  std::function<void(const std::string&)> Callback;
  std::string btn1Text;
  std::string btn2Text;
  popBtnColorType btn1Color = popBtnColorType::red;
  popBtnColorType btn2Color = popBtnColorType::blue;
  bool btn1ShowIcon = false;
  bool btn2ShowIcon = false;
  bool isShowClose = false;
  bool isOneBtn = false;
  // Lets a tutorial point at the dialog's parts: (background, button 1, button 2).
  std::function<void(Node*, Node*, Node*)> AddGuideCallback;
};

// The game's confirmation dialog: a message, one or two labelled buttons, an optional close.
class PromptBoxView : public ViewBase {
  RR_COMPONENT(PromptBoxView)
 public:
  Node* bg = nullptr;
  Text* txtContent = nullptr;
  Node* btn1 = nullptr;
  Node* btn2 = nullptr;
  Node* btnClose = nullptr;
  AnimTool* animTool = nullptr;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnFresh();
  void OnClicked1();
  void OnClicked2();
  void OnClickedClose();
  const std::shared_ptr<PromptBoxViewData>& Data() const { return _data; }

 private:
  void Answer(const std::string PromptBoxViewData::*label);
  std::shared_ptr<PromptBoxViewData> _data = std::make_shared<PromptBoxViewData>();
  Vec2 btn1Pos_;
};

}  // namespace rr
