/*
 * Fits two kinds of text field to what is typed. Both components listen to their field's
 * onValueChanged and run the same handler once in Start, so text already present is treated like
 * typed text. InputFieldScaler measures a copy and resizes its node; inputWidthAdaptive filters
 * the text through Strip, built on the UTF-8 helpers here, and writes the result back to the field
 * and into its mirror.
 */
#include "shell/input_helpers.h"

#include <algorithm>

#include "platform/core/text_measure.h"
#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "shell/typewriter_effect.h"

namespace rr {

namespace {

// Decodes one code point at s[i], moving i past it; malformed bytes come out one at a time.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  // char may be signed; without the cast, bytes from 0x80 up could be negative and fail the
  // comparisons.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each following byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233, which is é.
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  i += extra + 1;
  return cp;
}

// Expects code points from 0x80 up, as IsWordOrSpace settles ASCII itself. The gaps in the
// full-width block matter: FF10 to FF19 and FF21 to FF3A are digits and letters and stay allowed.
bool IsPunctuationOrSymbol(uint32_t cp) {
  return (cp >= 0x80 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) ||
         (cp >= 0x2E00 && cp <= 0x2E7F) || (cp >= 0x3000 && cp <= 0x3004) || (cp >= 0x3008 && cp <= 0x3020) ||
         cp == 0x30FB || (cp >= 0xFE10 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFF0F) ||
         (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65) ||
         (cp >= 0xE000 && cp <= 0xF8FF) || cp == 0xFFFD || cp >= 0x1F000;
}

bool IsWordOrSpace(uint32_t cp) {
  if (cp < 0x80)
    return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == '_' || cp == ' ' ||
           (cp >= '\t' && cp <= '\r');
  return !IsPunctuationOrSymbol(cp);
}

}  // namespace

// --- InputFieldScaler -------------------------------------------------------------------------

InputField* InputFieldScaler::Field() const { return node() ? node()->GetComponent<InputField>() : nullptr; }

Text* InputFieldScaler::Layout() const {
  Node* layout = node() ? node()->FindChild("Layout") : nullptr;
  return layout ? layout->GetComponent<Text>() : nullptr;
}

void InputFieldScaler::Start() {
  startSize_ = node()->RectSize();
  started_size_ = true;
  if (InputField* f = Field()) {
    f->onValueChanged.AddListener([this](std::string v) { OnValueChanged(v); }, this);
    OnValueChanged(f->GetText());
  }
}

Vec2 InputFieldScaler::MinimumSize() const {
  Text* layout = Layout();
  if (!layout) return {};
  float w = float(MeasureLineWidth(layout->text, *layout));
  Vec2 pad = layout->node()->SizeDelta();  // the copy stretches over the field less its padding
  // SizeDelta is negative when the copy is smaller than the field, so subtracting it adds the
  // padding: width 180 with -20 gives 200.
  return {w - pad.x, layout->fontSize * layout->lineSpacing * 1.25f - pad.y};
}

void InputFieldScaler::OnValueChanged(const std::string& value) {
  if (Text* layout = Layout()) layout->text = value;
  if (!started_size_) return;
  Vec2 need = MinimumSize();
  // The starting size is the floor: from 300, a need of 420 widens the field and a need of 200
  // brings it back to 300.
  node()->SetRectSize({std::max(startSize_.x, need.x), std::max(startSize_.y, need.y)});
}

std::string InputFieldScaler::GetInputContent() const {
  Text* layout = Layout();
  return layout ? layout->text : std::string();
}

void InputFieldScaler::CleanText() {
  // The silent setter does not call the listeners, so the handler is run by hand.
  if (InputField* f = Field()) f->SetTextWithoutNotify("");
  OnValueChanged("");
}

// --- inputWidthAdaptive -----------------------------------------------------------------------

std::string inputWidthAdaptive::Strip(const std::string& value) {
  std::string out;
  size_t i = 0;
  while (i < value.size()) {
    size_t from = i;
    uint32_t cp = NextCodePoint(value, i);
    if (IsWordOrSpace(cp)) out.append(value, from, i - from);
  }
  return out;
}

std::string inputWidthAdaptive::Mirror(const std::string& stripped) {
  int length = Utf8Length(stripped);
  if (length > 11) return stripped;
  // Length 3 gets 10 spaces, 13 characters in all; from length 8 the count is zero or below, and
  // max keeps a negative from turning into a huge string size.
  return stripped + std::string(std::max(0, 16 - length - length), ' ');
}

void inputWidthAdaptive::Start() {
  InputField* f = node()->GetComponent<InputField>();
  if (!f) return;
  f->onValueChanged.AddListener([this](std::string v) { OnValueChanged(v); }, this);
  OnValueChanged(f->GetText());
}

void inputWidthAdaptive::OnValueChanged(const std::string& value) {
  InputField* f = node()->GetComponent<InputField>();
  std::string stripped = Strip(value);
  if (f && f->placeholder) f->placeholder->SetActive(stripped.empty());
  if (Text* t = text.Get()) t->text = Mirror(stripped);
  // Writing back without notice keeps this handler from calling itself.
  if (f && stripped != f->GetText()) f->SetTextWithoutNotify(stripped);
}

void inputWidthAdaptive::Update() {
  Text* t = text.Get();
  Node* edit = t ? t->node()->FindChild("edit") : nullptr;
  if (edit) edit->SetActive(InputField::Focused() == nullptr);
}

RR_REGISTER_COMPONENT(InputFieldScaler);
RR_REGISTER_COMPONENT(inputWidthAdaptive);

}  // namespace rr
