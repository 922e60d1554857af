#include "platform/backends/text_layout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "platform/backends/fonts.h"
#include "platform/core/log.h"

namespace rr {
namespace {

struct CodePoint {
  char32_t c;
  uint32_t begin, end;  // byte range in the source text
};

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

Script Classify(char32_t c) {
  if (c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0xBF) || c == 0xD7 || c == 0xF7) return Script::Common;
  if (c < 0x250 || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
  if (c >= 0x300 && c <= 0x36F) return Script::Inherited;
  if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
  if ((c >= 0x900 && c <= 0x97F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF)) return Script::Devanagari;
  if (c >= 0xB80 && c <= 0xBFF) return Script::Tamil;
  if (c >= 0xE00 && c <= 0xE7F) return Script::Thai;
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return Script::Inherited;
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) || (c >= 0x2100 && c <= 0x27FF)) return Script::Common;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return Script::Hangul;
  if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x9FFF) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
      (c >= 0x20000 && c <= 0x3FFFF))
    return Script::Han;
  return Script::Other;
}

const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Cyrillic: return "Cyrl";
    case Script::Devanagari: return "Deva";
    case Script::Thai: return "Thai";
    case Script::Tamil: return "Taml";
    case Script::Han: return "Hani";
    case Script::Hangul: return "Hang";
    case Script::Other: return "Zzzz";
    default: return "Latn";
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
bool IsCjk(char32_t c) { return Classify(c) == Script::Han || Classify(c) == Script::Hangul; }
// CJK punctuation that may not start a line.
bool NoBreakBefore(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F || c == 0xFF09 ||
         c == 0x300D || c == 0x300F || c == 0xFF1A || c == 0xFF1B;
}

// The text of one layout: code points with their fonts and scripts.
struct Shaped {
  std::string text;
  std::vector<CodePoint> cps;
  std::vector<TTF_Font*> font;
  std::vector<Script> script;
  TTF_Font* main = nullptr;
};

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
    case Script::Devanagari: return lib.Get(FontRole::Devanagari, style.pixelSize, style.bold);
    case Script::Thai: return lib.Get(FontRole::Thai, style.pixelSize, style.bold);
    case Script::Tamil: return lib.Get(FontRole::Tamil, style.pixelSize, style.bold);
    case Script::Han:
    case Script::Hangul: return lib.Get(lib.CjkRole(), style.pixelSize, style.bold);
    default: return lib.Get(FontRole::Sans, style.pixelSize, style.bold);
  }
}

bool Has(TTF_Font* f, char32_t c) { return f && TTF_GlyphIsProvided32(f, c) != 0; }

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
    if ((s == Script::Inherited || s == Script::Common) && hasPrev &&
        (s == Script::Inherited || Has(sh.font[i - 1], c))) {
      sh.font[i] = sh.font[i - 1];
      sh.script[i] = sh.script[i - 1];
      continue;
    }
    TTF_Font* pick = nullptr;
    if (Has(custom, c)) pick = custom;
    else if (TTF_Font* p = Preferred(s, style); Has(p, c)) pick = p;
    else
      for (TTF_Font* f : chain)
        if (Has(f, c)) {
          pick = f;
          break;
        }
    sh.font[i] = pick ? pick : sh.main;
    sh.script[i] = (s == Script::Common || s == Script::Inherited) ? Script::Latin : s;
  }
  return sh;
}

struct Piece {
  TTF_Font* font;
  Script script;
  size_t a, b;  // code point range
};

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

std::string Bytes(const Shaped& sh, size_t a, size_t b) {
  std::string s = sh.text.substr(sh.cps[a].begin, sh.cps[b - 1].end - sh.cps[a].begin);
  for (char& ch : s)
    if (ch == '\t') ch = ' ';
  return s;
}

void PrepareFont(TTF_Font* f, Script s) { TTF_SetFontScriptName(f, ScriptTag(s)); }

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

// May a line break between code points i - 1 and i?
bool BreakBefore(const Shaped& sh, size_t i) {
  char32_t prev = sh.cps[i - 1].c, c = sh.cps[i].c;
  if (IsMark(c) || NoBreakBefore(c)) return false;
  if (IsSpace(prev)) return !IsSpace(c);
  return IsCjk(c) || IsCjk(prev);
}

// Between clusters: used when a word alone is wider than the line.
bool ClusterBoundary(const Shaped& sh, size_t i) { return !IsMark(sh.cps[i].c) && !IsVirama(sh.cps[i - 1].c); }

