#include <gtest/gtest.h>

#include "booted_game.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "screenshots.h"
#include "shell/event_hub.h"
#include "shell/guide_mask.h"
#include "shell/guide_view.h"
#include "shell/typewriter_effect.h"
#include "state/storage.h"

using namespace rr;

namespace {

struct GuideScene {
  std::unique_ptr<GameHarness> h = BootPastLoading();
  Node* screen = MakePracticeScreen({{"A", {-220, 420}}, {"B", {220, -420}}, {"C", {0, 60}}});
  std::vector<std::string> taps;
  int finished = 0;

  // Each button of the practice screen reports its step of `module` when tapped.
  void Guide(const std::string& module, std::initializer_list<std::pair<const char*, int>> steps) {
    for (auto& [name, step] : steps) {
      Node* b = screen->FindChild(name);
      Global::AddGuideInfo(module, step, b);
      b->GetComponent<Button>()->onClick.AddListener([this, module, step = step, name = std::string(name)] {
        taps.push_back(name);
        EventHub::FreshGuide.Invoke(module, step);
      });
    }
  }
  GuideView* Open(const std::string& module) {
    auto data = std::make_shared<GuideViewData>();
    data->GuideName = module;
    data->FinishCallback = [this] { ++finished; };
    Global::VM->OpenView<GuideView>(data);
    return Global::VM->GetView<GuideView>();
  }
  GuideView* View() { return Global::VM->GetView<GuideView>(); }
  // Reads the dialogue to its end and presses OK; then waits for the hole.
  void ThroughDialogue() {
    ASSERT_TRUE(h->RunUntil([&] { return View()->CurrentPhase() == GuideView::Phase::DialogueDone; }, 5));
    ASSERT_TRUE(h->Tap("GuideView:goLeader/imgDialog/btnOk")) << h->LastTap().Describe();
    WaitForHole();
  }
  void WaitForHole() {
    ASSERT_TRUE(h->RunUntil(
        [&] { return View()->CurrentPhase() == GuideView::Phase::Area && !View()->imgBG->ActiveSelf(); }, 5));
  }
  bool Tap(const char* name) { return h->Tap(std::string("Practice:") + name); }
};

}  // namespace

