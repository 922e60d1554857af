/*
 * Turns UTF-8 text into lines that fit a width or a box, and into white pictures of them. Text is
 * decoded to code points, each is given a face and a script, and neighbours that share both are
 * shaped as one piece. ICU marks where lines may start, the stretches between those marks are
 * measured once, and a greedy fill joins them into lines; best fit repeats that fill with scaled
 * widths. Layouts leave as byte ranges, so a line must be read back with the string it was made
 * from. Faces come from the shared FontLibrary, line-break rules from a cache kept per language.
 */
#include "platform/backends/text_layout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/backends/fonts.h"
#include "platform/core/log.h"
#include "platform/core/text_language.h"

namespace rr {
namespace {

struct CodePoint {
  char32_t c;
  uint32_t begin, end;  // byte range in the source text
};

// A byte that does not start a sequence with all its continuation bytes becomes U+FFFD and covers
// just itself, so decoding resumes at the next byte. The bytes E0 B8 81 give U+0E01 with range 0
// to 3; a lone B8 gives U+FFFD with a range of one. Ranges follow each other without gaps, so a
// run of code points can be cut straight out of the source.
std::vector<CodePoint> DecodeUtf8(const std::string& s) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = s[i];
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = 0xFFFD;
    bool ok = len > 0 && i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok) {
      c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
      for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    } else {
      len = 1;
    }
    out.push_back({c, uint32_t(i), uint32_t(i + len)});
    i += len;
  }
  return out;
}

enum class Script { Common, Inherited, Latin, Cyrillic, Devanagari, Thai, Tamil, Han, Hangul, Other };

// The order of the tests matters: the joiners U+200C and U+200D lie inside a block that is Common
// further down, and must come out as Inherited to stay with the letter before them. Digits, spaces
// and line breaks are Common. Kana and fullwidth forms count as Han, which sends them to the CJK
// face.
Script Classify(char32_t c) {
  if (c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0xBF) || c == 0xD7 || c == 0xF7) return Script::Common;
  if (c < 0x250 || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
  if (c >= 0x300 && c <= 0x36F) return Script::Inherited;
  if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
  if ((c >= 0x900 && c <= 0x97F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF))
    return Script::Devanagari;
  if (c >= 0xB80 && c <= 0xBFF) return Script::Tamil;
  if (c >= 0xE00 && c <= 0xE7F) return Script::Thai;
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return Script::Inherited;
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) || (c >= 0x2100 && c <= 0x27FF))
    return Script::Common;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
    return Script::Hangul;
  if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x9FFF) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
      (c >= 0x20000 && c <= 0x3FFFF))
    return Script::Han;
  return Script::Other;
}

// Itemize never stores Common or Inherited for a code point, so for its results the default case
// stands for Latin.
const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Devanagari:
      return "Deva";
    case Script::Thai:
      return "Thai";
    case Script::Tamil:
      return "Taml";
    case Script::Han:
      return "Hani";
    case Script::Hangul:
      return "Hang";
    case Script::Other:
      return "Zzzz";
    default:
      return "Latn";
  }
}

// Marks that belong to the letter before them: a line never breaks in front of one.
bool IsMark(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x900 && c <= 0x903) || (c >= 0x93A && c <= 0x94F) ||
         (c >= 0x951 && c <= 0x957) || c == 0x962 || c == 0x963 || c == 0xB82 || (c >= 0xBBE && c <= 0xBCD) ||
         c == 0xBD7 || c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E) || c == 0x200C ||
         c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}
bool IsVirama(char32_t c) { return c == 0x94D || c == 0xBCD; }
bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; }
// The text of one layout: code points with their fonts and scripts.
struct Shaped {
  std::string text;
  std::vector<CodePoint> cps;
  // font and script run parallel to cps, one entry per code point. After Itemize a font entry can
  // be null only when main is null too.
  std::vector<TTF_Font*> font;
  std::vector<Script> script;
  TTF_Font* main = nullptr;
};

