#include <gtest/gtest.h>

#include <set>

#include "platform/backends/text_fit.h"
#include "platform/backends/text_layout.h"
#include "platform/core/text_language.h"
#include "render/render_fixture.h"

using namespace rr;
using namespace rr::test;

namespace {

// The text with a bar at every place a line may break.
std::string Marked(const std::string& lang, const std::string& s) {
  SetTextLanguage(lang);
  std::string out;
  size_t prev = 0;
  for (size_t p : LineBreakOpportunities(s)) {
    out += s.substr(prev, p - prev) + "|";
    prev = p;
  }
  return out + s.substr(prev);
}

struct BreakCase {
  const char* lang;
  const char* text;
  const char* marked;
};

}  // namespace

using TextLayout = RenderTest;

TEST_F(TextLayout, LinesBreakWhereEachScriptsRulesAllow) {
  const BreakCase cases[] = {
      {"th", "แต่งตัวให้ชนะ", "แต่ง|ตัว|ให้|ชนะ"},                               // between dictionary words
      {"th", "โหวตครบสิบลุคเพื่อรับ", "โหวต|ครบ|สิบ|ลุค|เพื่อ|รับ"},                 // no consonant left alone
      {"ko", "착용하세요. 다음 단계로", "착용하세요. |다음 |단계로"},      // keep-all: at spaces only
      {"ja", "写真を撮ってください。", "写|真|を|撮っ|て|く|だ|さ|い。"},  // no break before っ or 。
      {"zh-Hans", "直到最后。令人", "直|到|最|后。|令|人"},
      {"zh-Hant", "「直到」最後", "「直|到」|最|後"},  // never after an opening bracket
      {"de", "Zurücksetzen bitte", "Zurücksetzen |bitte"},
      {"ru", "Подтвердить заказ", "Подтвердить |заказ"},
      {"ru", "на 12\u00a0ч в день", "на |12\u00a0ч |в |день"},  // a no-break space holds a number to its unit
      {"ta", "புகைப்படம் எடு", "புகைப்படம் |எடு"},
      {"hi", "फ़ोटो सेव हो गई", "फ़ोटो |सेव |हो |गई"},
      {"fr", "Réinitialiser l'équipe", "Réinitialiser |l'équipe"},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(Marked(c.lang, c.text), c.marked);
  }
  SetTextLanguage("en");
}

struct FitCase {
  const char* lang;
  const char* text;
  int w, h, px;
  bool bold;
  int maxLines;
};

// Labels of the game's boxes: the prompt's 280 x 100 label of a 320 x 120 button at 50 px bold,
// and the 780 x 210 text of the guide's bubble at 46 px.
TEST_F(TextLayout, LabelsFitTheirBoxesWithBreaksOnlyWhereTheRulesAllow) {
  const FitCase cases[] = {
      {"ru", "Подтвердить", 280, 100, 50, true, 1},
      {"de", "Zurücksetzen", 280, 100, 50, true, 1},
      {"fr", "Réinitialiser", 280, 100, 50, true, 1},
      {"pt", "Maquiagem", 280, 100, 50, true, 1},
      {"id", "Bertanding", 280, 100, 50, true, 1},
      {"en", "Become VIP", 280, 100, 50, true, 1},
      {"en", "Take photo", 280, 100, 50, true, 1},
      {"ta", "உறுதிப்படுத்து", 280, 100, 50, true, 1},
      {"ta", "புகைப்படம் எடு", 280, 100, 50, true, 2},
      {"th", "ถ่ายรูปเก็บไว้เป็นที่ระลึก", 280, 100, 50, true, 2},
      {"ko", "다음 단계로 가려면 옷을 착용하세요.", 780, 210, 46, false, 3},
      {"ja", "写真を撮って保存しよう。", 280, 100, 50, true, 2},
      {"ta", "ஒவ்வொரு உடையையும் விரும்பு அல்லது விரும்பாதே. பத்து தோற்றங்களுக்கு வாக்களித்து வெகுமதிகளைப் பெறு!", 780, 210, 46,
       false, 5},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.text);
    SetTextLanguage(c.lang);
    TextStyle style;
    style.pixelSize = c.px;
    style.bold = c.bold;
    style.wrapWidth = c.w;
    TextLines lines = FitText(c.text, style, c.w, c.h, 0.6f);
    EXPECT_FALSE(lines.ellipsis);
    EXPECT_FALSE(lines.cutWord);
    EXPECT_LE(lines.width, c.w);
    EXPECT_LE(lines.height, c.h);
    EXPECT_GE(lines.pixelSize, 30);
    EXPECT_LE(int(lines.lines.size()), c.maxLines);
    // Every line after the first starts at a place a line may break.
    std::vector<size_t> allowed = LineBreakOpportunities(c.text);
    std::string text = c.text;
    for (size_t i = 1; i < lines.lines.size(); ++i) {
      size_t start = lines.lines[i].begin;
      bool ok = false;
      for (size_t a : allowed) ok = ok || a == start;
      EXPECT_TRUE(ok) << "line " << i << " starts inside a word: " << lines.Line(text, i);
    }
    // As large as fits: a pixel more does not (unless it is the authored size).
    if (lines.pixelSize < c.px) {
      style.pixelSize = lines.pixelSize + 2;
      TextLines bigger = FitText(c.text, style, c.w, c.h, 1.f);
      EXPECT_TRUE(bigger.ellipsis || bigger.cutWord) << "fits at " << lines.pixelSize + 2;
    }
  }
  SetTextLanguage("en");
}

