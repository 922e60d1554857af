#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "shell/view_base.h"

namespace rr {

// One registration: the view's template (its root's name is the view's name) and its depth.
struct ViewConfig {
  std::shared_ptr<Node> _view;
  ViewDepth _depth = ViewDepth::None;
};

// Creates each view the first time it is asked for, keeps it for the run, and opens, closes
// and stacks views by depth. Every view is addressed by its class name.
class ViewManager {
 public:
  // The singleton; created on first use from the start-up behaviour's registrations.
  static ViewManager* Instance();
  // Creates the singleton over these registrations with its layers under layerParent.
  static ViewManager* Create(Node* layerParent, const std::vector<ViewConfig>& viewCache);
  static void DestroyInstance();
  // How Instance() makes the singleton when none exists (the start-up behaviour sets it).
  static void SetFactory(std::function<ViewManager*()> factory);

  template <class T>
  T* OpenView(ViewDataPtr data = nullptr) {
    return dynamic_cast<T*>(OpenView(std::string(T::kTypeName), std::move(data)));
  }
  template <class T>
  T* PushView(ViewDataPtr data = nullptr) {
    return dynamic_cast<T*>(PushView(std::string(T::kTypeName), std::move(data)));
  }
  template <class T>
  void CloseView() {
    CloseView(std::string(T::kTypeName));
  }
  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(GetView(std::string(T::kTypeName)));
  }
  template <class T>
  bool IsViewOpened() {
    return IsViewOpened(std::string(T::kTypeName));
  }

  // By name, for the harness, replays and the templates above.
  ViewBase* OpenView(const std::string& name, ViewDataPtr data = nullptr);
  ViewBase* PushView(const std::string& name, ViewDataPtr data = nullptr);
  void CloseView(const std::string& name);
  void CloseView(ViewBase* view);  // bookkeeping after a view closed itself
  ViewBase* GetView(const std::string& name);
  bool IsViewOpened(const std::string& name);
  ViewBase* CurrentView() const;
  // The pictures the view's first frame will draw (ViewBase::FirstFramePictures of its
  // template), each once; none for a view not registered.
  std::vector<std::string> FirstFramePictures(const std::string& name) const;
  // Starts decoding those in the background, for a view about to be opened.
  void PrefetchFirstFrame(const std::string& name) const;
  bool IsRegister(const std::string& viewname) const { return _viewdic.count(viewname) > 0; }
  bool isCreated(const std::string& viewname) const;
  const std::vector<Handle<ViewBase>>& Stack() const { return m_ViewStack; }
  Node* Layer(ViewDepth d) const;

  ViewBase* CreateView(const std::string& viewname);
  void OnOpenView(ViewBase* view);
  void OnPushView(ViewBase* view, ViewDataPtr data);
  void OnCloseView(ViewBase* view);
  void OnRefreshState();

 private:
  ViewManager(Node* layerParent, const std::vector<ViewConfig>& viewCache);
  ViewBase* Existing(const std::string& name) const;

  std::map<std::string, ViewConfig> _viewdic;
  std::map<std::string, Handle<Node>> _viewlayers;
  std::map<std::string, Handle<ViewBase>> _existviews;
  std::map<ViewDepth, int> _depthiters;
  std::vector<Handle<ViewBase>> m_ViewStack;
};

}  // namespace rr
