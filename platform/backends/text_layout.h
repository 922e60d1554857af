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
  std::string font;  // a family tried before the default chain; empty = the chain only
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

// Where a line may break, by the Unicode line-breaking rules for the text language (ICU):
// Thai between dictionary words, Chinese and Japanese between characters except before closing
// punctuation, small kana and the like (strict kinsoku), Korean only at spaces and punctuation
// (keep-all), other scripts between words. Byte offsets into `utf8`, each the start of a line
// that may follow; the end of the text is not listed.
std::vector<size_t> LineBreakOpportunities(const std::string& utf8);

// A text broken into lines. Each line is a byte range of the text (spaces at a break left out);
// an ellipsis, when the text had to be cut, follows the last line.
struct TextLines {
  struct Span {
    size_t begin = 0, end = 0;
  };
  int pixelSize = 0;
  std::vector<Span> lines;
  bool ellipsis = false;  // the text did not fit even at the smallest size and was cut
  bool cutWord = false;   // a word wider than the line was cut between letters
  int width = 0;          // the widest line
  int height = 0;         // the lines' body: the main face's ascent to the last descent
  std::string Line(const std::string& utf8, size_t i) const;  // with the ellipsis on the last
  std::string Joined(const std::string& utf8) const;          // lines joined by '\n'
};

// Breaks `utf8` into lines of at most style.wrapWidth pixels (0: only at newlines), at the
// break opportunities; a word wider than the line is cut between clusters.
TextLines BreakText(const std::string& utf8, const TextStyle& style);

// Best fit: the largest pixel size from style.pixelSize down to minScale of it at which the
// text, wrapped at boxWidth (when style.wrapWidth > 0; else on its own lines), fits the box
// without cutting a word. When none does, the smallest size, with words cut only when one alone
// is wider than the box and, if the lines are still too many or too wide, the last line that
// fits ending in an ellipsis. Widths are measured once at the authored size; the size chosen is
// checked with a real measurement.
TextLines FitText(const std::string& utf8, const TextStyle& style, int boxWidth, int boxHeight, float minScale);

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
// The given lines (style.wrapWidth is not used), at style.pixelSize.
TextBlock RenderTextLines(const std::vector<std::string>& lines, const TextStyle& style);

}  // namespace rr
