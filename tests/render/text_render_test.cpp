/*
 * Checks text at two depths: whole frames drawn from Text components, whose ink is counted inside
 * screen rectangles, and direct calls to ItemizeText, MeasureTextWidth and RenderTextBlock, whose
 * runs, widths and surfaces are examined. The rectangles follow from the boxes, placed by centre
 * in pixels with y down: a box of 1000 x 200 at (540, 960) covers x 40 to 1040 and y 860 to 1060.
 * The text language and the font roles are set outside TextStyle, so a test sets them before
 * laying out the text that depends on them.
 */
#include "render_fixture.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <fstream>
#include <tuple>

#include "platform/backends/text_layout.h"
#include "platform/core/log.h"

using namespace rr;
using namespace rr::test;

using TextRender = RenderTest;

// The language only labels failure messages; the text is both drawn on the canvas and split into
// runs.
struct Sample {
  const char* language;
  const char* text;
  const char* script;  // the script the main run is shaped as
};

const Sample kSamples[] = {
    {"English", "Dress to win!", "Latn"},
    {"简体中文", "穿上最美的衣服", "Hani"},
    {"繁體中文", "穿上最美的衣服", "Hani"},
    {"日本語", "おしゃれで勝とう", "Hani"},
    {"한국어", "패션으로 이기자", "Hang"},
    {"हिन्दी", "फ़ैशन से जीतो", "Deva"},
    {"Русский", "Побеждай стилем", "Cyrl"},
    {"Português", "Vista-se para vencer", "Latn"},
    {"Deutsch", "Zieh dich schön an", "Latn"},
    {"Français", "Habille-toi pour gagner", "Latn"},
    {"Español", "¡Vístete para ganar!", "Latn"},
    {"Bahasa Indonesia", "Berpakaian untuk menang", "Latn"},
    {"Bahasa Melayu", "Berpakaian untuk menang", "Latn"},
    {"ไทย", "แต่งตัวให้ชนะ", "Thai"},
    {"Tiếng Việt", "Mặc đẹp để chiến thắng", "Latn"},
    {"தமிழ்", "வெற்றிக்கு உடை அணி", "Taml"},
    {"Filipino", "Magbihis para manalo", "Latn"},
};

class EveryLanguage : public RenderTest, public ::testing::WithParamInterface<Sample> {};

// The ink count alone would also pass on missing-glyph boxes, so the same string is itemized again
// and each code point is looked up in the font chosen for its run.
TEST_P(EveryLanguage, TextDrawsInkWithAFontThatHasItsGlyphs) {
  const Sample& s = GetParam();
  Node* n = Box(canvas_, "text", 540, 960, 1000, 200);
  auto* t = n->AddComponent<Text>();
  t->text = s.text;
  t->fontSize = 60;
  t->color = kWhite;
  Render();
  EXPECT_GT(InkIn(40, 860, 1040, 1060, kBackground), 400) << s.language;

  TextStyle style;
  style.pixelSize = 60;
  auto runs = ItemizeText(s.text, style);
  ASSERT_FALSE(runs.empty());
  bool hasScript = false;
  for (const TextRun& r : runs) {
    // One run with the expected script is enough, since a sample may split into several runs.
    hasScript = hasScript || std::string(r.script) == s.script;
    // No glyph falls back to the missing-glyph box.
    const char* p = r.utf8.c_str();
    while (*p) {
      Uint32 cp = 0;
      unsigned char b = *p;
      // The lead byte gives the sequence length, and each later byte adds six bits. For example E0
      // A4 95 has 14 in its top four bits, so it is three bytes long and yields U+0915. Nothing is
      // validated here, so the samples must be well-formed UTF-8.
      int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (p[k] & 0x3F);
      if (cp != ' ') {
        EXPECT_TRUE(TTF_GlyphIsProvided32(r.font, cp)) << s.language << " U+" << std::hex << cp;
      }
      p += len;
    }
  }
  EXPECT_TRUE(hasScript) << s.language;
}

// Test names may hold only ASCII letters, digits and underscores, so the index is used instead of
// the language: L0 to L16. Reordering the samples renames the tests.
INSTANTIATE_TEST_SUITE_P(Samples, EveryLanguage, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return "L" + std::to_string(info.index); });

TEST_F(TextRender, DevanagariIsShapedNotSetLetterByLetter) {
  // क्ष: ka, virama, ssa join into one conjunct, narrower than the three glyphs side by side.
  TextStyle style;
  style.pixelSize = 80;
  int shaped = MeasureTextWidth("क्ष", style);
  int apart = MeasureTextWidth("क", style) + MeasureTextWidth("्", style) + MeasureTextWidth("ष", style);
  // Guards the next check, which a width of zero would also satisfy.
  EXPECT_GT(shaped, 0);
  EXPECT_LT(shaped, apart * 0.8);
}

