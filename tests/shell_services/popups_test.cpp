/*
 * Drives the prompt box and the reward popup through real taps in a booted game. Each test opens
 * the popup with a data object, reads texts, sprites and visible parts by node path, then taps a
 * button and checks what the callback reported. Closing the prompt box is animated and its answer
 * arrives only afterwards, so those tests let game time pass between tap and check. The reward
 * popup closes within the tap itself.
 */
#include <gtest/gtest.h>

#include "booted_game.h"
#include "data/item_id.h"
#include "platform/core/log.h"
#include "screenshots.h"
#include "shell/audio_view.h"
#include "shell/prompt_box_view.h"
#include "shell/reward_item_view.h"

using namespace rr;

namespace {

// A part counts as shown only if it and its parents are active. A path that finds no node also
// gives false.
bool Shown(GameHarness& h, const std::string& path) {
  Node* n = h.Find(path);
  return n && n->ActiveInHierarchy();
}

// Builds a prompt whose callback appends the pressed label to answers. The vector is held by
// pointer, so it must outlive the dialog.
std::shared_ptr<PromptBoxViewData> Prompt(std::vector<std::string>* answers, bool oneButton, popBtnColorType c1,
                                          popBtnColorType c2) {
  auto d = std::make_shared<PromptBoxViewData>();
  d->Content = "Spend 200 cash to unlock this dress?";
  d->btn1Text = "Unlock";
  d->btn2Text = "Watch ad";
  d->btn1Color = c1;
  d->btn2Color = c2;
  d->btn2ShowIcon = true;
  // A one-button prompt also loses its close button, so the player can only answer with the first
  // button.
  d->isShowClose = !oneButton;
  d->isOneBtn = oneButton;
  d->Callback = [answers](const std::string& label) { answers->push_back(label); };
  return d;
}

}  // namespace

TEST(PromptBoxView, ShowsItsDataAndAnswersWithThePressedLabelAfterClosing) {
  auto h = BootPastLoading();
  MakePracticeScreen({});
  std::vector<std::string> answers;
  Node *guideBg = nullptr, *guideBtn1 = nullptr;
  auto data = Prompt(&answers, false, popBtnColorType::red, popBtnColorType::blue);
  // The dialog hands over its background and buttons while opening, so a guide can point at them
  // without knowing their paths.
  data->AddGuideCallback = [&](Node* bg, Node* b1, Node*) { guideBg = bg, guideBtn1 = b1; };
  Global::VM->OpenView<PromptBoxView>(data);
  // Lets the opening animation finish before the parts are read and tapped.
  h->RunFor(0.7);
  EXPECT_EQ(h->TextOf("PromptBoxView:BG/txtContent"), data->Content);
  EXPECT_EQ(h->TextOf("PromptBoxView:BG/btn1/text"), "Unlock");
  EXPECT_EQ(h->TextOf("PromptBoxView:BG/btn2/text"), "Watch ad");
  struct Part {
    const char* path;
    bool shown;
  } parts[] = {{"BG/btn1/red", true},   {"BG/btn1/blue", false}, {"BG/btn2/red", false}, {"BG/btn2/blue", true},
               {"BG/btn1/icon", false}, {"BG/btn2/icon", true},  {"BG/btnClose", true}};
  // Each button holds a child for each colour and shows just the chosen one. Only the second
  // button asked for an icon, so the one on the first stays hidden.
  for (const Part& p : parts) EXPECT_EQ(Shown(*h, std::string("PromptBoxView:") + p.path), p.shown) << p.path;
  EXPECT_EQ(guideBg, h->Find("PromptBoxView:BG"));
  EXPECT_EQ(guideBtn1, h->Find("PromptBoxView:BG/btn1"));
  Screenshot("prompt_two_buttons");

  ASSERT_TRUE(h->Tap("PromptBoxView:BG/btn2"));
  EXPECT_TRUE(answers.empty());  // the answer waits for the closing animation
  h->RunFor(0.5);
  EXPECT_EQ(answers, std::vector<std::string>{"Watch ad"});
  EXPECT_FALSE(Global::VM->IsViewOpened<PromptBoxView>());
  EXPECT_EQ(h->Logs().Count("通用点击按钮", LogLevel::Error), 0);
}

