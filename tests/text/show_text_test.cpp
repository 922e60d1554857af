#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/text_language.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "shell_services/booted_game.h"

using namespace rr;

namespace {
// The prompt's message box shows the photo-saved text; this file declares it like a screen would.
RR_TEXT_BOX("PromptBoxView", "BG/txtContent", "10043");

Text* BoxAt(Node* root, std::initializer_list<const char*> path) {
  Node* n = root;
  for (const char* part : path) n = n->CreateChild(part);
  return n->AddComponent<Text>();
}
}  // namespace

TEST(ShowText, FillsTheTextInTheDisplayLanguageAndRecordsTheBox) {
  auto h = BootPastLoading();
  Global::langID = 6;  // Russian, set the way a plain assignment would
  Node* panel = h->Root()->CreateChild("PromptBoxView");
  Text* content = BoxAt(panel, {"BG", "txtContent"});
  ShowText(content, "10043");
  EXPECT_EQ(content->text, "Фото сохранено в галерею!");
  EXPECT_EQ(TextLanguage(), "ru");  // the text system follows the language

  bool recorded = false;
  for (const auto& s : TextBoxes::ShownSoFar())
    recorded = recorded || (s.prefab == "PromptBoxView" && s.box == "BG/txtContent" && s.id == "10043" && s.declared);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(h->Logs().Count("fit check", LogLevel::Error), 0) << h->Logs().Dump();
}

TEST(ShowText, ATextInABoxNobodyDeclaredIsOneErrorLine) {
  auto h = BootPastLoading();
  Global::langID = 2;
  Node* panel = h->Root()->CreateChild("PromptBoxView");
  Text* undeclaredBox = BoxAt(panel, {"BG", "btnClose", "label"});
  Text* undeclaredId = BoxAt(panel, {"BG", "txtContent"});
  for (int i = 0; i < 3; ++i) {
    ShowText(undeclaredBox, "10058");
    ShowText(undeclaredId, "10004");
  }
  EXPECT_EQ(undeclaredBox->text, "OK");
  EXPECT_EQ(h->Logs().Count("no RR_TEXT_BOX declares", LogLevel::Error), 1) << h->Logs().Dump();
  EXPECT_EQ(h->Logs().Count("does not list it", LogLevel::Error), 1) << h->Logs().Dump();
  Global::langID = 2;
}

// A box declared with a suffix of the code's own shows the text with it; shown without it, or
// with another, it is not what the fit check lays out: one error line.
TEST(ShowText, ASuffixIsShownAfterTheTextAndMustBeTheDeclaredOne) {
  struct Case {
    int lang;
    const char* suffix;
    const char* expected;
    bool declared;
  };
  const Case cases[] = {{2, " X2", "Collect X2", true},
                        {8, " X2", "Einsammeln X2", true},
                        {2, "", "Collect", false},
                        {2, " X3", "Collect X3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto h = BootPastLoading();  // each case its own run: a box shows each text once a run
    Global::langID = c.lang;
    Node* dialog = h->Root()->CreateChild("JudgeView");
    Text* caption = BoxAt(dialog, {"Dialog2", "btnHome", "textBtn"});
    ShowText(caption, "10048", {}, c.suffix);
    EXPECT_EQ(caption->text, c.expected);
    EXPECT_EQ(h->Logs().Count("does not list it", LogLevel::Error), c.declared ? 0 : 1) << h->Logs().Dump();
  }
  Global::langID = 2;
}

TEST(FormatText, CountsTakeTheLanguagesPluralFormsFromTheTable) {
  auto h = BootPastLoading();
  struct Case {
    int lang, count;
    const char* expected;
  };
  const Case cases[] = {{6, 1, "Сразу 1 алмаз"},   {6, 2, "Сразу 2 алмаза"},    {6, 5, "Сразу 5 алмазов"},
                        {6, 21, "Сразу 21 алмаз"}, {2, 1, "1 diamond at once"}, {2, 5, "5 diamonds at once"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Global::langID = c.lang;
    EXPECT_EQ(FormatText("10251", {c.count}), c.expected);
  }
  Global::langID = 2;
  EXPECT_EQ(FormatText("no such id", {1}), "NA");
}
