#include "shell/pool_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/game_hub.h"
#include "shell/global.h"

namespace rr {

namespace {

// The holder of waiting objects lives under the start-up object for the whole run; without a
// running game (tools, tests of a single screen) it sits under the scene root.
Node* InactiveHolder() {
  Node* home = Global::HUB ? Global::HUB->node() : nullptr;
  if (!home) {
    Engine* e = Engine::Current();
    home = e ? e->SceneRoot() : nullptr;
  }
  if (!home) return nullptr;
  if (Node* found = home->FindChild("Inactive")) return found;
  Node* holder = home->CreateChild("Inactive");
  holder->SetActive(false);
  return holder;
}

bool Contains(const std::vector<Handle<Node>>& list, const Node* n) {
  return std::any_of(list.begin(), list.end(), [n](const Handle<Node>& h) { return h.Get() == n; });
}

}  // namespace

bool PoolManager::CheckValid() {
  if (!template_) {
    Log::Error("空预制体");
    return false;
  }
  if (!parent) {
    Log::Error("没有父节点");
    return false;
  }
  if (!inactive) inactive = Handle<Node>(InactiveHolder());
  if (!inactive) {
    Log::Error("没有父节点");
    return false;
  }
  return true;
}

Node* PoolManager::Get(Node* prt) {
  if (prt) parent = Handle<Node>(prt);
  if (!CheckValid()) return nullptr;
  // Objects destroyed by someone else while waiting are forgotten, not handed out.
  std::erase_if(_inactivePool, [](const Handle<Node>& h) { return !h; });
  Node* obj = nullptr;
  if (!_inactivePool.empty()) {
    obj = _inactivePool.front().Get();
    _inactivePool.erase(_inactivePool.begin());
    obj->SetParent(parent.Get());
  } else {
    obj = parent->AddChild(template_->Clone());
  }
  obj->SetActive(true);
  _activebPool.push_back(Handle<Node>(obj));
  return obj;
}

ViewBase* PoolManager::GetView(const std::string& viewClass, ViewDataPtr data, Node* prt) {
  Node* obj = Get(prt);
  if (!obj) return nullptr;
  auto* view = dynamic_cast<ViewBase*>(obj->GetComponentByName(viewClass));
  if (!view) {
    Log::Error(obj->Name() + "对象没有挂载脚本");
    return nullptr;
  }
  Handle<ViewBase> h(view);
  if (view->GetStatu() == ViewStatu::未知) view->Init(data);
  if (h) view->Open(data);
  return h.Get();
}

void PoolManager::Return(Node* obj, ViewBase* view) {
  if (!obj || !CheckValid()) return;
  if (!Contains(_activebPool, obj)) {
    Log::Info(obj->Name() + "对象没有创建");
    return;
  }
  std::erase_if(_activebPool, [obj](const Handle<Node>& h) { return h.Get() == obj || !h; });
  _inactivePool.push_back(Handle<Node>(obj));
  Handle<Node> keep(obj);
  if (view) view->Close();
  if (keep) obj->SetParent(inactive.Get());
}

void PoolManager::Collect(Node* obj) { Return(obj, obj ? obj->GetComponent<ViewBase>() : nullptr); }

void PoolManager::Collect(ViewBase* view) {
  if (!view) return;
  Return(view->node(), view);
}

void PoolManager::Clear() {
  if (!CheckValid()) return;
  // The list walked is a copy (collecting changes the pool) in room kept from the last clear,
  // so clearing a warm pool allocates nothing.
  std::vector<Handle<Node>> taken;
  taken.swap(_clearing);
  taken.assign(_activebPool.begin(), _activebPool.end());
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    if (Node* obj = it->Get()) Collect(obj);
  std::erase_if(_activebPool, [](const Handle<Node>& h) { return !h; });
  taken.clear();
  _clearing.swap(taken);
}

}  // namespace rr
