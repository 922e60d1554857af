/*
 * Queues permission requests and shows them in a dialog built from a prefab. Ask adds a request
 * and opens it if no dialog is up; ShowNext fills in the texts for the device locale and wires the
 * three buttons to Choose. Choose closes the dialog, delivers the answer and moves on to the next
 * request.
 */
#include "platform/devices/permission_dialog.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/prefab.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "platform/devices/device_texts.h"

namespace rr {

namespace {
// A missing node or Text component is skipped silently, so a changed prefab path shows up only as
// an unchanged label.
void SetDialogText(Node* root, const char* path, const std::string& text) {
  Node* n = root ? root->Find(path) : nullptr;
  if (Text* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}
}  // namespace

PermissionDialog::~PermissionDialog() {
  // The button listeners hold a plain this pointer, so the dialog must not outlast the service.
  if (Node* d = dialog_.Get()) Node::Destroy(d);
}

std::string PermissionDialog::AppLabel(const std::string& productName) {
  std::string out;
  for (size_t i = 0; i < productName.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(productName[i]);
    // A space goes in only where a lower-case letter meets an upper-case one, so "MyTVShow" gives
    // "My TVShow".
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(productName[i - 1]))) out += ' ';
    out += char(c);
  }
  return out;
}

void PermissionDialog::Ask(const std::string& permission, Answer answer) {
  waiting_.push_back({permission, std::move(answer)});
  if (!IsShowing()) ShowNext();
}

void PermissionDialog::ShowNext() {
  if (waiting_.empty()) return;
  Engine* e = Engine::Current();
  // Without an engine the request stays in the queue.
  if (!e) return;
  Request r = std::move(waiting_.front());
  waiting_.pop_front();
  Node* d = InstantiatePrefab("Prefabs/Devices/PermissionDialog", e->SceneRoot());
  if (!d) {
    Log::Error("the permission dialog could not be shown; the request counts as refused");
    // Posted rather than called here, so the caller of Ask does not get its answer while still
    // inside Ask.
    e->MainThread().Post([answer = r.answer] {
      if (answer) answer(PermissionAnswer::Denied);
    });
    return;
  }
  d->SetName("PermissionDialog");
  d->SetAsLastSibling();
  dialog_ = Handle<Node>(d);
  current_ = std::move(r.answer);
  const std::string locale = AndroidBridge::LocaleTag();
  SetDialogText(d, "panel/question",
                DeviceTexts::Format(DeviceText::PermissionAsk, locale, AppLabel(Settings::Current().ProductName())));
  SetDialogText(d, "panel/btnAllow/text", DeviceTexts::Get(DeviceText::Allow, locale));
  SetDialogText(d, "panel/btnDeny/text", DeviceTexts::Get(DeviceText::Deny, locale));
  SetDialogText(d, "panel/btnNever/text", DeviceTexts::Get(DeviceText::DenyDontAsk, locale));
  struct Choice {
    const char* path;
    PermissionAnswer answer;
  } choices[] = {{"panel/btnAllow", PermissionAnswer::Granted},
                 {"panel/btnDeny", PermissionAnswer::Denied},
                 {"panel/btnNever", PermissionAnswer::DeniedAndDontAskAgain}};
  for (const Choice& c : choices) {
    Node* n = d->Find(c.path);
    if (Button* b = n ? n->GetComponent<Button>() : nullptr) {
      PermissionAnswer a = c.answer;
      b->onClick.AddListener([this, a] { Choose(a); }, d);
    }
  }
}

void PermissionDialog::Choose(PermissionAnswer a) {
  Node* d = Dialog();
  if (!d) return;
  // Cleared before anything else, so another Choose for the same dialog stops at the check above
  // and the answer runs once.
  dialog_ = Handle<Node>();
  Node::Destroy(d);
  Answer answer = std::move(current_);
  current_ = nullptr;
  if (answer) answer(a);
  ShowNext();
}

}  // namespace rr
