#pragma once
#include <string>
#include <vector>

#include "platform/backends/surface.h"

typedef struct _TTF_Font TTF_Font;

namespace rr {

struct TextStyle {
  int pixelSize = 40;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 = one line per paragraph
  int align = 0;      // lines within the block: 0 left, 1 centre, 2 right
  float lineSpacing = 1;
  std::string font;   // a family tried before the default chain; empty = the chain only
};

// A piece of text set in one font with one script, as the shaper sees it.
struct TextRun {
  std::string utf8;
  TTF_Font* font = nullptr;
  const char* script = "Latn";  // ISO 15924 tag for HarfBuzz
};

// Splits text into runs: each code point goes to the face its script prefers, else to the
// first face of the chain that has the glyph, else to the main face (which draws its
// fallback glyph). Marks and joiners stay with the letter before them.
std::vector<TextRun> ItemizeText(const std::string& utf8, const TextStyle& style);

// Width in pixels of a single line of text, shaped run by run.
int MeasureTextWidth(const std::string& utf8, const TextStyle& style);

// The text laid out (wrapped, lines aligned) as a white picture whose alpha is the ink.
// Null for empty text or when no font can be had.
// padTop and padBottom are the rows that only faces taller than the main one reach; aligning
// the rest keeps mixed-script lines on the same baseline as plain ones.
struct TextBlock {
  SurfacePtr pixels;
  int lines = 0;
  int padTop = 0, padBottom = 0;
};
TextBlock RenderTextBlock(const std::string& utf8, const TextStyle& style);

}  // namespace rr
