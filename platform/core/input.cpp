/*
 * Turns queued input into calls on scene components during the Input phase: pointer events first,
 * then queued taps, then text and keys. Down walks up from the node that was hit to choose the
 * press, click and drag targets and keeps them in pointers_ until Up or Cancel; Move and Up send
 * to those targets, wherever the pointer is by then. Handlers can destroy nodes or change
 * pointers_, so targets are held as handles and each step works on a copy of the press.
 */
#include "platform/core/input.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {
namespace {

// Buttons, toggles and input fields answer the press as well, though Execute acts on their click
// alone: the press stops at them instead of reaching a parent. Drags are left out, so one that
// starts on a button goes up to the scroll view around it.
constexpr unsigned kSelectableEvents = kPointerDown | kPointerUp | kPointerClick;
constexpr unsigned kDragEvents = kBeginDrag | kDrag | kEndDrag;

bool IsSelectable(const Component* c) {
  return dynamic_cast<const Button*>(c) || dynamic_cast<const Toggle*>(c) || dynamic_cast<const InputField*>(c);
}

bool Answers(const Component* c, unsigned kind) {
  if (!c->IsActiveAndEnabled()) return false;
  if (auto* h = dynamic_cast<const PointerHandler*>(c); h && (h->HandledPointerEvents() & kind)) return true;
  if (IsSelectable(c)) return (kind & kSelectableEvents) != 0;
  if (dynamic_cast<const ScrollRect*>(c)) return (kind & kDragEvents) != 0;
  return false;
}

// The nearest node that answers wins, starting with from itself; a null from gives null.
Node* FindAnswering(Node* from, unsigned kind) {
  for (Node* n = from; n; n = n->Parent())
    for (auto& c : n->Components())
      if (Answers(c.get(), kind)) return n;
  return nullptr;
}

// A canvas group above that is not interactable disables the buttons and toggles below it.
bool GroupsAllowInteraction(const Node* n) {
  for (; n; n = n->Parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
  return true;
}

// A screen movement in the space where a scroll view moves its content.
Vec2 ContentDelta(const ScrollRect& s, Vec2 screenDelta) {
  Node* content = s.content.Get();
  Node* space = content ? content->Parent() : nullptr;
  std::optional<Affine> m = space ? ScreenMatrixOf(space) : std::nullopt;
  // A space scaled to zero has determinant 0 and no inverse, so the content stays where it is. In
  // a space drawn at twice its size, a screen movement of 10 moves the content by 5.
  if (!m || std::fabs(m->a * m->d - m->b * m->c) < 1e-9f) return {};
  return m->Inverse().ApplyVector(screenDelta);
}

void CallHandler(PointerHandler& h, unsigned kind, const PointerEventData& d) {
  switch (kind) {
    case kPointerDown:
      h.OnPointerDown(d);
      break;
    case kPointerUp:
      h.OnPointerUp(d);
      break;
    case kPointerClick:
      h.OnPointerClick(d);
      break;
    case kBeginDrag:
      h.OnBeginDrag(d);
      break;
    case kDrag:
      h.OnDrag(d);
      break;
    case kEndDrag:
      h.OnEndDrag(d);
      break;
    default:
      break;
  }
}

// Every component of the node that answers the call gets it, in component order.
void Execute(Node* n, unsigned kind, const PointerEventData& d) {
  if (!n) return;
  // Handles to a copy of the list, because a handler may add, remove or destroy components while
  // the loop runs.
  std::vector<Handle<Component>> components;
  for (auto& c : n->Components()) components.emplace_back(c.get());
  for (auto& handle : components) {
    Component* c = handle.Get();
    // Asked again for each component, since an earlier one may have switched this one off.
    if (!c || !Answers(c, kind)) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && (h->HandledPointerEvents() & kind)) {
      CallHandler(*h, kind, d);
      // A handler that takes this kind of event replaces the built-in reaction below.
      continue;
    }
    if (kind == kPointerClick) {
      if (auto* b = dynamic_cast<Button*>(c)) {
        // Tested here and not in Answers, so a button disabled by its group still takes the click
        // and no parent receives it.
        if (GroupsAllowInteraction(n)) b->Click();
      } else if (auto* t = dynamic_cast<Toggle*>(c)) {
        if (GroupsAllowInteraction(n)) t->Click();
      } else if (auto* f = dynamic_cast<InputField*>(c)) {
        if (GroupsAllowInteraction(n)) f->Select();
      }
    } else if (auto* s = dynamic_cast<ScrollRect*>(c)) {
      if (kind == kBeginDrag)
        s->BeginDrag();
      else if (kind == kDrag)
        s->Drag(ContentDelta(*s, d.delta));
      else if (kind == kEndDrag)
        s->EndDrag();
    }
  }
}

// The edges count as on screen: (1080, 1920) passes, (1081, 0) does not.
bool OnScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= 1080 && p.y <= 1920; }