TEST_F(TextLayout, ATextThatCannotFitEndsInAnEllipsisAndAWordWiderThanTheLineIsCut) {
  TextStyle style;
  style.pixelSize = 50;
  style.wrapWidth = 300;
  TextLines cut = FitText("one two three four five six seven eight nine ten eleven twelve", style, 300, 70, 0.6f);
  EXPECT_TRUE(cut.ellipsis);
  ASSERT_EQ(cut.lines.size(), 1u);
  std::string text = "one two three four five six seven eight nine ten eleven twelve";
  std::string last = cut.Line(text, 0);
  EXPECT_EQ(last.substr(last.size() - 3), "\u2026");
  EXPECT_LE(cut.width, 300);
  EXPECT_EQ(cut.pixelSize, 30);

  // Without best fit a word is cut only when it alone is wider than the line.
  TextLines broken = BreakText("a Supercalifragilisticexpialidocious word", style);
  EXPECT_TRUE(broken.cutWord);
  EXPECT_LE(broken.width, 300);
  TextLines whole = BreakText("Reset the whole wardrobe now", style);
  EXPECT_FALSE(whole.cutWord);
}

TEST_F(TextLayout, AStillLabelIsLaidOutOnceAndAgainOnlyWhenItChanges) {
  auto* t = Box(canvas_, "btnLabel", 540, 960, 280, 100)->AddComponent<Text>();
  t->text = "Подтвердить";
  t->fontSize = 50;
  t->bold = true;
  Render();
  uint64_t after = TextLayoutsMade();
  EXPECT_TRUE(t->LastFit().bestFit);  // a two-line box: best fit by default
  EXPECT_LT(t->LastFit().fontSize, 50);
  for (int i = 0; i < 5; ++i) Render();
  EXPECT_EQ(TextLayoutsMade(), after);
  t->text = "OK";
  Render();
  Render();
  EXPECT_EQ(TextLayoutsMade(), after + 1);
  EXPECT_EQ(t->LastFit().fontSize, 50);
  t->node()->SetRectSize({100, 100});
  Render();
  EXPECT_EQ(TextLayoutsMade(), after + 2);
}

TEST_F(TextLayout, BestFitIsOnForButtonsTitlesAndShortLabelsAndOffForLongTexts) {
  Node* button = Box(canvas_, "btnGo", 540, 300, 320, 300);
  button->AddComponent<Button>();
  auto* onButton = button->AddComponent<Text>();
  auto* label = Box(button, "label", 0, 0, 300, 280)->AddComponent<Text>();
  auto* title = Box(canvas_, "txtTitle", 540, 800, 800, 400)->AddComponent<Text>();
  auto* shortLabel = Box(canvas_, "txtName", 540, 1200, 800, 100)->AddComponent<Text>();
  auto* body = Box(canvas_, "txtBody", 540, 1600, 800, 400)->AddComponent<Text>();
  auto* forced = Box(canvas_, "txtForced", 540, 1600, 800, 400)->AddComponent<Text>();
  forced->bestFit = Text::BestFit::On;
  auto* off = Box(canvas_, "txtOff", 540, 1600, 800, 100)->AddComponent<Text>();
  off->bestFit = Text::BestFit::Off;
  struct Case {
    Text* t;
    bool on;
  } cases[] = {{onButton, true}, {label, true},  {title, true}, {shortLabel, true},
               {body, false},    {forced, true}, {off, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t->node()->Name());
    c.t->fontSize = 50;
    Vec2 size{c.t->node()->LocalRect().w, c.t->node()->LocalRect().h};
    EXPECT_EQ(UsesBestFit(*c.t, size), c.on);
  }
}

TEST_F(TextLayout, HanCharactersTakeTheShapesOfTheDisplayLanguage) {
  auto pixels = [](const char* lang, const char* text) {
    SetTextLanguage(lang);
    TextStyle style;
    style.pixelSize = 120;
    TextBlock b = RenderTextBlock(text, style);
    std::vector<uint8_t> alpha;
    if (!b.pixels) return alpha;
    for (int y = 0; y < b.pixels->h; ++y)
      for (int x = 0; x < b.pixels->w; ++x)
        alpha.push_back(uint8_t(
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels->pixels) + y * b.pixels->pitch)[x] >>
            24));
    return alpha;
  };
  // 直 differs between Chinese and Japanese (Simplified and Traditional Chinese share it);
  // 骨 and 令 differ in all three.
  struct Case {
    const char* text;
    bool hansDiffersFromHant;
  } cases[] = {{"直", false}, {"骨", true}, {"令", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> hans = pixels("zh-Hans", c.text), hant = pixels("zh-Hant", c.text), ja = pixels("ja", c.text);
    ASSERT_FALSE(hans.empty());
    EXPECT_EQ(hans != hant, c.hansDiffersFromHant);
    EXPECT_NE(hans, ja);
    EXPECT_NE(hant, ja);
    EXPECT_EQ(pixels("zh-Hans", c.text), hans);  // the same language draws the same shapes
    EXPECT_EQ(pixels("en", c.text), hans);       // other languages use the Simplified shapes
  }
  SetTextLanguage("en");
}
