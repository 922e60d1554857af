#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/widgets.h"

namespace rr {

class Binder;

enum class ViewDepth {
  None = 0,
  NormalUI = 1,
  MenuUI = 11,
  PopUI = 10,
  TipsUI = 20,
  GuideUI = 30,
  PreventUI = 27,
  FuncUI = 40
};
const char* ViewDepthName(ViewDepth d);
bool IsStackedDepth(ViewDepth d);

enum class ViewStatu { 未知 = 0, 初始化 = 1, 开启 = 2, 关闭 = 3 };

// Data handed to a view when it is initialised or opened; each view derives its own record.
struct ViewData {
  virtual ~ViewData() = default;
};
using ViewDataPtr = std::shared_ptr<ViewData>;

// The base of every screen, pop-up and overlay: a behaviour on the root of the view's prefab.
// Derived classes name themselves with RR_COMPONENT(ClassName); that name is the view's name.
class ViewBase : public Behaviour {
 public:
  // Finds the parts the view drives, once, when it is created (before Init). Every part asked
  // for and missing is recorded by the binder; a test runs this over every registered view.
  virtual void Bind(Binder& b) {}

  // Life cycle, in slot order; overrides call the base.
  virtual void Close();
  virtual void ReView(ViewDataPtr data);
  virtual void FreshView() {}
  virtual void OnViewOpenedCallback() {}
  virtual void RegisterButtons() {}
  virtual void RegisterEvent() {}
  virtual void RegisterToggle() {}
  virtual void Init(ViewDataPtr data);
  virtual void Open(ViewDataPtr data);

  void Open() { Open(nullptr); }
  // Called on the view's template before the view is made (no Bind, no Init): adds the pictures
  // its first frame draws, so they can be decoded beforehand. By default every picture shown in
  // the template; a view that switches parts on as it opens adds those.
  virtual void FirstFramePictures(std::vector<std::string>& out) const;
  ViewStatu GetStatu() const { return _viewStatu; }
  void SetStatu(ViewStatu s) { _viewStatu = s; }
  ViewDepth GetDepth() const { return _viewDepth; }
  void SetDepth(ViewDepth d) { _viewDepth = d; }
  bool IsUIView() const { return _isUIView; }
  void SetIsUIView(bool v) { _isUIView = v; }
  const std::function<void()>& BackCallback() const { return _backCallback; }
  void SetBackCallback(std::function<void()> cb) { _backCallback = std::move(cb); }
  void CleanButtonListener();
  void CleanToggleListener();
  void CleanEventListener() {}
  // Pops the first child of "BG" open: its scale grows from 0 to 1 over 0.5 s, overshooting
  // a little (out-back).
  void ShowViewOpenByScaleAnim();
  const std::string& ViewName() const;

  // For a view that covers the whole screen with an opaque backdrop: the full screens under it
  // are not drawn while it is open (HideScreensBelow), and come back when it goes (ShowScreensBelow).
  void HideScreensBelow();
  void ShowScreensBelow();

 protected:
  // Adds the pictures of the images at and under `n`: those switched on, or all of them.
  static void AddPictures(const Node* n, bool hiddenToo, std::vector<std::string>& out);

  Canvas* _canvas = nullptr;
  ViewStatu _viewStatu = ViewStatu::未知;
  ViewDepth _viewDepth = ViewDepth::None;
  bool _isUIView = false;
  std::function<void()> _backCallback;
  std::vector<Handle<Node>> hiddenBelow_;
};

}  // namespace rr