// Lists the faces in order of fallback, leaving out those that could not be had and listing a face
// that serves two roles once. The first becomes `main`, whose ascent and descent define the body
// of a line; with no face at all it is null, and the layout functions return an empty result.
std::vector<TTF_Font*> Chain(const TextStyle& style, TTF_Font*& main) {
  FontLibrary& lib = FontLibrary::Shared();
  std::vector<TTF_Font*> chain;
  auto add = [&](TTF_Font* f) {
    if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
  };
  if (!style.font.empty()) add(lib.GetFamily(style.font, style.pixelSize, style.bold));
  add(lib.Get(FontRole::Sans, style.pixelSize, style.bold));
  for (FontRole r : {FontRole::Devanagari, FontRole::Thai, FontRole::Tamil, lib.CjkRole()})
    add(lib.Get(r, style.pixelSize, style.bold));
  main = chain.empty() ? nullptr : chain.front();
  return chain;
}

TTF_Font* Preferred(Script s, const TextStyle& style) {
  FontLibrary& lib = FontLibrary::Shared();
  switch (s) {
    case Script::Devanagari:
      return lib.Get(FontRole::Devanagari, style.pixelSize, style.bold);
    case Script::Thai:
      return lib.Get(FontRole::Thai, style.pixelSize, style.bold);
    case Script::Tamil:
      return lib.Get(FontRole::Tamil, style.pixelSize, style.bold);
    case Script::Han:
    case Script::Hangul:
      return lib.Get(lib.CjkRole(), style.pixelSize, style.bold);
    default:
      return lib.Get(FontRole::Sans, style.pixelSize, style.bold);
  }
}

bool Has(TTF_Font* f, char32_t c) { return f && TTF_GlyphIsProvided32(f, c) != 0; }

// Goes from left to right because a code point may take over the choice made for the one before
// it.
Shaped Itemize(const std::string& utf8, const TextStyle& style) {
  Shaped sh;
  sh.text = utf8;
  sh.cps = DecodeUtf8(utf8);
  std::vector<TTF_Font*> chain = Chain(style, sh.main);
  sh.font.resize(sh.cps.size(), sh.main);
  sh.script.resize(sh.cps.size(), Script::Latin);
  TTF_Font* custom = style.font.empty() || chain.empty() ? nullptr : chain.front();
  for (size_t i = 0; i < sh.cps.size(); ++i) {
    char32_t c = sh.cps[i].c;
    Script s = Classify(c);
    bool hasPrev = i > 0;
    // A mark or joiner takes the previous face even if that face lacks it, since a letter and its
    // mark are shaped together only inside one piece. Spaces, digits and punctuation follow only
    // when the face has the glyph, so "ไทย 5" can stay one piece instead of two.
    if ((s == Script::Inherited || s == Script::Common) && hasPrev &&
        (s == Script::Inherited || Has(sh.font[i - 1], c))) {
      sh.font[i] = sh.font[i - 1];
      sh.script[i] = sh.script[i - 1];
      continue;
    }
    // The style's own family comes before the face the script prefers, so it draws whatever it has
    // glyphs for; walking the whole chain is the last resort.
    TTF_Font* pick = nullptr;
    if (Has(custom, c))
      pick = custom;
    else if (TTF_Font* p = Preferred(s, style); Has(p, c))
      pick = p;
    else
      for (TTF_Font* f : chain)
        if (Has(f, c)) {
          pick = f;
          break;
        }
    sh.font[i] = pick ? pick : sh.main;
    // A digit or sign with no neighbour to follow is shaped as Latin.
    sh.script[i] = (s == Script::Common || s == Script::Inherited) ? Script::Latin : s;
  }
  return sh;
}

struct Piece {
  TTF_Font* font;
  Script script;
  size_t a, b;  // code point range
};

// Groups code points into the longest runs with the same face and script. Line breaks are left out
// and end a run, because the next index no longer equals out.back().b: "ab\ncd" gives 0 to 2 and 3
// to 5.
std::vector<Piece> Pieces(const Shaped& sh, size_t a, size_t b) {
  std::vector<Piece> out;
  for (size_t i = a; i < b; ++i) {
    if (sh.cps[i].c == '\n' || sh.cps[i].c == '\r') continue;
    if (!out.empty() && out.back().b == i && out.back().font == sh.font[i] && out.back().script == sh.script[i])
      out.back().b = i + 1;
    else
      out.push_back({sh.font[i], sh.script[i], i, i + 1});
  }
  return out;
}

// Needs a < b, since it reads cps[b - 1]. Tabs become spaces here so that measuring and drawing
// see the same text.
std::string Bytes(const Shaped& sh, size_t a, size_t b) {
  std::string s = sh.text.substr(sh.cps[a].begin, sh.cps[b - 1].end - sh.cps[a].begin);
  for (char& ch : s)
    if (ch == '\t') ch = ' ';
  return s;
}