std::vector<std::pair<size_t, size_t>> BreakLines(const Shaped& sh, int wrapWidth) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t n = sh.cps.size(), start = 0, i = 0;
  while (start <= n) {
    // One paragraph: up to the next newline.
    size_t end = start;
    while (end < n && sh.cps[end].c != '\n') ++end;
    size_t lineStart = start;
    if (wrapWidth > 0) {
      size_t lastBreak = lineStart;
      for (i = lineStart + 1; i <= end; ++i) {
        if (i < end && !BreakBefore(sh, i)) continue;
        if (Width(sh, lineStart, TrimEnd(sh, lineStart, i)) <= wrapWidth) {
          lastBreak = i;
          continue;
        }
        if (lastBreak > lineStart) {
          lines.push_back({lineStart, lastBreak});
          lineStart = lastBreak;
          while (lineStart < end && IsSpace(sh.cps[lineStart].c)) ++lineStart;
          lastBreak = lineStart;
          i = lineStart;
          continue;
        }
        // A word wider than the line: cut it between clusters.
        size_t cut = lineStart + 1;
        for (size_t k = lineStart + 1; k < i; ++k)
          if (ClusterBoundary(sh, k) && Width(sh, lineStart, k) <= wrapWidth) cut = k;
          else if (Width(sh, lineStart, k) > wrapWidth) break;
        while (cut < i && !ClusterBoundary(sh, cut)) ++cut;
        lines.push_back({lineStart, cut});
        lineStart = cut;
        lastBreak = lineStart;
        i = lineStart;
      }
    }
    lines.push_back({lineStart, end});
    if (end >= n) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<TextRun> ItemizeText(const std::string& utf8, const TextStyle& style) {
  Shaped sh = Itemize(utf8, style);
  std::vector<TextRun> runs;
  for (const Piece& p : Pieces(sh, 0, sh.cps.size())) runs.push_back({Bytes(sh, p.a, p.b), p.font, ScriptTag(p.script)});
  return runs;
}

int MeasureTextWidth(const std::string& utf8, const TextStyle& style) {
  Shaped sh = Itemize(utf8, style);
  return Width(sh, 0, sh.cps.size());
}

TextBlock RenderTextBlock(const std::string& utf8, const TextStyle& style) {
  TextBlock block;
  if (utf8.empty()) return block;
  Shaped sh = Itemize(utf8, style);
  if (!sh.main) return block;
  auto lines = BreakLines(sh, style.wrapWidth);

  int ascent = TTF_FontAscent(sh.main), descent = -TTF_FontDescent(sh.main), skip = TTF_FontLineSkip(sh.main);
  for (TTF_Font* f : sh.font) {
    if (!f || f == sh.main) continue;
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
    skip = std::max(skip, TTF_FontLineSkip(f));
  }
  int advance = std::max(1, int(skip * style.lineSpacing + 0.5f));
  block.padTop = ascent - TTF_FontAscent(sh.main);
  block.padBottom = descent + TTF_FontDescent(sh.main);
  std::vector<int> widths;
  int maxW = 1;
  for (auto& [a, b] : lines) {
    widths.push_back(Width(sh, a, TrimEnd(sh, a, b)));
    maxW = std::max(maxW, widths.back());
  }
  constexpr int kMaxSide = 8192;
  int w = std::min(kMaxSide, maxW + 2);
  int h = std::min(kMaxSide, ascent + descent + advance * int(lines.size() - 1));
  block.pixels = NewArgbSurface(w, h);
  block.lines = int(lines.size());
  if (!block.pixels) return block;
  SDL_Surface* dst = block.pixels.get();
  SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < lines.size(); ++li) {
    auto [a, b] = lines[li];
    int pen = 1 + (style.align == 1 ? (maxW - widths[li]) / 2 : style.align == 2 ? maxW - widths[li] : 0);
    int baseline = ascent + advance * int(li);
    for (const Piece& p : Pieces(sh, a, TrimEnd(sh, a, b))) {
      if (!p.font) continue;
      PrepareFont(p.font, p.script);
      std::string bytes = Bytes(sh, p.a, p.b);
      SDL_Surface* run = TTF_RenderUTF8_Blended(p.font, bytes.c_str(), white);
      if (!run) continue;
      SurfacePtr argb = run->format->format == SDL_PIXELFORMAT_ARGB8888 ? WrapSurface(run) : ToArgb(run);
      if (argb.get() != run) SDL_FreeSurface(run);
      if (!argb) continue;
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
      TTF_SizeUTF8(p.font, bytes.c_str(), &adv, &hh);
      pen += adv;
    }
  }
  return block;
}

}  // namespace rr