std::string Format(Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

}  // namespace

std::string TapResult::Describe() const {
  switch (status) {
    case Status::Reached:
      return "tap on " + target + " at " + Format(position) + " reached it";
    case Status::Missing:
      return "tap on " + target + ": no such node";
    case Status::NotShown:
      return "tap on " + target + ": not shown on the screen";
    case Status::Blocked:
      if (hitPath.empty()) return "tap on " + target + " at " + Format(position) + " hit nothing (not a tap target)";
      return "tap on " + target + " at " + Format(position) + " was taken by " + hitPath;
  }
  return {};
}

void InputRouter::OnPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  InputQueue& queue = engine.Get<InputQueue>();
  // Cleared before the events are routed, so it is true only in a frame where pointer 0 went down.
  queue.pressedThisFrame = false;
  for (const PointerEvent& e : queue.TakePointers()) Route(engine, e);
  std::vector<PendingTap> taps;
  // Swapped out first, so a tap queued by a done callback waits for the next frame.
  taps.swap(taps_);
  for (PendingTap& t : taps) RunTap(engine, t);
  DeliverKeys(engine);
}

void InputRouter::QueueTap(Node* target, std::function<void(const TapResult&)> done) {
  // The path is taken now, so the result can still name the node if it is gone when the tap runs.
  // A null target ends as Missing.
  taps_.push_back({Handle<Node>(target), target ? target->Path() : std::string(), std::move(done)});
}

void InputRouter::Route(Engine& engine, const PointerEvent& e) {
  if (e.pointerId == 0) engine.Get<InputQueue>().lastPointer = e.position;
  switch (e.type) {
    case PointerEvent::Type::Down:
      Down(engine, e);
      break;
    case PointerEvent::Type::Move:
      Move(engine, e);
      break;
    case PointerEvent::Type::Up:
      Up(engine, e);
      break;
  }
}

PointerEventData InputRouter::MakeData(const RaycastHit& hit, const Press& p, int pointerId, Vec2 position,
                                       Vec2 delta) const {
  PointerEventData d;
  d.pointerId = pointerId;
  d.position = position;
  d.pressPosition = p.pressPosition;
  d.delta = delta;
  d.hit = hit.node;
  // Null once the pressed node is gone.
  d.pressHit = p.rawPress.Get();
  d.dragging = p.dragging;
  if (Camera* cam = Camera::Main()) d.worldPosition = cam->ScreenToWorld(position);
  return d;
}

void InputRouter::Down(Engine& engine, const PointerEvent& e) {
  if (pointers_.count(e.pointerId)) {
    Log::Error("input: pointer " + std::to_string(e.pointerId) +
               " went down again without a release; the earlier press is cancelled");
    // Ends the old press with its up and end-drag calls, so its targets are not left pressed when
    // the entry is replaced.
    Cancel(engine, e.pointerId, e.position);
  }
  RaycastHit hit = Raycast(engine.SceneRoot(), e.position);
  Press p;
  p.pressPosition = p.lastPosition = e.position;
  p.rawPress = Handle<Node>(hit.node);
  Node* click = FindAnswering(hit.node, kPointerClick);
  Node* press = FindAnswering(hit.node, kPointerDown);
  // A node that answers only clicks still counts as the pressed one; Execute then finds nothing on
  // it to call for the press itself.
  if (!press) press = click;
  p.press = Handle<Node>(press);
  p.click = Handle<Node>(click);
  // Searched separately, so a button inside a scroll view gets the press and click while the
  // scroll view gets the drag.
  p.drag = Handle<Node>(FindAnswering(hit.node, kDrag));
  pointers_[e.pointerId] = p;

  if (e.pointerId == 0) engine.Get<InputQueue>().pressedThisFrame = true;
  // A press anywhere but on the field being edited ends the edit.
  if (InputField* f = InputField::Focused(); f && f->node() != press) f->DeactivateInputField();
  Execute(press, kPointerDown, MakeData(hit, p, e.pointerId, e.position, {}));
}