// The script is a setting of the face itself, which pieces in other scripts may share, so it has
// to be set again before each piece is measured or drawn.
void PrepareFont(TTF_Font* f, Script s) { TTF_SetFontScriptName(f, ScriptTag(s)); }

// Adds up the pieces, each shaped on its own. Newlines count for nothing but spaces at the end do,
// so a caller that wants the ink alone trims with TrimEnd first. An empty range gives 0.
int Width(const Shaped& sh, size_t a, size_t b) {
  int total = 0;
  for (const Piece& p : Pieces(sh, a, b)) {
    if (!p.font) continue;
    PrepareFont(p.font, p.script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(p.font, Bytes(sh, p.a, p.b).c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

size_t TrimEnd(const Shaped& sh, size_t a, size_t b) {
  while (b > a && (IsSpace(sh.cps[b - 1].c) || sh.cps[b - 1].c == '\n' || sh.cps[b - 1].c == '\r')) --b;
  return b;
}

// The line-break rules of the text language, made once per language (ICU builds a rule
// iterator in tens of microseconds; setting a new text into one is cheap).
struct BreakRules {
  std::unique_ptr<icu::BreakIterator> lines, clusters;
  bool keepAll = false;
};

// The reference stays valid because entries of a std::map do not move when others are added. The
// iterators hold the text being walked and nothing here locks, so calls must come from one thread
// at a time.
BreakRules& RulesFor(const std::string& tag) {
  static std::map<std::string, BreakRules> cache;
  auto it = cache.find(tag);
  if (it != cache.end()) return it->second;
  BreakRules r;
  FontRole cjk = FontLibrary::CjkRoleFor(tag);
  std::string name = tag;
  // Chinese and Japanese keep the strict kinsoku rules; Korean breaks between words only.
  bool strict = cjk == FontRole::CjkJP || (tag.rfind("zh", 0) == 0);
  r.keepAll = cjk == FontRole::CjkKR;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(name, status);
  // A tag ICU cannot read falls back to the root locale and its general rules.
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    locale = icu::Locale::getRoot();
  }
  if (strict) locale.setKeywordValue("lb", "strict", status);
  // ICU calls do nothing when handed a failed status, so it is cleared before each creation;
  // failing to set the keyword costs only the strict rules.
  status = U_ZERO_ERROR;
  r.lines.reset(icu::BreakIterator::createLineInstance(locale, status));
  if (U_FAILURE(status)) {
    Log::Error(std::string("text: no line-break rules for '") + tag + "': " + u_errorName(status));
    r.lines.reset();
  }
  status = U_ZERO_ERROR;
  r.clusters.reset(icu::BreakIterator::createCharacterInstance(locale, status));
  if (U_FAILURE(status)) r.clusters.reset();
  return cache.emplace(tag, std::move(r)).first->second;
}

// The text as UTF-16 for ICU, and the code point each UTF-16 unit belongs to.
icu::UnicodeString Utf16(const Shaped& sh, std::vector<uint32_t>& cpOf) {
  icu::UnicodeString u;
  cpOf.clear();
  for (size_t i = 0; i < sh.cps.size(); ++i) {
    u.append(UChar32(sh.cps[i].c));
    cpOf.push_back(uint32_t(i));
    if (sh.cps[i].c >= 0x10000) cpOf.push_back(uint32_t(i));
  }
  // One entry past the end, so that the boundary ICU reports at the end of the text maps to the
  // code point count. For "a" followed by U+1F600 the map is 0, 1, 1, 2.
  cpOf.push_back(uint32_t(sh.cps.size()));
  return u;
}

// What keep-all treats as part of a word: letters, their marks and numbers. The first comparison
// spans the letter categories, and Hangul syllables fall in it as "other letter".
bool IsLetterUnit(char32_t c) {
  int8_t t = u_charType(UChar32(c));
  return (t >= U_UPPERCASE_LETTER && t <= U_OTHER_LETTER) || t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK ||
         t == U_COMBINING_SPACING_MARK || t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

// breakBefore[i]: a line may start at code point i. clusterBefore[i]: a cut between letters
// may fall before i (used when a word alone is wider than the line).
struct Breaks {
  std::vector<bool> line, cluster;
};

// Takes ICU's boundaries, then only removes some of them. The result depends on the code points
// and the text language, not on faces or size, so one call serves every size FitText tries.
// Entries 0 and n stay false: the two ends of the text are not breaks.
Breaks FindBreaks(const Shaped& sh) {
  size_t n = sh.cps.size();
  Breaks b;
  b.line.assign(n + 1, false);
  b.cluster.assign(n + 1, false);
  if (n == 0) return b;
  BreakRules& rules = RulesFor(TextLanguage());
  std::vector<uint32_t> cpOf;
  icu::UnicodeString u = Utf16(sh, cpOf);
  if (rules.lines) {
    rules.lines->setText(u);
    for (int32_t p = rules.lines->next(); p != icu::BreakIterator::DONE; p = rules.lines->next())
      if (p > 0 && size_t(p) < cpOf.size()) b.line[cpOf[size_t(p)]] = true;
    rules.lines->setText(icu::UnicodeString());
  } else {
    // Without ICU's rules a line may start only at the first character after spaces.
    for (size_t i = 1; i < n; ++i) b.line[i] = IsSpace(sh.cps[i - 1].c) && !IsSpace(sh.cps[i].c);
  }
  // The Thai dictionary does not know every loanword and may leave one consonant on its own
  // ("สิบลุ|ค|เพื่อ" for "สิบลุคเพื่อ"); no Thai word is a lone consonant, so it stays with the
  // word before it.
  auto thaiConsonant = [](char32_t c) { return c >= 0xE01 && c <= 0xE2E; };
  for (size_t i = 1; i < n; ++i) {
    // Only a consonant that continues Thai text is looked at; after a space or a Latin letter
    // there is no Thai word for it to join.
    if (!b.line[i] || !thaiConsonant(sh.cps[i].c) || (!thaiConsonant(sh.cps[i - 1].c) && !IsMark(sh.cps[i - 1].c)))
      continue;
    size_t j = i + 1;
    while (j < n && IsMark(sh.cps[j].c)) ++j;
    // j is still i + 1 only when no mark follows the consonant. In the example above the break
    // before "ค" goes and the one after it stays.
    if (j == i + 1 && (j == n || b.line[j] || IsSpace(sh.cps[j].c))) b.line[i] = false;
  }
  // A break survives only where one side is a space or punctuation, so "한국 사람" can break before
  // "사" but not inside either word.
  if (rules.keepAll)
    for (size_t i = 1; i < n; ++i)
      if (b.line[i] && IsLetterUnit(sh.cps[i - 1].c) && IsLetterUnit(sh.cps[i].c)) b.line[i] = false;
  if (rules.clusters) {
    rules.clusters->setText(u);
    for (int32_t p = rules.clusters->next(); p != icu::BreakIterator::DONE; p = rules.clusters->next())
      if (p > 0 && size_t(p) < cpOf.size()) b.cluster[cpOf[size_t(p)]] = true;
    rules.clusters->setText(icu::UnicodeString());
  } else {
    for (size_t i = 1; i < n; ++i) b.cluster[i] = !IsMark(sh.cps[i].c);
  }
  // A conjunct is one letter to a reader: no cut after a virama.
  for (size_t i = 1; i < n; ++i)
    if (IsVirama(sh.cps[i - 1].c)) b.cluster[i] = false;
  b.line[0] = b.cluster[0] = false;
  b.line[n] = b.cluster[n] = false;
  return b;
}

// Pieces between break opportunities, measured once: a line is a run of them.
struct Segment {
  size_t a, b;      // code points; b includes trailing spaces
  int advance = 0;  // width with its trailing spaces
  int ink = 0;      // width without them (when it ends a line)
  bool newlineAfter = false;
};

// A segment ends at a break opportunity, a newline or the end of the text: "ab cd\n" gives "ab "
// and "cd\n", the second with newlineAfter set. A line's width is later the sum of its segments,
// so nothing is measured again unless a word has to be cut.
std::vector<Segment> Segments(const Shaped& sh, const Breaks& br) {
  std::vector<Segment> out;
  size_t n = sh.cps.size(), start = 0;
  for (size_t i = 1; i <= n; ++i) {
    bool hard = sh.cps[i - 1].c == '\n';
    if (i < n && !br.line[i] && !hard) continue;
    Segment s{start, i};
    s.newlineAfter = hard;
    size_t inkEnd = TrimEnd(sh, start, i);
    s.ink = inkEnd > start ? Width(sh, start, inkEnd) : 0;
    // With no white space at the end both widths are the same, which saves shaping the segment
    // twice.
    s.advance = inkEnd == i ? s.ink : Width(sh, start, i - (hard ? 1 : 0));
    out.push_back(s);
    start = i;
  }
  return out;
}

struct Metrics {
  int ascent = 0, descent = 0, skip = 0, mainAscent = 0, mainDescent = 0;
};

// mainAscent and mainDescent give the body a layout is judged by, while ascent and descent grow to
// the tallest face used, for drawing. The largest skip is taken for the whole text, so lines are
// evenly spaced whatever scripts they hold. SDL_ttf reports descent as a negative number, hence
// the minus signs.
Metrics MetricsOf(const Shaped& sh) {
  Metrics m;
  if (!sh.main) return m;
  m.mainAscent = TTF_FontAscent(sh.main), m.mainDescent = -TTF_FontDescent(sh.main);
  m.ascent = m.mainAscent, m.descent = m.mainDescent, m.skip = TTF_FontLineSkip(sh.main);
  std::vector<TTF_Font*> seen;
  for (TTF_Font* f : sh.font) {
    if (!f || f == sh.main || std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
    seen.push_back(f);
    m.ascent = std::max(m.ascent, TTF_FontAscent(f));
    m.descent = std::max(m.descent, -TTF_FontDescent(f));
    m.skip = std::max(m.skip, TTF_FontLineSkip(f));
  }
  return m;
}

// Baseline to baseline in whole pixels: a skip of 47 at spacing 1.1 gives 52. The minimum of 1
// matters to FitText, whose count of the lines that fit ends only because each line adds height.
int Advance(const Metrics& m, float lineSpacing) { return std::max(1, int(m.skip * lineSpacing + 0.5f)); }

// Lines from measured segments, widths multiplied by `scale` (a trial size against the one
// measured). Words wider than the line are cut between clusters, measured for real.
struct Trial {
  std::vector<TextLines::Span> lines;  // code point ranges
  std::vector<int> widths;
  bool cutWord = false;
};

// A segment joins the open line while the line, the spaces waiting behind it and the segment's ink
// fit `wrap`. Spaces count only once something follows them: with wrap 100, a line of 60 and
// spaces of 10 take a word of 30 but not one of 35. A wrap of 0 breaks at newlines only.
Trial Fill(const Shaped& sh, const Breaks& br, const std::vector<Segment>& segs, int wrap, float scale, bool cutWords) {
  Trial t;
  // Rounds up so that a scaled width is not underrated; the 0.01 keeps float noise from pushing a
  // whole number up to the next pixel.
  auto w = [scale](int v) { return int(std::ceil(v * scale - 0.01f)); };
  size_t lineStart = segs.empty() ? 0 : segs.front().a;
  int lineW = 0, pendingAdvance = 0;  // the line's width so far; the last segment's spaces
  size_t lineEnd = lineStart;
  bool open = false;
  auto flush = [&](size_t end) {
    t.lines.push_back({lineStart, TrimEnd(sh, lineStart, end)});
    t.widths.push_back(lineW);
    lineW = 0, pendingAdvance = 0, open = false;
  };
  for (const Segment& s : segs) {
    int ink = w(s.ink), adv = w(s.advance);
    if (open && wrap > 0 && lineW + pendingAdvance + ink > wrap) flush(lineEnd);
    if (!open) lineStart = s.a, open = true;
    // The line is still empty, so moving the word down would not help. cutWord is set even when
    // cutting is not allowed, and that is how FitText learns that the size fails.
    if (wrap > 0 && lineW == 0 && ink > wrap) {
      t.cutWord = true;
      if (!cutWords) {
        lineW = ink;  // the caller tries a smaller size first
      } else {
        // Cut between clusters, each piece as wide as fits.
        size_t from = s.a, end = TrimEnd(sh, s.a, s.b);
        while (from < end) {
          // Each round takes at least one whole cluster, even one wider than `wrap`, so the loop
          // always advances. With letters 40 wide and wrap 100, a word of five is split into two,
          // two and one; the last part stays open for the next segment to join.
          size_t cut = from + 1;
          for (size_t k = from + 1; k <= end; ++k) {
            if (k < end && !br.cluster[k]) continue;
            if (w(Width(sh, from, k)) > wrap) break;
            cut = k;
          }
          while (cut < end && !br.cluster[cut]) ++cut;
          if (cut >= end) break;
          lineStart = from;
          lineW = w(Width(sh, from, cut));
          flush(cut);
          lineStart = from = cut;
          open = true;
        }
        lineStart = from;
        lineW = w(Width(sh, from, end));
      }
      pendingAdvance = adv - ink;
      lineEnd = s.b;
      if (s.newlineAfter) flush(s.b - 1);
      continue;
    }
    lineW += pendingAdvance + ink;
    pendingAdvance = adv - ink;
    lineEnd = s.b;
    if (s.newlineAfter) flush(s.b - 1);
  }
  // A newline at the end opens one more, empty line, so "a\n" gives two lines; an empty text gives
  // one.
  if (open || t.lines.empty() || (!segs.empty() && segs.back().newlineAfter)) {
    if (!open) lineStart = lineEnd = sh.cps.size();
    flush(lineEnd);
  }
  return t;
}

TextLines ToLines(const Shaped& sh, const Trial& t, const Metrics& m, float lineSpacing, int px) {
  TextLines out;
  out.pixelSize = px;
  out.cutWord = t.cutWord;
  for (size_t i = 0; i < t.lines.size(); ++i) {
    auto [a, b] = t.lines[i];
    // The empty line after a final newline starts at the code point count, past the last entry of
    // cps, and becomes an empty range at the end of the text.
    size_t begin = a < sh.cps.size() ? sh.cps[a].begin : sh.text.size();
    size_t end = b > a ? sh.cps[b - 1].end : begin;
    out.lines.push_back({begin, end});
    out.width = std::max(out.width, t.widths[i]);
  }
  int lines = int(out.lines.size());
  // A body of 48 with an advance of 50 makes 148 for three lines.
  out.height = lines ? m.mainAscent + m.mainDescent + Advance(m, lineSpacing) * (lines - 1) : 0;
  return out;
}

TextStyle AtSize(TextStyle style, int px) {
  style.pixelSize = std::clamp(px, 2, 400);
  return style;
}

}  // namespace

// An index past the last line gives an empty string. The ellipsis is added here because a byte
// range of the source cannot hold it.
std::string TextLines::Line(const std::string& utf8, size_t i) const {
  if (i >= lines.size()) return {};
  std::string s = utf8.substr(std::min(lines[i].begin, utf8.size()), lines[i].end - lines[i].begin);
  for (char& ch : s)
    if (ch == '\t') ch = ' ';
  if (ellipsis && i + 1 == lines.size()) s += "\u2026";
  return s;
}

std::string TextLines::Joined(const std::string& utf8) const {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + Line(utf8, i);
  return out;
}

std::vector<TextRun> ItemizeText(const std::string& utf8, const TextStyle& style) {
  Shaped sh = Itemize(utf8, style);
  std::vector<TextRun> runs;
  for (const Piece& p : Pieces(sh, 0, sh.cps.size()))
    runs.push_back({Bytes(sh, p.a, p.b), p.font, ScriptTag(p.script)});
  return runs;
}

// Newlines add no width and do not start over, so the widths of several lines would be summed.
int MeasureTextWidth(const std::string& utf8, const TextStyle& style) {
  Shaped sh = Itemize(utf8, style);
  return Width(sh, 0, sh.cps.size());
}

std::vector<size_t> LineBreakOpportunities(const std::string& utf8) {
  Shaped sh;
  sh.text = utf8;
  sh.cps = DecodeUtf8(utf8);
  Breaks br = FindBreaks(sh);
  std::vector<size_t> out;
  for (size_t i = 1; i < sh.cps.size(); ++i)
    if (br.line[i]) out.push_back(sh.cps[i].begin);
  return out;
}

// Measures at the very size asked for, so the scale is 1 and a word that is too wide is cut at
// once.
TextLines BreakText(const std::string& utf8, const TextStyle& style) {
  Shaped sh = Itemize(utf8, style);
  if (!sh.main) return {};
  Breaks br = FindBreaks(sh);
  std::vector<Segment> segs = Segments(sh, br);
  Trial t = Fill(sh, br, segs, style.wrapWidth, 1.f, true);
  return ToLines(sh, t, MetricsOf(sh), style.lineSpacing, style.pixelSize);
}

TextLines FitText(const std::string& utf8, const TextStyle& style, int boxWidth, int boxHeight, float minScale) {
  const int authored = std::clamp(style.pixelSize, 2, 400);
  // Rounded up so that the size does not drop below the share asked for: 40 at 0.51 gives 21.
  const int smallest = std::clamp(int(std::ceil(authored * std::clamp(minScale, 0.05f, 1.f) - 1e-3f)), 2, authored);
  // style.wrapWidth only switches wrapping on; the width used is the box's.
  const int wrap = style.wrapWidth > 0 ? boxWidth : 0;
  Shaped sh = Itemize(utf8, AtSize(style, authored));
  if (!sh.main) return {};
  Breaks br = FindBreaks(sh);
  std::vector<Segment> segs = Segments(sh, br);
  Metrics m = MetricsOf(sh);
  // Shaped widths scale with the size to within a tenth of a percent (measured over the
  // scripts of the game); a smaller size is judged from the widths at the authored size with
  // a margin of half a percent and a pixel, a line's height with a pixel. Measuring again at
  // each size would load every glyph again (CJK faces: most of a millisecond).
  auto scaleAt = [&](int px) { return px == authored ? 1.f : float(px) / authored * 1.005f; };
  // Below the authored size each line gets a spare pixel: a body and an advance of 48, at 30
  // instead of 40, make 108 for three lines and are taken as 111.
  auto bodyAt = [&](int px, size_t lines) {
    if (px == authored) return m.mainAscent + m.mainDescent + Advance(m, style.lineSpacing) * (int(lines) - 1);
    float k = float(px) / authored;
    return int(std::ceil((m.mainAscent + m.mainDescent) * k + Advance(m, style.lineSpacing) * k * (int(lines) - 1))) +
           int(lines);
  };
  // The extra pixel is the width's margin: 200 measured at 40 becomes 151 at 30, then 152.
  auto trial = [&](int px, bool cutWords) {
    Trial t = Fill(sh, br, segs, wrap, scaleAt(px), cutWords);
    if (px != authored)
      for (int& w : t.widths) w += 1;
    return t;
  };
  auto fits = [&](const Trial& t, int px) {
    int widest = 0;
    for (int w : t.widths) widest = std::max(widest, w);
    return !t.cutWord && widest <= boxWidth && bodyAt(px, t.lines.size()) <= boxHeight;
  };
  auto result = [&](const Trial& t, int px) {
    TextLines out = ToLines(sh, t, m, style.lineSpacing, px);
    out.height = bodyAt(px, t.lines.size());
    return out;
  };
  if (Trial t = trial(authored, false); fits(t, authored)) return result(t, authored);
  // Binary search for the largest size that fits, relying on smaller sizes fitting whenever a
  // larger one does. Between 22 and 39 it tries 30, then 35 if that fits or 25 if not. best stays
  // 0 when none fits, which is no valid size.
  int lo = smallest, hi = authored - 1, best = 0;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fits(trial(mid, false), mid))
      best = mid, lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (best) return result(trial(best, false), best);
  // Nothing fits: the smallest size, words cut only when one alone is too wide, and an
  // ellipsis after the last line that fits.
  Trial t = trial(smallest, true);
  // One line is kept even when the box is lower than that.
  int room = 1;
  while (bodyAt(smallest, size_t(room + 1)) <= boxHeight) ++room;
  bool tooWide = false;
  for (int w : t.widths) tooWide = tooWide || w > boxWidth;
  if (int(t.lines.size()) <= room && !tooWide) return result(t, smallest);
  size_t keep = std::min(t.lines.size(), size_t(room));
  t.lines.resize(keep), t.widths.resize(keep);
  const float k = scaleAt(smallest);
  auto scaled = [k](int w) { return int(std::ceil(w * k)) + 1; };
  int dots = scaled(MeasureTextWidth("\u2026", AtSize(style, authored)));
  Itemize(utf8, AtSize(style, authored));  // the faces back at the size `sh` was measured at
  auto& [a, b] = t.lines.back();
  size_t end = b;
  // Drops whole clusters from the last line until it fits together with the ellipsis. If none can
  // stay, the ellipsis stands alone, even in a box narrower than it.
  while (end > a && scaled(Width(sh, a, TrimEnd(sh, a, end))) + dots > boxWidth) {
    --end;
    while (end > a && !br.cluster[end]) --end;
  }
  b = TrimEnd(sh, a, end);
  t.widths.back() = (b > a ? scaled(Width(sh, a, b)) : 0) + dots;
  TextLines out = result(t, smallest);
  out.ellipsis = true;
  return out;
}

TextBlock RenderTextLines(const std::vector<std::string>& lineTexts, const TextStyle& style) {
  TextBlock block;
  if (lineTexts.empty()) return block;
  // Joined so that faces are chosen and metrics taken once for the whole block. A newline inside a
  // given string therefore starts a line of its own.
  std::string all;
  for (size_t i = 0; i < lineTexts.size(); ++i) all += (i ? "\n" : "") + lineTexts[i];
  if (all.empty()) return block;
  Shaped sh = Itemize(all, style);
  if (!sh.main) return block;
  // Code point ranges of the lines.
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = 0;
  for (size_t i = 0; i <= sh.cps.size(); ++i)
    if (i == sh.cps.size() || sh.cps[i].c == '\n') {
      lines.push_back({start, i});
      start = i + 1;
    }
  Metrics m = MetricsOf(sh);
  int advance = Advance(m, style.lineSpacing);
  // With a main ascent of 38 and another face in the text reaching 45, padTop is 7.
  block.padTop = m.ascent - m.mainAscent;
  block.padBottom = m.descent - m.mainDescent;
  std::vector<int> widths;
  int maxW = 1;
  for (auto& [a, b] : lines) {
    widths.push_back(Width(sh, a, TrimEnd(sh, a, b)));
    maxW = std::max(maxW, widths.back());
  }
  constexpr int kMaxSide = 8192;
  // One empty pixel on each side, matching the pen's start at 1. Ink beyond kMaxSide is dropped by
  // the bounds tests in the copy loops.
  int w = std::min(kMaxSide, maxW + 2);
  int h = std::min(kMaxSide, m.ascent + m.descent + advance * int(lines.size() - 1));
  block.pixels = NewArgbSurface(w, h);
  block.lines = int(lines.size());
  if (!block.pixels) return block;
  SDL_Surface* dst = block.pixels.get();
  SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < lines.size(); ++li) {
    auto [a, b] = lines[li];
    // With the widest line at 100 and this one at 60, the pen starts at 1, 21 or 41 for left,
    // centre or right.
    int pen = 1 + (style.align == 1 ? (maxW - widths[li]) / 2 : style.align == 2 ? maxW - widths[li] : 0);
    int baseline = m.ascent + advance * int(li);
    for (const Piece& p : Pieces(sh, a, TrimEnd(sh, a, b))) {
      if (!p.font) continue;
      PrepareFont(p.font, p.script);
      std::string bytes = Bytes(sh, p.a, p.b);
      SDL_Surface* run = TTF_RenderUTF8_Blended(p.font, bytes.c_str(), white);
      if (!run) continue;
      SurfacePtr argb = run->format->format == SDL_PIXELFORMAT_ARGB8888 ? WrapSurface(run) : ToArgb(run);
      // When argb holds `run` itself, freeing it here would leave argb pointing at released
      // pixels; a converted copy leaves `run` to be freed.
      if (argb.get() != run) SDL_FreeSurface(run);
      if (!argb) continue;
      // A run's picture begins at its own face's ascent above the baseline, so faces of different
      // heights line up.
      int oy = baseline - TTF_FontAscent(p.font);
      // Coverage adds up where neighbouring runs touch; colour stays white.
      for (int y = 0; y < argb->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < argb->w; ++x) {
          int dx = pen + x;
          if (dx < 0 || dx >= dst->w) continue;
          uint32_t sa = s[x] >> 24, da = d[dx] >> 24;
          if (sa == 0) continue;
          uint32_t na = std::min<uint32_t>(255, sa + da);
          d[dx] = (na << 24) | 0x00FFFFFFu;
        }
      }
      int adv = 0, hh = 0;
      // The pen moves by the advance that Width adds up, not by the picture's width, so runs land
      // where the alignment expects them.
      TTF_SizeUTF8(p.font, bytes.c_str(), &adv, &hh);
      pen += adv;
    }
  }
  return block;
}

// Lines are handed on as strings without the spaces at their breaks, so those do not shift centred
// or right-aligned lines.
TextBlock RenderTextBlock(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  TextLines lines = BreakText(utf8, style);
  std::vector<std::string> texts;
  for (size_t i = 0; i < lines.lines.size(); ++i) texts.push_back(lines.Line(utf8, i));
  return RenderTextLines(texts, style);
}

}  // namespace rr
