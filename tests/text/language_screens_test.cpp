// The prompt and the guide's bubble as players of each language see them: every label fits
// its box after best fit. The screenshots go to $RR_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include "platform/core/text_language.h"
#include "shell/game_hub.h"
#include "shell/guide_view.h"
#include "shell/prompt_box_view.h"
#include "shell/show_text.h"
#include "shell_services/booted_game.h"
#include "shell_services/screenshots.h"

using namespace rr;

namespace {

// Starts the harness with the language set as an override before boot, then runs until LoadingView
// reports itself closed. The wait is an EXPECT, since an ASSERT can't be used in a function that
// returns a value, so a boot that times out is recorded as a failure and the harness is still
// returned.
std::unique_ptr<GameHarness> BootIn(const std::string& lang) {
  GameHarness::Options o;
  o.bootGame = true;
  o.settings = {{"language_override", lang}};
  auto h = std::make_unique<GameHarness>(o);
  h->RunFrames(1);
  EXPECT_TRUE(h->RunUntil(
      [] {
        ViewManager* vm = ViewManager::Instance();
        // Until the view exists, or if it has another type, the pointer is null and the condition
        // just stays false for another round.
        auto* lv =
            vm && vm->isCreated("LoadingView") ? dynamic_cast<LoadingView*>(vm->GetView("LoadingView")) : nullptr;
        return lv && lv->GetStatu() == ViewStatu::关闭;
      },
      5.0));
  return h;
}

// Reads the result of the text's last layout, so a frame must have run with the final text before
// the call. The ASSERT leaves only this helper: a missing node fails its own path and the caller
// goes on to the next one.
void ExpectFits(GameHarness& h, const std::string& path) {
  Node* n = h.Find(path);
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  ASSERT_NE(t, nullptr) << path;
  const Text::Fitted& f = t->LastFit();
  EXPECT_TRUE(f.fits && !f.cutWord) << path << " \"" << t->text << "\" at " << f.fontSize << " px: " << f.lines.size()
                                    << " lines, " << f.width << " x " << f.height;
}

}  // namespace

class LanguageScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageScreens, PromptAndGuideLabelsFitInThePlayersLanguage) {
  const std::string lang = GetParam();
  auto h = BootIn(lang);
  // If the override had not taken hold, the fits below would be measured in the wrong language.
  EXPECT_EQ(TextLanguage(), lang);
  MakePracticeScreen({{"A", {0, -500}}});

  auto d = std::make_shared<PromptBoxViewData>();
  d->Content = FormatText("10079");
  d->btn1Text = FormatText("10527");
  d->btn2Text = FormatText("10513");
  d->btn1Color = popBtnColorType::red;
  d->btn2Color = popBtnColorType::blue;
  Global::VM->OpenView<PromptBoxView>(d);
  h->RunFor(0.7);
  for (const char* p : {"PromptBoxView:BG/txtContent", "PromptBoxView:BG/btn1/text", "PromptBoxView:BG/btn2/text"})
    ExpectFits(*h, p);
  Screenshot("text_prompt_" + lang);
  Global::VM->CloseView("PromptBoxView");
  h->RunFor(0.5);

  // The guide types out its longest tip.
  GuideConfig* guide = Global::GetData<GuideConfig>();
  ASSERT_NE(guide, nullptr);
  GuideInfoData* step = guide->GetDataByNameNID("DressUpView", 1);
  ASSERT_NE(step, nullptr);
  // Changes the loaded step in place, so it has to happen before GuideView opens.
  step->TextTipID = 10157;
  Global::AddGuideInfo("DressUpView", 1, h->Find("Practice:A"));
  auto g = std::make_shared<GuideViewData>();
  g->GuideName = "DressUpView";
  Global::VM->OpenView<GuideView>(g);
  // The bubble's text grows while it is typed, so a fit read before DialogueDone would judge only
  // part of the tip.
  ASSERT_TRUE(h->RunUntil(
      [&] { return Global::VM->GetView<GuideView>()->CurrentPhase() == GuideView::Phase::DialogueDone; }, 30));
  h->RunFrames(1);
  ExpectFits(*h, "GuideView:goLeader/imgDialog/txtDialog");
  ExpectFits(*h, "GuideView:goLeader/imgDialog/btnOk/text");
  Screenshot("text_guide_" + lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreens,
                         ::testing::Values("de", "ru", "ta", "th", "ko", "ja", "zh-Hans", "zh-Hant", "en"),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // "zh-Hans" becomes "zh_Hans".
                           std::string s = info.param;
                           for (char& c : s)
                             if (c == '-') c = '_';
                           return s;
                         });
