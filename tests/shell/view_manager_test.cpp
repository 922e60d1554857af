/*
 * Pins down how ViewManager opens, stacks, replaces and closes views. The fixture builds an engine
 * and a manager over small recording views; a test then calls the manager and compares the
 * life-cycle calls in order, the names on the stack from bottom to top, and the views announced
 * through EventHub::OnViewActive. Screens, pop-ups and tips go on the stack, while the menu view
 * stays off it. The last test drives the opening animation directly on nodes, without a manager.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/event_hub.h"
#include "shell/view_manager.h"

using namespace rr;

namespace {
// A global, because the manager creates the views from templates and a test has no chance to hand
// them a list. While it is null, calls are not recorded.
std::vector<std::string>* g_calls = nullptr;

// A view that writes its life-cycle calls as "Name.Call".
template <class Self>
class RecordingView : public ViewBase {
 public:
  // The note is written before the base call, so whatever the base call sets off is recorded after
  // it.
  void Init(ViewDataPtr d) override {
    Note("Init");
    ViewBase::Init(d);
  }
  void Open(ViewDataPtr d) override {
    // The two spellings let a test tell a view opened with data from one that is reopened without
    // it.
    Note(d ? "Open(data)" : "Open");
    ViewBase::Open(d);
  }
  void Close() override {
    Note("Close");
    ViewBase::Close();
  }
  void FreshView() override { Note("FreshView"); }
  void OnViewOpenedCallback() override { Note("Again"); }
  void RegisterButtons() override { Note("Buttons"); }

 private:
  void Note(const char* what) {
    // Self is the concrete view, so one template yields a different name for each class made by
    // TEST_VIEW.
    if (g_calls) g_calls->push_back(std::string(Self::kTypeName) + "." + what);
  }
};

#define TEST_VIEW(Name)                     \
  class Name : public RecordingView<Name> { \
    RR_COMPONENT(Name)                      \
  };
TEST_VIEW(ScreenA)
TEST_VIEW(ScreenB)
TEST_VIEW(PopP)
TEST_VIEW(PopQ)
TEST_VIEW(TipT)
TEST_VIEW(MenuM)
TEST_VIEW(NoCanvas)
TEST_VIEW(Unregistered)

template <class V>
ViewConfig Reg(ViewDepth depth, bool canvas = true) {
  // The template node takes the view's type name, the same name by which the string overloads of
  // OpenView and CloseView find it. With canvas false the view has no Canvas to receive a sorting
  // order.
  auto t = std::make_shared<Node>(V::kTypeName);
  if (canvas) t->template AddComponent<Canvas>();
  t->template AddComponent<V>();
  return {t, depth};
}

// What counts here is that a pointer to it is not null, which RecordingView records as
// "Open(data)".
struct Data : ViewData {
  int n = 7;
};

class ViewManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    hub = engine.SceneRoot()->CreateChild("GameHub");
    // Unregistered is not in this list, which makes it the view that the manager cannot find.
    vm = ViewManager::Create(
        hub, {Reg<ScreenA>(ViewDepth::NormalUI), Reg<ScreenB>(ViewDepth::NormalUI), Reg<PopP>(ViewDepth::PopUI),
              Reg<PopQ>(ViewDepth::PopUI), Reg<TipT>(ViewDepth::TipsUI), Reg<MenuM>(ViewDepth::MenuUI),
              Reg<NoCanvas>(ViewDepth::FuncUI, false)});
    EventHub::OnViewActive.AddListener([this](ViewBase* v) { active.push_back(v->ViewName()); });
  }
  // Members are destroyed in reverse order, so calls goes before engine. Clearing the pointer
  // first keeps a view that is closed during the engine's destruction from writing into a dead
  // vector.
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> StackNames() const {
    std::vector<std::string> out;
    // Handles that no longer lead to a view are skipped, so the result can be shorter than the
    // stack itself.
    for (auto& h : vm->Stack())
      if (h) out.push_back(h->ViewName());
    return out;
  }
  Engine engine;
  Node* hub = nullptr;
  ViewManager* vm = nullptr;
  std::vector<std::string> calls, active;
  LogCapture log;
};
}  // namespace

// All eight layers exist from the start, although the registered views use just five of the
// depths.
TEST_F(ViewManagerTest, LayersAreCreatedInAscendingDepthOrder) {
  std::vector<std::string> names;
  for (size_t i = 0; i < hub->ChildCount(); ++i) names.push_back(hub->Child(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"None", "NormalUI", "PopUI", "MenuUI", "TipsUI", "PreventUI", "GuideUI",
                                             "FuncUI"}));
}

TEST_F(ViewManagerTest, CreationGivesSortingOrdersPerDepthAndRunsInitOpenOnce) {
  auto* a = vm->OpenView<ScreenA>();
  ASSERT_NE(a, nullptr);
  auto* p = vm->PushView<PopP>();
  auto* q = vm->OpenView<PopQ>();
  // Each depth has its own starting number and counts up from there: the first screen gets 100,
  // the first pop-up 1000 and the second pop-up 1001.
  EXPECT_EQ(a->node()->GetComponent<Canvas>()->sortingOrder, 100);
  EXPECT_EQ(p->node()->GetComponent<Canvas>()->sortingOrder, 1000);
  EXPECT_EQ(q->node()->GetComponent<Canvas>()->sortingOrder, 1001);
  EXPECT_EQ(a->node()->GetComponent<Canvas>()->sortingLayer, "UI");
  EXPECT_EQ(a->node()->Parent()->Name(), "NormalUI");
  EXPECT_EQ(a->node()->Layer(), 5);
  // Reopening does not create or initialise again and returns none.
  vm->OpenView<ScreenB>();
  // ScreenB has to come in between, since asking for ScreenA while it is on top would only warn.
  // The null returned below therefore does not mean failure: ScreenA is opened again, but not
  // created.
  calls.clear();
  EXPECT_EQ(vm->OpenView<ScreenA>(), nullptr);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ScreenA.Init"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ScreenA.Open"), 1);
}

TEST_F(ViewManagerTest, NewScreenOpensFirstThenOldScreenCloses) {
  vm->OpenView<ScreenA>();
  calls.clear();
  active.clear();
  vm->OpenView<ScreenB>();
  EXPECT_EQ(calls, (std::vector<std::string>{"ScreenB.Init", "ScreenB.Buttons", "ScreenB.Open", "ScreenA.Close"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenB"}));
  EXPECT_EQ(active.back(), "ScreenB");
  EXPECT_FALSE(vm->IsViewOpened<ScreenA>());
  // Closing keeps the view: GetView still finds it, now with the closed status, so a later opening
  // can use the same object.
  EXPECT_EQ(vm->GetView<ScreenA>()->GetStatu(), ViewStatu::关闭);
}

TEST_F(ViewManagerTest, PopupReplacesPopupButStaysOverScreen) {
  vm->OpenView<ScreenA>();
  vm->OpenView<PopP>();
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "PopP"}));
  EXPECT_TRUE(vm->IsViewOpened<ScreenA>());
  calls.clear();
  vm->OpenView<PopQ>();
  // PopQ is opened before PopP is closed, so there is no moment without a pop-up. Closing PopP
  // then refreshes ScreenA, the screen that stays beneath.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"PopQ.Init", "PopQ.Buttons", "PopQ.Open", "PopP.Close", "ScreenA.FreshView"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "PopQ"}));
}

TEST_F(ViewManagerTest, APopupOrTipOpenedOverAPopupReplacesIt) {
  struct Case {
    const char* name;
  } cases[] = {{"PopQ"}, {"TipT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm->OpenView<ScreenA>();
    vm->OpenView<PopP>();
    vm->OpenView(std::string(c.name));
    EXPECT_FALSE(vm->IsViewOpened<PopP>());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", c.name}));
    // Closing brings the stack back to ScreenA alone, so the second case starts from the same
    // state as the first even though both share one manager.
    vm->CloseView(std::string(c.name));
  }
}

// What lies beneath comes back in two ways: a screen gets FreshView, whereas a pop-up gets Open
// again.
TEST_F(ViewManagerTest, ClosingReshowsWhatIsBeneath) {
  vm->OpenView<ScreenA>();
  vm->PushView<PopP>();
  calls.clear();
  vm->CloseView<PopP>();
  EXPECT_EQ(calls, (std::vector<std::string>{"PopP.Close", "ScreenA.FreshView"}));
  // A screen over a pop-up: closing the screen reopens the pop-up with no data.
  vm->OpenView<PopP>(std::make_shared<Data>());
  vm->PushView<TipT>();
  auto* b = vm->OpenView<ScreenB>();  // a screen closes the top tip, which reopens PopP beneath
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "PopP", "ScreenB"}));
  calls.clear();
  vm->CloseView<ScreenB>();
  EXPECT_EQ(calls, (std::vector<std::string>{"ScreenB.Close", "PopP.Open"}));
  EXPECT_EQ(vm->CurrentView()->ViewName(), "PopP");
}

TEST_F(ViewManagerTest, OpeningTheCurrentViewOnlyWarnsAndCallsBack) {
  vm->OpenView<ScreenA>();
  calls.clear();
  EXPECT_EQ(vm->OpenView<ScreenA>(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"ScreenA.Again"}));
  EXPECT_EQ(log.Count("ScreenA已打开", LogLevel::Warning), 1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA"}));
}

TEST_F(ViewManagerTest, ReopeningAScreenInTheStackAppendsItAgainAndCloseRemovesFirst) {
  vm->OpenView<ScreenA>();
  vm->PushView<PopP>();
  vm->OpenView<ScreenA>();  // not on top: the pop-up closes (re-showing A), then A is appended again
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "ScreenA"}));
  // One close takes out one of the two entries, so the stack goes from {ScreenA, ScreenA} to
  // {ScreenA} instead of becoming empty.
  vm->CloseView<ScreenA>();
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA"}));
}

TEST_F(ViewManagerTest, UnstackedViewsNeverRaiseOnViewActiveAndNeverCloseOthers) {
  vm->OpenView<ScreenA>();
  active.clear();
  auto* m = vm->OpenView<MenuM>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(active.empty());
  EXPECT_TRUE(vm->IsViewOpened<ScreenA>());
  vm->OpenView<ScreenB>();
  EXPECT_TRUE(vm->IsViewOpened<MenuM>());
  vm->CloseView<MenuM>();
  EXPECT_EQ(log.Count("MenuM界面已关闭", LogLevel::Info), 1);  // not in the stack
  // Registered is not the same as created: GetView never creates, so it returns null until
  // OpenView has built the view.
  EXPECT_EQ(vm->GetView<NoCanvas>(), nullptr);
  EXPECT_NE(vm->OpenView<NoCanvas>(), nullptr);  // a view without a canvas opens too
}

// The level depends on the call. For the same view that is not created, GetView logs an error and
// CloseView logs the same text as information. Closing the last view on the stack and closing a
// view twice are also just information.
TEST_F(ViewManagerTest, FailuresOnlyLogWithTheirLevels) {
  EXPECT_EQ(vm->OpenView<Unregistered>(), nullptr);
  EXPECT_EQ(log.Count("Unregistered界面没有注册", LogLevel::Error), 1);
  EXPECT_EQ(vm->GetView<ScreenA>(), nullptr);
  EXPECT_EQ(log.Count("ScreenA界面没有创建", LogLevel::Error), 1);
  vm->CloseView<ScreenA>();
  EXPECT_EQ(log.Count("ScreenA界面没有创建", LogLevel::Info), 1);
  vm->OpenView<ScreenA>();
  vm->CloseView<ScreenA>();
  EXPECT_EQ(log.Count("当前无展示NormalUI或弹窗", LogLevel::Info), 1);
  vm->CloseView<ScreenA>();
  EXPECT_EQ(log.Count("ScreenA界面已关闭", LogLevel::Info), 1);
  EXPECT_GE(log.Count("当前显示的UI名字:ScreenA", LogLevel::Info), 1);
}

TEST_F(ViewManagerTest, PushOfAScreenDepthOnlyRunsTheOpenRules) {
  vm->OpenView<ScreenA>();
  calls.clear();
  vm->PushView<ScreenB>();
  // Created and initialised, but not opened: the push of a screen depth does not open it.
  EXPECT_EQ(calls, (std::vector<std::string>{"ScreenB.Init", "ScreenB.Buttons", "ScreenA.Close"}));
  // ScreenB stands on the stack although its Open has not run, so a stack entry does not prove
  // that the view was opened.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenB"}));
}

TEST(ViewOpenAnimation, ThePanelUnderBGPopsOpenWithAnOvershoot) {
  Engine engine;
  LogCapture log;
  Node* root = engine.SceneRoot()->CreateChild("PopP");
  auto* view = root->AddComponent<PopP>();
  Node* bg = root->CreateChild("BG");
  Node* panel = bg->CreateChild("panel");
  Node* other = bg->CreateChild("other");
  view->ShowViewOpenByScaleAnim();
  // The scale is zero as soon as the call returns, before any frame has run, so the panel cannot
  // flash at full size.
  EXPECT_EQ(panel->LocalScale(), (Vec3{0, 0, 0}));
  struct Sample {
    int frames;  // at 60 a second, counted from the call
    float scale;
  } samples[] = {{15, 1.0877f}, {30, 1.0f}, {60, 1.0f}};  // out-back halfway overshoots by 8.8 %
  // Frames are counted across the samples: 15 are stepped first, then 15 more, then 30 more. Frame
  // 15 is halfway through a half-second curve, where out-back gives 1 - 2.70158 * 0.125 + 1.70158
  // * 0.25 = 1.0877.
  int done = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frames);
    for (; done < s.frames; ++done) engine.Step(1.0 / 60);
    EXPECT_NEAR(panel->LocalScale().x, s.scale, 0.02f);
    EXPECT_NEAR(panel->LocalScale().y, s.scale, 0.02f);
  }
  // The animation touches one child of "BG"; its sibling keeps its scale.
  EXPECT_EQ(other->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(log.Count("", LogLevel::Error), 0);

  // A view without a "BG" holding a child says so once and changes nothing.
  Node* bare = engine.SceneRoot()->CreateChild("PopQ");
  bare->CreateChild("BG");
  // This "BG" exists but is empty, which is reported in the same way as having none.
  bare->AddComponent<PopQ>()->ShowViewOpenByScaleAnim();
  EXPECT_EQ(log.Count("PopQ: no \"BG\"", LogLevel::Error), 1);
}