TEST_F(TextRender, MixedTextIsSplitIntoRunsPerFont) {
  TextStyle style;
  auto runs = ItemizeText("Hi 你好 नमस्ते", style);
  ASSERT_EQ(runs.size(), 3u);
  // The space between two scripts stays with the run before it.
  EXPECT_EQ(runs[0].utf8, "Hi ");
  EXPECT_EQ(runs[1].utf8, "你好 ");
  EXPECT_EQ(runs[2].utf8, "नमस्ते");
  EXPECT_NE(runs[0].font, runs[1].font);
  EXPECT_NE(runs[1].font, runs[2].font);
}

// Both calls pass the same character and style, so only the language can change the font. The
// first pointer is merely compared after the switch, not read through.
TEST_F(TextRender, HanCharactersFollowTheLanguageFace) {
  TextStyle style;
  SetTextLanguage("zh-Hans");
  TTF_Font* simplified = ItemizeText("骨", style)[0].font;
  SetTextLanguage("ja");
  TTF_Font* japanese = ItemizeText("骨", style)[0].font;
  EXPECT_NE(simplified, japanese);
  EXPECT_EQ(std::string(TTF_FontFaceFamilyName(japanese)), "Noto Sans CJK JP");
}

TEST_F(TextRender, LongTextWrapsWithinTheWidth) {
  TextStyle style;
  style.pixelSize = 40;
  style.wrapWidth = 300;
  TextBlock block = RenderTextBlock("The quick brown fox jumps over the lazy dog again and again", style);
  ASSERT_TRUE(block.pixels);
  EXPECT_GE(block.lines, 3);
  // Two pixels of slack over the wrap width of 300.
  EXPECT_LE(block.pixels->w, 302);
  // Thai has no spaces: it is cut between clusters.
  TextBlock thai = RenderTextBlock("แต่งตัวให้ชนะแต่งตัวให้ชนะแต่งตัวให้ชนะ", style);
  ASSERT_TRUE(thai.pixels);
  EXPECT_GE(thai.lines, 2);
  EXPECT_LE(thai.pixels->w, 302);
  // With a wrap width of 0, a line break in the text must still start a new line.
  style.wrapWidth = 0;
  EXPECT_EQ(RenderTextBlock("one\ntwo", style).lines, 2);
}

// Each region is a quarter of the 800 x 400 box along each side, so 200 x 100 pixels.
struct AlignCase {
  Text::Align align;
  int x0, y0, x1, y1;  // the quarter of the rect where the ink should be
};

class TextAlignment : public RenderTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, InkSitsWhereTheAlignmentSays) {
  const AlignCase& c = GetParam();
  auto* t = Box(canvas_, "t", 540, 960, 800, 400)->AddComponent<Text>();
  t->text = "Hi";
  t->fontSize = 60;
  t->alignment = c.align;
  Render();
  int inside = InkIn(c.x0, c.y0, c.x1, c.y1, kBackground);
  EXPECT_GT(inside, 100);
  // The whole box holds no more ink than the region, so nothing was drawn elsewhere in it.
  EXPECT_EQ(InkIn(140, 760, 940, 1160, kBackground), inside);
}

INSTANTIATE_TEST_SUITE_P(Positions, TextAlignment,
                         ::testing::Values(AlignCase{Text::Align::UpperLeft, 140, 760, 340, 860},
                                           AlignCase{Text::Align::MiddleCenter, 440, 910, 640, 1010},
                                           AlignCase{Text::Align::LowerRight, 740, 1060, 940, 1160},
                                           AlignCase{Text::Align::UpperRight, 740, 760, 940, 860},
                                           AlignCase{Text::Align::LowerLeft, 140, 1060, 340, 1160}));

TEST_F(TextRender, ColourAndBoldShowInThePixels) {
  auto* a = Box(canvas_, "a", 540, 600, 800, 120)->AddComponent<Text>();
  a->text = "Runway";
  a->fontSize = 80;
  a->color = kRed;
  auto* b = Box(canvas_, "b", 540, 900, 800, 120)->AddComponent<Text>();
  b->text = "Runway";
  b->fontSize = 80;
  b->color = kRed;
  b->bold = true;
  Render();
  int regular = InkIn(140, 540, 940, 660, kBackground), bold = InkIn(140, 840, 940, 960, kBackground);
  EXPECT_GT(bold, regular * 1.15);
  bool red = false;
  // One strongly red pixel on the box's middle row is enough, as glyph edges blend with the
  // background.
  for (int x = 140; x < 940 && !red; ++x) red = At(x, 600).r > 200 && At(x, 600).g < 40;
  EXPECT_TRUE(red);
}

