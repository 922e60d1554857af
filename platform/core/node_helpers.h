#pragma once
// Null-safe helpers for a screen's optional parts: a part missing from a prefab is reported once
// when the screen binds it, and showing, hiding or reading it afterwards does nothing.
#include "platform/core/node.h"

namespace rr {

inline void Show(Node* n, bool on) {
  if (n) n->SetActive(on);
}
inline Node* NodeOf(Component* c) { return c ? c->node() : nullptr; }
template <class C>
C* ComponentOf(Node* n) {
  return n ? n->GetComponent<C>() : nullptr;
}

}  // namespace rr
