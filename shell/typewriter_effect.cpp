/*
 * Reveals a text one code point at a time. StartEffect arms it, and Update then shows a prefix one
 * code point longer at each interval, until the whole text stands and the callback runs. Positions
 * count code points, which the UTF-8 helpers turn into byte lengths, so a cut does not split a
 * character.
 */
#include "shell/typewriter_effect.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr {

// Takes a lead byte and then its continuation bytes: for "é!", which is 3 bytes, a count of 1
// gives 2. A count past the end gives the full size.
size_t Utf8PrefixBytes(const std::string& s, int count) {
  size_t i = 0;
  for (int n = 0; n < count && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

int Utf8Length(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Text* TypewriterEffect::Widget() {
  if (!myText && node()) myText = node()->GetComponent<Text>();
  return myText;
}

void TypewriterEffect::Start() {
  Text* t = Widget();
  // A text handed over before the first frame wins over what the widget held.
  if (t && !isActive) {
    words = t->text;
    t->text.clear();
  }
  if (!adjusted_) {
    adjusted_ = true;
    // A shorter interval types faster: 0.05 becomes 0.015 seconds.
    if (Global::langID == 2 || Global::langID > 4) charsPerSecond *= 0.3f;
    charsPerSecond = std::max(charsPerSecond, 0.01f);
  }
}

void TypewriterEffect::StartEffect(const std::string& str, std::function<void()> cb) {
  ClearContent();
  words = str;
  // Sized and broken into lines for the whole text, so the lines stay put while it is typed.
  if (Text* t = Widget()) t->layoutText = str;
  finishCallback = std::move(cb);
  currentPos = 0;
  timer = 0;
  isActive = true;
}

void TypewriterEffect::ClearContent() {
  if (Text* t = Widget()) {
    t->text.clear();
    t->layoutText.clear();
  }
}

void TypewriterEffect::Update() {
  if (!isActive || words.empty()) return;
  Engine* e = Engine::Current();
  if (!e) return;
  timer += e->GetTime().deltaTime;
  if (timer < charsPerSecond) return;
  timer = 0;
  ++currentPos;
  Text* t = Widget();
  if (t) t->text = words.substr(0, Utf8PrefixBytes(words, currentPos));
  if (currentPos >= Utf8Length(words)) {
    isActive = false;
    if (t) t->text = words;
    // Runs from a copy with isActive already cleared, so the callback may itself call StartEffect
    // for a next text.
    if (auto cb = finishCallback) cb();
  }
}

RR_REGISTER_COMPONENT(TypewriterEffect);

}  // namespace rr