TEST(GuideView, AModuleRunsItsStepsInOrderThroughTheHole) {
  GuideScene g;
  g.Guide("DressUpView", {{"A", 1}, {"B", 2}, {"C", 3}});
  ASSERT_EQ(Global::GuideList["DressUpView"].size(), 3u);
  GuideView* v = g.Open("DressUpView");
  ASSERT_NE(v, nullptr);
  g.h->RunFrames(1);
  // The dialogue dims and blocks the screen.
  EXPECT_TRUE(v->imgBG->ActiveInHierarchy());
  EXPECT_FALSE(g.Tap("A"));
  g.ThroughDialogue();
  EXPECT_EQ(v->_curID, 1);
  EXPECT_EQ(v->typeWriter->myText->text, "");  // cleared when the character left

  // The hole sits on A; the hand points into it.
  Rect hole = v->mask->Hole();
  Rect a = *GuideMask::ScreenRectOf(g.screen->FindChild("A"));
  EXPECT_NEAR(hole.x, a.x, 1);
  EXPECT_NEAR(hole.w, a.w, 1);
  std::optional<Vec2> hand = ScreenCentreOf(v->imgHand);
  ASSERT_TRUE(hand);
  EXPECT_TRUE(a.Contains(*hand));
  Screenshot("guide_step");

  // Outside the hole the mask takes the touch; a report out of order changes nothing.
  EXPECT_FALSE(g.Tap("B"));
  EXPECT_NE(g.h->LastTap().hitPath.find("GuideView/mask"), std::string::npos)
      << g.h->LastTap().Describe() << " hole " << hole.x << "," << hole.y << " " << hole.w << "x" << hole.h;
  EventHub::FreshGuide.Invoke("DressUpView", 2);
  EventHub::FreshGuide.Invoke("MapView", 1);
  EXPECT_EQ(v->_curID, 1);
  EXPECT_FALSE(Global::GuideList["DressUpView"][2].IsGone);

  EXPECT_TRUE(g.Tap("A")) << g.h->LastTap().Describe();
  EXPECT_TRUE(Global::GuideList["DressUpView"][1].IsGone);
  EXPECT_EQ(v->_curID, 2);
  g.ThroughDialogue();
  EXPECT_FALSE(g.Tap("A"));  // step 1 is done: only B is open now
  EXPECT_TRUE(g.Tap("B"));
  g.ThroughDialogue();
  EXPECT_TRUE(g.Tap("C"));
  EXPECT_EQ(g.taps, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(g.finished, 1);
  EXPECT_FALSE(Global::VM->IsViewOpened<GuideView>());
  EXPECT_FALSE(Storage::IsGuideOver());
  // The module ran once: more reports do nothing, and the screen takes taps again.
  EventHub::FreshGuide.Invoke("DressUpView", 3);
  EXPECT_EQ(g.finished, 1);
  EXPECT_TRUE(g.Tap("B"));
}

TEST(GuideView, FinishingTheBattleResultModuleEndsTheTutorialForGood) {
  GuideScene g;
  g.Guide("FightResultView", {{"C", 1}});
  g.Open("FightResultView");
  g.ThroughDialogue();
  EXPECT_TRUE(g.Tap("C"));
  EXPECT_EQ(g.finished, 1);
  EXPECT_TRUE(Storage::IsGuideOver());
  Global::GuideList.clear();
  Global::AddGuideInfo("MapView", 1, g.screen->FindChild("A"));
  Global::AddGuideInfo("FightStartView", 1, g.screen->FindChild("A"));
  EXPECT_TRUE(Global::GuideList.empty());
  // The dress-up modules follow their own counter: taken up to its step 1, refused after.
  struct Case {
    int dressUpStep;
    bool taken;
  } cases[] = {{0, true}, {1, true}, {2, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dressUpStep);
    Global::GuideList.clear();
    Storage::SetInt("dress_up_step", c.dressUpStep);
    Global::AddGuideInfo("MakeUpView", 1, g.screen->FindChild("A"));
    Global::AddGuideInfo("DressUpView", 1, g.screen->FindChild("A"));
    EXPECT_EQ(Global::GuideList["MakeUpView"].size(), c.taken ? 1u : 0u);
    EXPECT_EQ(Global::GuideList["DressUpView"].size(), c.taken ? 1u : 0u);
  }
}

TEST(GuideView, StepsWithoutDialogueOrAreaMoveOnByThemselves) {
  GuideScene g;
  g.Guide("JudgeView", {{"A", 1}, {"B", 2}});
  auto& steps = Global::GuideList["JudgeView"];
  steps[1].TextTipID = 0;  // straight to the area
  steps[2].TextTipID = 0;
  steps[2].IsArea = false;  // done by itself after its delay, though it names a target
  steps[2].Target = Handle<Node>(g.screen->FindChild("B"));
  steps[2].DelayNext = 0.5f;
  GuideView* v = g.Open("JudgeView");
  g.h->RunFrames(1);
  EXPECT_FALSE(v->goLeader->ActiveSelf());
  g.WaitForHole();
  EXPECT_FALSE(v->goPot->ActiveSelf());  // this row shows no hand
  EXPECT_TRUE(g.Tap("A"));
  EXPECT_EQ(v->_curID, 2);
  EXPECT_FALSE(g.Tap("B"));  // the transparent dimmer still blocks while step 2 waits
  // A step without an area never opens a hole over its target, not even for a frame.
  Rect holeOnA = v->mask->Hole();
  bool holeMoved = false;
  for (int i = 0; i < 36 && !g.finished; ++i) {
    g.h->RunFrames(1);
    holeMoved = holeMoved || v->CurrentPhase() == GuideView::Phase::Area || v->mask->Hole().x != holeOnA.x ||
                v->mask->Hole().y != holeOnA.y;
  }
  EXPECT_FALSE(holeMoved);
  EXPECT_EQ(g.finished, 1);
  EXPECT_TRUE(g.Tap("B"));
}

TEST(GuideView, AMissingOrEmptyModuleLogsAndLeavesTheScreenUsable) {
  GuideScene g;
  struct Case {
    const char* module;
    const char* line;
  } cases[] = {{"", "GuideViewData--->GuideName Is Null"},
               {"NoSuchModule", "No Named: NoSuchModule Guide"},
               {"Empty", "Guide: Empty Has 0 Step"}};
  Global::AddGuideInfo("Empty", 1, g.screen->FindChild("A"));  // the table has no such row
  for (const Case& c : cases) {
    g.Open(c.module);
    g.h->RunFrames(2);
    EXPECT_EQ(g.h->Logs().Count(c.line, LogLevel::Error), 1) << c.line;
    EXPECT_TRUE(g.Tap("A")) << c.line << ": " << g.h->LastTap().Describe();
    Global::VM->CloseView<GuideView>();
  }
}