void InputRouter::Move(Engine& engine, const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing to route
  Press p = it->second;
  Vec2 delta = e.position - p.lastPosition;
  p.lastPosition = e.position;
  bool begin = false;
  // Measured from the press, not from the last event, so two moves of half the threshold in one
  // direction reach it. From then on the click is lost, even if nothing takes the drag.
  if (!p.dragging && (e.position - p.pressPosition).Length() >= kDragThreshold) {
    p.eligibleForClick = false;
    if (p.drag.Get()) {
      p.dragging = true;
      begin = true;
    }
  }
  // Written back before any handler runs, because the calls below may change pointers_ and make
  // the iterator invalid.
  it->second = p;
  if (!p.dragging) return;
  RaycastHit hit = Raycast(engine.SceneRoot(), e.position);
  PointerEventData d = MakeData(hit, p, e.pointerId, e.position, delta);
  if (begin) {
    // The drag takes the pointer from whatever was pressed, as a finger sliding off it would.
    if (Node* pressed = p.press.Get(); pressed && pressed != p.drag.Get()) {
      Execute(pressed, kPointerUp, d);
      // Looked up again, since the handler may have ended the press. Clearing the target keeps Up
      // from sending it a second release.
      if (auto again = pointers_.find(e.pointerId); again != pointers_.end()) again->second.press = {};
    }
    Execute(p.drag.Get(), kBeginDrag, d);
  }
  // The move that begins a drag also counts as its first step; its delta covers only this move,
  // not the way since the press.
  Execute(p.drag.Get(), kDrag, d);
}

void InputRouter::Up(Engine& engine, const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) {
    Log::Error("input: pointer " + std::to_string(e.pointerId) + " released without a press; ignored");
    return;
  }
  // A release away from the last known position is first treated as a move, so a long jump starts
  // or continues a drag and cannot count as a click.
  if (e.position != it->second.lastPosition) Move(engine, {PointerEvent::Type::Move, e.position, e.pointerId});
  it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  Press p = it->second;
  // Removed before the calls, so the handlers find this pointer already free.
  pointers_.erase(it);

  RaycastHit hit = Raycast(engine.SceneRoot(), e.position);
  PointerEventData d = MakeData(hit, p, e.pointerId, e.position, {});
  Execute(p.press.Get(), kPointerUp, d);
  Node* clickNow = FindAnswering(hit.node, kPointerClick);
  // Compares the nodes that answer the click, not those hit: pressing on a button's label and
  // releasing on its icon still clicks the button.
  if (p.eligibleForClick && clickNow && clickNow == p.click.Get()) Execute(clickNow, kPointerClick, d);
  if (p.dragging) Execute(p.drag.Get(), kEndDrag, d);
}

// Ends a press as Up does, but without a click.
void InputRouter::Cancel(Engine& engine, int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Press p = it->second;
  pointers_.erase(it);
  PointerEventData d = MakeData(Raycast(engine.SceneRoot(), position), p, pointerId, position, {});
  Execute(p.press.Get(), kPointerUp, d);
  if (p.dragging) Execute(p.drag.Get(), kEndDrag, d);
}

void InputRouter::RunTap(Engine& engine, PendingTap& tap) {
  TapResult r;
  r.target = tap.path;
  Node* n = tap.target.Get();
  std::optional<Vec2> centre = n ? ScreenCentreOf(n) : std::nullopt;
  if (!n) {
    r.status = TapResult::Status::Missing;
  } else if (!centre || !OnScreen(*centre)) {
    r.status = TapResult::Status::NotShown;
  } else {
    r.position = *centre;
    RaycastHit hit = Raycast(engine.SceneRoot(), *centre);
    // Path and status are taken before the tap is routed, because its handlers may change the
    // scene.
    r.hitPath = hit ? hit.node->Path() : "";
    // A hit on a descendant counts, such as the label of a button.
    bool reached = hit && (hit.node == n || hit.node->IsChildOf(n));
    r.status = reached ? TapResult::Status::Reached : TapResult::Status::Blocked;
    // Sent even when blocked, so whatever covers the target receives the tap, as with a finger.
    // Both events share one position, so no drag starts.
    Route(engine, {PointerEvent::Type::Down, *centre, 0});
    Route(engine, {PointerEvent::Type::Up, *centre, 0});
  }
  if (tap.done) tap.done(r);
}

void InputRouter::DeliverKeys(Engine& engine) {
  InputQueue& queue = engine.Get<InputQueue>();
  std::vector<std::string> text = queue.TakeText();
  // Replaced on each delivery, even when no field has the focus to use the keys.
  keys_ = queue.TakeKeys();
  for (const std::string& t : text)
    if (InputField* f = InputField::Focused()) f->InsertText(t);
  for (const KeyEvent& k : keys_) {
    // Looked up for each key, because Enter ends the edit; with no field focused, the remaining
    // keys change no text.
    InputField* f = InputField::Focused();
    if (!f) break;
    if (k.key == KeyEvent::Key::Backspace)
      f->Backspace();
    else if (k.key == KeyEvent::Key::Enter)
      f->DeactivateInputField();
  }
}

}  // namespace rr
