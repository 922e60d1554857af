/*
 * Builds views from registered templates, remembers the copies by name and tracks the open ones in
 * a stack. OpenView and PushView reuse a living copy or create one, then go through OnOpenView or
 * OnPushView, which stack it if its depth is a stacked one. Closing runs the other way:
 * ViewBase::Close calls CloseView, which takes the view off the stack and brings back the one
 * beneath. View code runs inside these calls and may destroy views, hence the handles checked
 * after them.
 */
#include "shell/view_manager.h"

#include <algorithm>

#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/runtime_sprites.h"
#include "shell/event_hub.h"
#include "shell/global.h"

namespace rr {

namespace {
// The run's screen manager, and how to make it when it is first asked for.
struct ViewManagerRun {
  std::unique_ptr<ViewManager> instance;
  ViewManager* published = nullptr;  // what Global::VM reads
  std::function<ViewManager*()> factory;
  ~ViewManagerRun() {
    // Cleared first, so that code running while the manager is torn down finds null and not a
    // dying object.
    published = nullptr;
    instance.reset();
  }
};
ViewManagerRun& Run() { return RunPart<ViewManagerRun>(); }
std::unique_ptr<ViewManager>& Slot() { return Run().instance; }
constexpr ViewDepth kAllDepths[] = {ViewDepth::None,   ViewDepth::NormalUI,  ViewDepth::PopUI,   ViewDepth::MenuUI,
                                    ViewDepth::TipsUI, ViewDepth::PreventUI, ViewDepth::GuideUI, ViewDepth::FuncUI};
constexpr int kLayerUI = 5;
}  // namespace

ViewManager*& RunViewManager() { return Run().published; }

ViewManager* ViewManager::Instance() {
  if (!Slot()) {
    // Copied: the factory may replace itself.
    std::function<ViewManager*()> factory = Run().factory;
    // Only Create fills the slot. A factory that does not call it is run again on the next
    // request.
    if (factory) return factory();
  }
  return Slot().get();
}

void ViewManager::SetFactory(std::function<ViewManager*()> factory) { Run().factory = std::move(factory); }

ViewManager* ViewManager::Create(Node* layerParent, const std::vector<ViewConfig>& viewCache) {
  ViewManagerRun& run = Run();
  run.instance.reset(new ViewManager(layerParent, viewCache));
  run.published = run.instance.get();
  return run.published;
}

void ViewManager::DestroyInstance() {
  ViewManagerRun& run = Run();
  run.published = nullptr;
  run.instance.reset();
}

ViewManager::ViewManager(Node* layerParent, const std::vector<ViewConfig>& viewCache) {
  // Registrations without a template are dropped, and of two with the same name the later one
  // wins.
  for (const ViewConfig& c : viewCache)
    if (c._view) _viewdic[c._view->Name()] = c;
  // Layers are made in ascending depth value, the same order the canvases' sortingOrder follows.
  for (ViewDepth d : kAllDepths) {
    Node* layer = layerParent ? layerParent->CreateChild(ViewDepthName(d)) : nullptr;
    _viewlayers[ViewDepthName(d)] = Handle<Node>(layer);
    _depthiters[d] = 0;
  }
}

Node* ViewManager::Layer(ViewDepth d) const {
  auto it = _viewlayers.find(ViewDepthName(d));
  return it == _viewlayers.end() ? nullptr : it->second.Get();
}

// Null for a name never created and also for a view since destroyed, so OpenView and PushView then
// build a new copy.
ViewBase* ViewManager::Existing(const std::string& name) const {
  auto it = _existviews.find(name);
  return it == _existviews.end() ? nullptr : it->second.Get();
}

bool ViewManager::isCreated(const std::string& viewname) const { return Existing(viewname) != nullptr; }

// The topmost stacked view that still exists; handles of destroyed views are passed over.
ViewBase* ViewManager::CurrentView() const {
  for (auto it = m_ViewStack.rbegin(); it != m_ViewStack.rend(); ++it)
    if (ViewBase* v = it->Get()) return v;
  return nullptr;
}

std::vector<std::string> ViewManager::FirstFramePictures(const std::string& name) const {
  std::vector<std::string> pictures;
  auto it = _viewdic.find(name);
  // The template itself is asked, so no copy of the view has to be made.
  const Node* tmpl = it == _viewdic.end() ? nullptr : it->second._view.get();
  if (auto* view = tmpl ? dynamic_cast<const ViewBase*>(tmpl->GetComponentByName(name)) : nullptr)
    view->FirstFramePictures(pictures);
  std::sort(pictures.begin(), pictures.end());  // each once (a picture many parts show, too)
  pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
  return pictures;
}

void ViewManager::PrefetchFirstFrame(const std::string& name) const {
  RuntimeSprites::Prefetch(FirstFramePictures(name));
}

// Clones the template into its depth's layer and runs Bind, but leaves Init and Open to the
// caller. Returns null when the name, the layer or the view behaviour is missing.
ViewBase* ViewManager::CreateView(const std::string& viewname) {
  auto it = _viewdic.find(viewname);
  if (it == _viewdic.end() || !it->second._view) return nullptr;
  const ViewConfig& cfg = it->second;
  Node* layer = Layer(cfg._depth);
  if (!layer) {
    Log::Error(viewname + "界面没有层级节点");
    return nullptr;
  }
  Node* inst = layer->AddChild(cfg._view->Clone());
  // ViewName() reads the node's name, so the copy must carry the registered name for later lookups
  // to find it.
  inst->SetName(viewname);
  inst->SetLayer(kLayerUI);
  if (auto* canvas = inst->GetComponent<Canvas>()) {
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 100;
    canvas->sortingLayer = "UI";
    // Later views of a depth sort above earlier ones: the third PopUI canvas gets 10 * 100 + 2 =
    // 1002, still under the first MenuUI canvas at 1100. The number is fixed at creation and does
    // not change on reopening.
    canvas->sortingOrder = int(cfg._depth) * 100 + _depthiters[cfg._depth];
    _depthiters[cfg._depth] += 1;
    canvas->referenceResolution = {1080, 1920};
  }
  auto* view = dynamic_cast<ViewBase*>(inst->GetComponentByName(viewname));
  if (!view) {
    // A template without its view behaviour cannot be driven: drop the copy.
    Log::Error(viewname + "对象没有挂载脚本");
    Node::DestroyImmediate(inst);
    return nullptr;
  }
  view->SetDepth(cfg._depth);
  Binder binder(inst, viewname);
  view->Bind(binder);
  _existviews[viewname] = Handle<ViewBase>(view);
  return view;
}

// A non-null result means this call created the view. Reopening an existing one returns null even
// when it succeeds, as does asking for the view already on top, which only gets
// OnViewOpenedCallback.
ViewBase* ViewManager::OpenView(const std::string& name, ViewDataPtr data) {
  if (!IsRegister(name)) {
    Log::Error(name + "界面没有注册");
    return nullptr;
  }
  ViewBase* cur = CurrentView();
  if (cur && cur->ViewName() == name) {
    Log::Warning(name + "已打开");
    cur->OnViewOpenedCallback();
    return nullptr;
  }
  ViewBase* view = Existing(name);
  if (!view) {
    view = CreateView(name);
    if (!view) return nullptr;
    // Init and Open are virtual and may destroy the view, so the raw pointer is used again only
    // after the handle is checked.
    Handle<ViewBase> h(view);
    view->Init(data);
    if (!h) return nullptr;
    view->Open(data);
    if (!h) return nullptr;
    OnOpenView(view);
    return h.Get();
  }
  Handle<ViewBase> h(view);
  view->Open(data);
  if (h) OnOpenView(view);
  return nullptr;
}

// Runs after the view's own Open. A NormalUI view closes the top of the stack; a PopUI or TipsUI
// view closes it only if it is not a NormalUI screen. With a screen and pop-up A stacked, opening
// pop-up B closes A, which refreshes the screen, and leaves the screen and B.
void ViewManager::OnOpenView(ViewBase* view) {
  Handle<ViewBase> h(view);
  if (ViewBase* top = CurrentView()) {
    ViewDepth d = view->GetDepth();
    if (d == ViewDepth::NormalUI)
      top->Close();
    else if ((d == ViewDepth::PopUI || d == ViewDepth::TipsUI) && top->GetDepth() != ViewDepth::NormalUI)
      top->Close();
  }
  // Closing the old top runs its code and refreshes the view beneath, and either may have
  // destroyed the new view.
  if (!h) return;
  if (IsStackedDepth(view->GetDepth())) {
    m_ViewStack.push_back(h);
    OnRefreshState();
  }
}

ViewBase* ViewManager::PushView(const std::string& name, ViewDataPtr data) {
  if (!IsRegister(name)) {
    Log::Error(name + "界面没有注册");
    return nullptr;
  }
  ViewBase* cur = CurrentView();
  if (cur && cur->ViewName() == name) {
    Log::Warning(name + "已打开");
    return nullptr;
  }
  ViewBase* view = Existing(name);
  bool created = false;
  if (!view) {
    view = CreateView(name);
    if (!view) return nullptr;
    Handle<ViewBase> h(view);
    view->Init(data);
    if (!h) return nullptr;
    created = true;
  }
  Handle<ViewBase> h(view);
  OnPushView(view, data);
  return created ? h.Get() : nullptr;
}

void ViewManager::OnPushView(ViewBase* view, ViewDataPtr data) {
  ViewDepth d = view->GetDepth();
  if (d == ViewDepth::PopUI || d == ViewDepth::TipsUI) {
    Handle<ViewBase> h(view);
    // Stacked before Open, so CurrentView() already gives this view while Open runs. Unlike in
    // OnOpenView, the view beneath stays open.
    m_ViewStack.push_back(h);
    view->SetStatu(ViewStatu::开启);
    view->Open(data);
    if (h) OnRefreshState();
    return;
  }
  OnOpenView(view);
}

void ViewManager::CloseView(const std::string& name) {
  ViewBase* view = Existing(name);
  if (!view) {
    Log::Info(name + "界面没有创建");
    return;
  }
  // Goes through the view's own Close so that overrides run; the base Close then comes back to the
  // pointer overload for the stack.
  if (view->GetStatu() != ViewStatu::关闭)
    view->Close();
  else
    Log::Info(name + "界面已关闭");
}

void ViewManager::CloseView(ViewBase* view) {
  if (!view) return;
  const std::string& name = view->ViewName();
  if (Existing(name))
    OnCloseView(view);
  else
    Log::Info(name, "界面没有创建");  // every pooled item's return comes here: no string built
}

void ViewManager::OnCloseView(ViewBase* view) {
  auto it =
      std::find_if(m_ViewStack.begin(), m_ViewStack.end(), [&](const Handle<ViewBase>& h) { return h.Get() == view; });
  // Views of unstacked depths end here, with no event sent and no view beneath refreshed.
  if (it == m_ViewStack.end()) {
    Log::Info(view->ViewName() + "界面已关闭");
    return;
  }
  // Erased before the dead handles are purged, since the purge would invalidate the iterator, and
  // before the refresh, so that CurrentView() gives the view beneath.
  m_ViewStack.erase(it);
  std::erase_if(m_ViewStack, [](const Handle<ViewBase>& h) { return !h.Get(); });
  OnRefreshState();
  // The uncovered view resumes: a screen gets FreshView, a pop-up gets Open with null data. The
  // Open of a PopUI or TipsUI view must therefore accept null.
  if (ViewBase* top = CurrentView()) {
    top->SetStatu(ViewStatu::开启);
    if (top->GetDepth() == ViewDepth::NormalUI)
      top->FreshView();
    else if (top->GetDepth() == ViewDepth::PopUI || top->GetDepth() == ViewDepth::TipsUI)
      top->Open(nullptr);
  }
}

void ViewManager::OnRefreshState() {
  ViewBase* cur = CurrentView();
  if (!cur) {
    Log::Info("当前无展示NormalUI或弹窗");
    return;
  }
  EventHub::OnViewActive.Invoke(cur);
  if (Handle<ViewBase>(cur)) Log::Info("当前显示的UI名字:" + cur->ViewName());
}

ViewBase* ViewManager::GetView(const std::string& name) {
  ViewBase* v = Existing(name);
  if (!v) Log::Error(name + "界面没有创建");
  return v;
}

// Goes by status, not visibility: a screen hidden by HideScreensBelow still counts as opened.
bool ViewManager::IsViewOpened(const std::string& name) {
  ViewBase* v = Existing(name);
  return v && v->GetStatu() == ViewStatu::开启;
}

}  // namespace rr
