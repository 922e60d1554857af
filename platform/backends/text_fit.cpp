/*
 * Decides whether a text is fitted to its box, and breaks it into lines. LayOutText hashes the
 * inputs and returns the layout cached in the Text while the hash matches. Otherwise it lays out
 * again and overwrites that cache.
 */
#include "platform/backends/text_fit.h"

#include <cctype>
#include <cmath>
#include <functional>

#include "platform/backends/text_layout.h"
#include "platform/core/node.h"
#include "platform/core/text_language.h"

namespace rr {
namespace {

bool NameSaysTitleOrTab(const std::string& name) {
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("title") != std::string::npos || lower.find("tab") != std::string::npos;
}

uint64_t layoutsMade = 0;

bool IsControl(const Node* n) { return n && (n->GetComponent<Button>() || n->GetComponent<Toggle>()); }

}  // namespace

// An explicit setting wins, and Auto without a node means no fitting. Controls, their direct
// children and title or tab names fit in any box; other text only in a box of about two lines: at
// size 20 and spacing 1, up to 20 * 1.36 * 2 + 2 = 56.4 high.
bool UsesBestFit(const Text& text, Vec2 boxSize) {
  if (text.bestFit != Text::BestFit::Auto) return text.bestFit == Text::BestFit::On;
  const Node* n = text.node();
  if (!n) return false;
  if (IsControl(n) || IsControl(n->Parent()) || NameSaysTitleOrTab(n->Name())) return true;
  if (n->Parent() && NameSaysTitleOrTab(n->Parent()->Name())) return true;
  // A line of Noto Sans takes about 1.36 of the size.
  return boxSize.y <= text.fontSize * text.lineSpacing * 1.36f * 2 + 2;
}

const Text::Fitted& LayOutText(const Text& text, Vec2 boxSize) {
  Text::Fitted& f = text.FitCache();
  const std::string& full = text.layoutText.empty() ? text.text : text.layoutText;
  bool fit = UsesBestFit(text, boxSize);
  // The 0.01 keeps a width of 99.995 from flooring to 99.
  int boxW = std::max(1, int(std::floor(boxSize.x + 0.01f))), boxH = std::max(1, int(std::floor(boxSize.y + 0.01f)));
  int px = std::clamp(int(std::lround(text.fontSize)), 2, 400);
  // Whatever changes the layout must be in this key, or a stale result is returned.
  std::string key = full;
  key += '\x1f' + std::to_string(px) + '|' + (text.bold ? "b" : "r") + '|' + std::to_string(text.lineSpacing) + '|' +
         text.font + '|' + (text.wrap ? "w" : "n") + '|' + (fit ? "f" : "-") + std::to_string(text.minFontScale) + '|' +
         std::to_string(boxW) + 'x' + std::to_string(boxH) + '|' + std::to_string(TextLanguageVersion());
  uint64_t h = std::hash<std::string>{}(key) | 1;  // 0 means "never laid out"
  if (f.key == h) return f;
  TextStyle style;
  style.pixelSize = px;
  style.bold = text.bold;
  style.wrapWidth = text.wrap ? boxW : 0;
  style.lineSpacing = text.lineSpacing;
  style.font = text.font;
  ++layoutsMade;
  TextLines lines = fit ? FitText(full, style, boxW, boxH, text.minFontScale) : BreakText(full, style);
  f = {};
  f.key = h;
  f.bestFit = fit;
  f.fontSize = lines.pixelSize ? lines.pixelSize : px;
  f.ellipsis = lines.ellipsis;
  f.cutWord = lines.cutWord;
  f.width = lines.width, f.height = lines.height;
  // The box's height holds the lines' body; a pixel of rounding is allowed.
  f.fits = !lines.ellipsis && lines.width <= boxW + 1 && lines.height <= boxH + 1;
  // Ranges index into `full`, which is layoutText when that is set, not text.
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    f.lines.push_back(lines.Line(full, i));
    f.ranges.push_back({lines.lines[i].begin, lines.lines[i].end});
  }
  return f;
}

uint64_t TextLayoutsMade() { return layoutsMade; }

}  // namespace rr