TEST_F(TextRender, MissingOrBrokenFontsFallBackWithOneErrorLine) {
  LogCapture log;
  FontLibrary::Shared().SetRoleFamily(FontRole::Sans, "No Such Family Anywhere");
  auto* t = Box(canvas_, "t", 540, 960, 800, 200)->AddComponent<Text>();
  t->text = "Still here";
  t->fontSize = 60;
  // Several frames are drawn so that an error logged on every frame would be counted more than
  // once.
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_GT(InkIn(140, 860, 940, 1060, kBackground), 200);
  EXPECT_EQ(log.Count("No Such Family Anywhere", LogLevel::Error), 1) << log.Dump();

  std::filesystem::path bad = dir_ / "broken.ttf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // font is loaded.
  std::ofstream(bad) << "not a font at all";
  log.Clear();
  FontLibrary::Shared().SetRoleFile(FontRole::Thai, bad.string());
  // Switches to Thai text so that the role given the broken file is the one needed.
  t->text = "ไทย";
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_EQ(log.Count("broken.ttf", LogLevel::Error), 1) << log.Dump();
  EXPECT_GT(InkIn(140, 860, 940, 1060, kBackground), 50);  // some face still draws something
}

TEST_F(TextRender, CodePointsNoFontHasDrawTheFallbackGlyph) {
  TextStyle style;
  style.pixelSize = 60;
  TextBlock block = RenderTextBlock("\xF0\x9F\x80\x80", style);  // U+1F000, a mahjong tile
  ASSERT_TRUE(block.pixels);
  int ink = 0;
  // Counts pixels more than half opaque by their top byte, the alpha. The pitch is in bytes, hence
  // the division by 4.
  for (int y = 0; y < block.pixels->h; ++y)
    for (int x = 0; x < block.pixels->w; ++x)
      ink += (static_cast<uint32_t*>(block.pixels->pixels)[y * block.pixels->pitch / 4 + x] >> 24) > 128;
  EXPECT_GT(ink, 20);
}

// The two boxes start at x 20 and 560, and only their first 40 columns are scanned, where the H
// stands on the baseline in both. A taller Tamil run must not shift it.
TEST_F(TextRender, MixedScriptLinesKeepTheLatinBaseline) {
  for (auto [name, x, text] : {std::tuple{"plain", 270, "Hi"}, std::tuple{"mixed", 810, "Hi ஹி"}}) {
    auto* t = Box(canvas_, name, x, 960, 500, 300)->AddComponent<Text>();
    t->text = text;
    t->fontSize = 80;
    t->alignment = Text::Align::MiddleLeft;
  }
  auto lowestInk = [&](int x0) {
    // Scans upwards from the bottom edge of the box, so the first row with ink is the lowest one;
    // -1 means no ink.
    for (int y = 1110; y > 810; --y)
      if (InkIn(x0, y, x0 + 40, y + 1, kBackground) > 0) return y;
    return -1;
  };
  Render();
  int plain = lowestInk(20), mixed = lowestInk(560);
  // Without this, two empty boxes would both give -1 and count as equal.
  EXPECT_GT(plain, 900);
  EXPECT_NEAR(plain, mixed, 1);
}

// A face is opened once and set to each size in turn: a block set again at an earlier size,
// after other sizes (bold and Thai too), comes out pixel for pixel the same.
TEST_F(TextRender, SizesSharingAFaceSetTheSameBlockAgain) {
  auto render = [](int px, bool bold, const char* text) {
    TextStyle style;
    style.pixelSize = px;
    style.bold = bold;
    return RenderTextBlock(text, style);
  };
  // Rows are compared one by one over the visible width only, because the pitch may include
  // padding bytes whose content does not matter.
  auto same = [](const TextBlock& a, const TextBlock& b) {
    if (!a.pixels || !b.pixels || a.pixels->w != b.pixels->w || a.pixels->h != b.pixels->h) return false;
    for (int y = 0; y < a.pixels->h; ++y)
      if (std::memcmp(static_cast<const uint8_t*>(a.pixels->pixels) + y * a.pixels->pitch,
                      static_cast<const uint8_t*>(b.pixels->pixels) + y * b.pixels->pitch,
                      size_t(a.pixels->w) * 4) != 0)
        return false;
    return true;
  };
  const char* text = "Dress 穿 แต่ง";
  // The order matters: 30 regular and bold come first, then 72 and 18 move the faces to other
  // sizes, and only then is 30 set again.
  TextBlock first = render(30, false, text), firstBold = render(30, true, text);
  TextBlock big = render(72, false, text);
  render(18, true, text);
  TextBlock again = render(30, false, text), againBold = render(30, true, text);
  EXPECT_TRUE(same(first, again));
  EXPECT_TRUE(same(firstBold, againBold));
  // Shows that the size really changed in between: 72 is 2.4 times 30, so more than double the
  // height is expected.
  EXPECT_GT(big.pixels->h, first.pixels->h * 2);
  EXPECT_FALSE(same(first, firstBold));
}