TEST(PromptBoxView, OneButtonAndReopeningWithoutDataKeepsTheLastDialog) {
  auto h = BootPastLoading();
  MakePracticeScreen({});
  std::vector<std::string> answers;
  Global::VM->OpenView<PromptBoxView>(Prompt(&answers, true, popBtnColorType::blue, popBtnColorType::red));
  h->RunFor(0.7);
  EXPECT_FALSE(Shown(*h, "PromptBoxView:BG/btn2"));
  EXPECT_FALSE(Shown(*h, "PromptBoxView:BG/btnClose"));
  EXPECT_TRUE(Shown(*h, "PromptBoxView:BG/btn1/blue"));
  EXPECT_FALSE(Shown(*h, "PromptBoxView:BG/btn1/red"));
  Screenshot("prompt_one_button");
  ASSERT_TRUE(h->Tap("PromptBoxView:BG/btn1"));
  h->RunFor(0.5);
  EXPECT_EQ(answers, std::vector<std::string>{"Unlock"});

  // Opened without data, the box keeps what it showed before: same label, still one button, and
  // the same callback.
  Global::VM->OpenView<PromptBoxView>();
  h->RunFor(0.7);
  EXPECT_EQ(h->TextOf("PromptBoxView:BG/btn1/text"), "Unlock");
  EXPECT_FALSE(Shown(*h, "PromptBoxView:BG/btn2"));
  // Two quick taps during the closing animation still answer once.
  ASSERT_TRUE(h->Tap("PromptBoxView:BG/btn1"));
  // The result is not checked, since the tap may or may not still reach the button while the box
  // closes. What counts is that it adds no answer.
  h->Tap("PromptBoxView:BG/btn1");
  h->RunFor(0.6);
  // One answer from the first opening and one from the second, although the button was tapped
  // three times in total.
  EXPECT_EQ(answers, (std::vector<std::string>{"Unlock", "Unlock"}));
}

TEST(RewardItemView, ShowsTheCurrencyAndRunsOkAfterClosing) {
  auto h = BootPastLoading();
  MakePracticeScreen({});
  int oks = 0;
  struct Case {
    int id;
    const char* icon;
  } cases[] = {{int(ItemID::Diamond), "ui/icon_diamond"},
               {int(ItemID::Cash), "ui/icon_cash"},
               {int(ItemID::Gold), "ui/icon_cash"}};  // not a currency it shows: the last icon stays
  // The order matters: gold comes right after cash, so the icon it is expected to keep is the cash
  // one. Reopening therefore reuses the view with its old sprite.
  for (const Case& c : cases) {
    auto d = std::make_shared<RewardItemViewData>();
    d->ID = c.id;
    d->Count = 120;
    d->OkCallBack = [&] { ++oks; };
    Global::VM->PushView<RewardItemView>(d);
    h->RunFrames(2);
    auto* v = Global::VM->GetView<RewardItemView>();
    EXPECT_EQ(v->imgIcon->sprite, c.icon) << c.id;
    EXPECT_EQ(h->TextOf("RewardItemView:BG/panel/txtCount"), "+120");
    if (c.id == int(ItemID::Diamond)) Screenshot("reward_item");
    ASSERT_TRUE(h->Tap("RewardItemView:BG/panel/btnOK"));
    // No time passes after the tap: this popup is already closed when the tap returns.
    EXPECT_FALSE(Global::VM->IsViewOpened<RewardItemView>());
  }
  // One call for each case, including the item whose icon is not known.
  EXPECT_EQ(oks, 3);
}

TEST(RewardItemView, MissingDataOrItemRowLogsAndStaysAsItWas) {
  auto h = BootPastLoading();
  MakePracticeScreen({});
  Global::VM->PushView<RewardItemView>();
  EXPECT_EQ(h->Logs().Count("RewardItemView传入数据为空.", LogLevel::Error), 1);
  ASSERT_TRUE(h->Tap("RewardItemView:BG/panel/btnOK"));  // it can still be closed
  auto d = std::make_shared<RewardItemViewData>();
  // No item has this ID, so the lookup fails and logs once.
  d->ID = 999;
  d->Count = 5;
  Global::VM->PushView<RewardItemView>(d);
  EXPECT_EQ(h->Logs().Count("获取ItemData物品配置数据为空", LogLevel::Error), 1);
  // The count of 5 is not applied either: without an item row the popup keeps the text it had.
  EXPECT_EQ(h->TextOf("RewardItemView:BG/panel/txtCount"), "+0");
  EXPECT_TRUE(h->Tap("RewardItemView:BG/panel/btnOK"));
}
