/*
 * Implements the behaviour of the UI widgets: canvas sizing, images, buttons, toggles and their
 * groups, scroll views and text input. Widgets refer to each other through handles, which are
 * checked at each use because the object may be gone. State changes follow one pattern: store the
 * value, update what is shown, then invoke the event, so listeners see the finished state. Toggles
 * rely on their group to switch the others off, scroll views pass drag and inertia moves through
 * Clamp, and input fields share one focus handle.
 */
#include "platform/core/widgets.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace rr {

// Gives the position in the list, so "UI" is 3. An unknown name gets 0, the same as "Default".
int SortingLayerIndex(const std::string& name) {
  static const char* kLayers[] = {"Default", "Background", "World", "UI", "Top"};
  for (int i = 0; i < int(std::size(kLayers)); ++i)
    if (name == kLayers[i]) return i;
  return 0;
}

void Canvas::OnEnable() {
  Node* n = node();
  if (!n || renderMode == RenderMode::WorldSpace) return;
  // Only an enabled canvas above makes this one nested. Past a disabled one the search goes on
  // upwards, and if it finds none this canvas takes the reference resolution.
  for (Node* p = n->Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return;  // a nested canvas keeps its rect
  n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n->SetPivot({0.5f, 0.5f});
  n->SetSizeDelta(referenceResolution);
  n->SetAnchoredPosition({0, 0});
}

std::function<bool(const std::string&, Vec2&)>& Image::SpriteSizeSource() {
  // One hook shared by all images, returned by reference so that it can be assigned. It is empty
  // until then, which is why SetNativeSize tests it before the call.
  static std::function<bool(const std::string&, Vec2&)> source;
  return source;
}

void Image::SetNativeSize() {
  Vec2 size;
  auto& src = SpriteSizeSource();
  if (node() && src && !sprite.empty() && src(sprite, size)) node()->SetRectSize(size);
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

// --- toggles ---------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group before the handle changes, as the old group can't be found afterwards. An
  // inactive toggle isn't registered here; OnEnable does that later.
  if (auto* old = group.Get()) old->Unregister(this);
  group = Handle<ToggleGroup>(g);
  if (g && IsActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  if (auto* g = group.Get()) g->Register(this);
  // The value stays the same, but this brings the graphic in line and silently switches off the
  // other members. If two toggles of a group start on, the one enabled last stays on.
  Set(isOn_, false);
}

void Toggle::OnDisable() {
  if (auto* g = group.Get()) g->Unregister(this);
}

// The group switches the others off before this toggle's own event, so its listeners see the group
// settled. Only switching on reaches the group, so the switches to off that it makes in turn don't
// come back to it.
void Toggle::Set(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  if (auto* gn = graphic.Get()) gn->SetActive(on);
  if (on && group.Get()) group->NotifyToggleOn(this, notify);
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  ToggleGroup* g = group.Get();
  // Holds for clicks only; Set can still turn off the last one.
  if (isOn_ && g && !g->allowSwitchOff) return;  // the last one on stays on
  SetIsOn(!isOn_);
}

// A toggle is listed once however often it registers, as SetGroup and OnEnable may both do it.
void ToggleGroup::Register(Toggle* t) {
  for (auto& h : members_.list)
    if (h.Get() == t) return;
  members_.list.push_back(Handle<Toggle>(t));
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also clears out entries whose toggle no longer exists.
  std::erase_if(members_.list, [&](const Handle<Toggle>& h) { return !h.Get() || h.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& h : members_.list)
    if (Toggle* t = h.Get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Walks a copy of the list, so a listener that registers or unregisters a toggle doesn't disturb
  // the loop.
  for (Toggle* t : Toggles()) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // A listener may change the members: look again from the start after each switch. No copy
  // of the list is made, so picking an entry allocates nothing.
  for (size_t rounds = members_.list.size() + 1; rounds > 0; --rounds) {
    Toggle* other = nullptr;
    for (const auto& h : members_.list)
      if (Toggle* t = h.Get(); t && t != on && t->IsOn()) {
        other = t;
        break;
      }
    if (!other) return;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

// --- scroll view -----------------------------------------------------------------------------

Node* ScrollRect::View() const {
  Node* v = viewport.Get();
  return v ? v : node();
}

// The content may move by (content size - view size) along each axis; normalised 0 means the
// content's left / bottom edge at the view's left / bottom edge.
Vec2 ScrollRect::NormalizedPosition() const {
  Node* c = content.Get();
  Node* v = View();
  if (!c || !v) return {};
  Rect vr = v->LocalRect();
  Rect cr = c->LocalRect();
  Vec3 cp = c->LocalPosition();
  // The content's left and bottom edges, in the same space as the view's rect. With a view from 0
  // to 100 and content 300 wide whose left edge is at -50, freeX is 200 and the result is (0 + 50)
  // / 200 = 0.25.
  float cminX = cp.x + cr.x, cminY = cp.y + cr.y;
  float freeX = cr.w - vr.w, freeY = cr.h - vr.h;
  Vec2 out;
  out.x = freeX > 0 ? std::clamp((vr.x - cminX) / freeX, 0.f, 1.f) : 0.f;
  out.y = freeY > 0 ? std::clamp((vr.y - cminY) / freeY, 0.f, 1.f) : 0.f;
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Node* c = content.Get();
  Node* v = View();
  if (!c || !v) return;
  Rect vr = v->LocalRect();
  Rect cr = c->LocalRect();
  Vec3 cp = c->LocalPosition();
  float freeX = cr.w - vr.w, freeY = cr.h - vr.h;
  // The inverse of NormalizedPosition: 0.25 with 200 free puts the left edge at -50. An axis that
  // is locked or has nothing to scroll keeps its coordinate.
  if (horizontal && freeX > 0) cp.x = vr.x - std::clamp(n.x, 0.f, 1.f) * freeX - cr.x;
  if (vertical && freeY > 0) cp.y = vr.y - std::clamp(n.y, 0.f, 1.f) * freeY - cr.y;
  c->SetLocalPosition(cp);
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::Clamp() {
  Node* c = content.Get();
  Node* v = View();
  if (!c || !v) return;
  Rect vr = v->LocalRect();
  Rect cr = c->LocalRect();
  Vec3 cp = c->LocalPosition();
  // Limits one coordinate of the content's position; cmin is the content's edge relative to that
  // position. For content 300 wide in a view from 0 to 100, with cmin 0, the position may run from
  // -200 to 0, so no gap opens at either edge.
  auto clampAxis = [](float pos, float cmin, float csize, float vmin, float vsize) {
    float free = csize - vsize;
    // Content smaller than the view sticks to the view's top / left edge.
    float lo = free > 0 ? vmin - free - cmin : vmin + vsize - csize - cmin;
    float hi = free > 0 ? vmin - cmin : lo;
    return std::clamp(pos, std::min(lo, hi), std::max(lo, hi));
  };
  if (horizontal) cp.x = clampAxis(cp.x, cr.x, cr.w, vr.x, vr.w);
  if (vertical) cp.y = clampAxis(cp.y, cr.y, cr.h, vr.y, vr.h);
  c->SetLocalPosition(cp);
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  // Stops any glide left over from an earlier drag.
  velocity_ = {};
}

void ScrollRect::Drag(Vec2 delta) {
  Node* c = content.Get();
  if (!c) return;
  Vec3 p = c->LocalPosition();
  Vec2 d{horizontal ? delta.x : 0.f, vertical ? delta.y : 0.f};
  c->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
  Clamp();
  // The speed of the latest drag step, for Update to carry on with: 10 units in 0.02 s give 500
  // per second. Unscaled time keeps this independent of the game's time scale, and the test avoids
  // dividing by zero.
  if (auto* e = Engine::Current(); e && e->GetTime().unscaledDeltaTime > 0)
    velocity_ = d / e->GetTime().unscaledDeltaTime;
  onValueChanged.Invoke(NormalizedPosition());
}

// Keeps the velocity, which Update then uses for the glide.
void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Update() {
  if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
  Node* c = content.Get();
  Engine* e = Engine::Current();
  if (!c || !e) return;
  float dt = e->GetTime().unscaledDeltaTime;
  Vec3 before = c->LocalPosition();
  c->SetLocalPosition(before + Vec3(velocity_.x * dt, velocity_.y * dt, 0));
  Clamp();
  Vec3 after = c->LocalPosition();
  // The rate is applied per second, so the slowdown doesn't depend on the frame rate: a rate of
  // 0.25 over 0.5 s halves the velocity.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // Ends the glide below 1 unit per second, or when Clamp left the content where it was.
  if (velocity_.Length() < 1 || (after == before)) velocity_ = {};
  onValueChanged.Invoke(NormalizedPosition());
}

// --- input field -----------------------------------------------------------------------------

static Handle<InputField>& FocusedField() {
  // One handle for the whole program, so at most one field is returned as focused.
  static Handle<InputField> h;
  return h;
}

InputField* InputField::Focused() { return FocusedField().Get(); }

// Counts code points by skipping continuation bytes, those of the form 10xxxxxx; "é" has two bytes
// and counts as 1.
static size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void InputField::Show() {
  if (auto* t = textComponent.Get()) t->text = text_;
  if (auto* p = placeholder.Get()) p->SetActive(text_.empty());
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = t;
  if (characterLimit > 0) {
    // Cut on a code point boundary.
    size_t count = 0, i = 0;
    for (; i < text_.size(); ++i) {
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        // Stops at the first byte of the code point after the limit, so i is the length to keep.
        // With a limit of 2, "aéb" stops at byte 3 and leaves "aé". A limit of 0 or less means
        // none.
        if (count == size_t(characterLimit)) break;
        ++count;
      }
    }
    text_.resize(i);
  }
  Show();
}

void InputField::SetText(const std::string& t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compares after the cut, so text that the limit removes entirely raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Select() {
  if (!interactable || !IsActiveAndEnabled()) return;
  InputField* cur = Focused();
  if (cur == this) return;
  // The old field ends its edit, with its event, before this one takes the focus.
  if (cur) cur->DeactivateInputField();
  focused_ = true;
  FocusedField() = Handle<InputField>(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again doesn't raise it
  // twice.
  focused_ = false;
  if (Focused() == this) FocusedField() = {};
  onEndEdit.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
  if (!focused_) return;
  // A full field takes nothing more. Otherwise the text goes at the end and SetText cuts the
  // excess: with a limit of 5, "abcd" plus "xyz" gives "abcdx".
  if (characterLimit > 0 && Utf8Length(text_) >= size_t(characterLimit)) return;
  SetText(text_ + utf8);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back over continuation bytes to the start of the last code point, so a character of
  // several bytes is removed whole and the text stays valid UTF-8.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace rr
