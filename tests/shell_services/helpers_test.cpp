/*
 * Checks the small UI helpers of the shell against a running game harness: text typing, pop
 * animations, number counting, colours, touches, flight paths, input fields and background
 * loading. Each test builds a few nodes, attaches the component under test, then steps frames or
 * game time and compares node state, log lines and callback counts. Tests of a lone component
 * create a bare harness, while those that need real taps or the global managers boot past loading
 * and use a practice screen. Effects that take time are checked both before and after their end,
 * so callbacks that come too early or too often fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "booted_game.h"
#include "platform/core/files.h"
#include "platform/core/input_queue.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "shell/anim_tool.h"
#include "shell/audio_view.h"
#include "shell/bezier_tool.h"
#include "shell/button_extension.h"
#include "shell/by_btn_color_change_text_color.h"
#include "shell/click_eff_view.h"
#include "shell/extensions_resources.h"
#include "shell/input_helpers.h"
#include "shell/number_scroller.h"
#include "shell/rotation.h"
#include "shell/scene_singleton.h"
#include "shell/text_tool.h"
#include "shell/touch_event.h"
#include "shell/typewriter_effect.h"

using namespace rr;

namespace {
// A behaviour without state of its own. It gives the singleton lookup a type that nothing else in
// the scene carries, so the test controls how many instances exist.
class OneOfAKind : public Behaviour {
  RR_COMPONENT(OneOfAKind)
};
}  // namespace

// The sample has four code points of three UTF-8 bytes each, so stepping by bytes would show
// broken text. One frame shows one character, three frames show three, and the fourth completes
// the line.
TEST(TypewriterEffect, TypesOneCodePointAFrameAtTheShortestIntervalThenCallsBack) {
  GameHarness h;
  Node* n = h.Root()->CreateChild("line");
  auto* text = n->AddComponent<Text>();
  text->text = "from the scene";
  auto* tw = n->AddComponent<TypewriterEffect>();
  tw->charsPerSecond = 0;  // raised to 0.01 s: at most one character a frame
  // The component needs one frame before StartEffect: in it the text placed in the scene moves
  // into words and the label is emptied.
  h.RunFrames(1);
  EXPECT_EQ(tw->words, "from the scene");
  EXPECT_EQ(text->text, "");
  int done = 0;
  tw->StartEffect("点击这里", [&] { ++done; });
  h.RunFrames(1);
  EXPECT_EQ(text->text, "点");
  h.RunFrames(2);
  EXPECT_EQ(text->text, "点击这");
  EXPECT_EQ(done, 0);
  h.RunFrames(1);
  EXPECT_EQ(text->text, "点击这里");
  // The callback comes in the same frame as the last character. The five further frames prove that
  // it does not repeat.
  EXPECT_EQ(done, 1);
  h.RunFrames(5);
  EXPECT_EQ(done, 1);
}

TEST(AnimTool, PopsOpenAndClosedOnTimeAndANewAnimationReplacesTheOld) {
  GameHarness h;
  Node* panel = h.Root()->CreateChild("panel");
  auto* anim = panel->AddComponent<AnimTool>();
  int opened = 0, closed = 0;
  anim->Play_Open([&] { ++opened; });
  // The scale drops to zero inside Play_Open itself, before a frame runs, so the panel is not
  // drawn at full size first.
  EXPECT_EQ(panel->LocalScale().x, 0);
  h.RunFor(0.3);
  // Opening overshoots: the scale is near 1.1 after 0.3 s and settles at 1 by 0.62 s, which is
  // also when the callback has run.
  EXPECT_NEAR(panel->LocalScale().x, 1.1f, 0.02f);
  h.RunFor(0.32);
  EXPECT_EQ(opened, 1);
  EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-3f);
  anim->Play_Close([&] { ++closed; });
  h.RunFor(0.1);
  // Starts a second close 0.1 s into the first. Of the two identical callbacks only one may run,
  // so closed is 1 and not 2 once the panel has shrunk.
  anim->Play_Close([&] { ++closed; });
  h.RunFor(0.45);
  EXPECT_EQ(closed, 1);
  EXPECT_NEAR(panel->LocalScale().x, 0, 1e-3f);
  anim->PlayShake([&] { ++closed; });
  // Stopped before a frame passes, the shake still runs its callback and leaves the panel at its
  // resting position, so a stop cannot leave it displaced.
  anim->StopAnim();
  EXPECT_EQ(closed, 2);  // stopping completes the running animation
  EXPECT_EQ(panel->LocalPosition().x, 0);
}

TEST(NumberScroller, CountsToTheEndAndCallsBack) {
  GameHarness h;
  Node* n = h.Root()->CreateChild("count");
  auto* text = n->AddComponent<Text>();
  auto* s = n->AddComponent<NumberScroller>();
  s->startNumber = 10;
  s->endNumber = 250;
  bool done = false;
  s->StartAnim([&] { done = true; });
  h.RunFor(0.4);
  int mid = std::stoi(text->text);
  // The plain middle is (10 + 250) / 2 = 130. Out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way
  // at half time, which gives about 10 + 0.75 * 240 = 190.
  EXPECT_GT(mid, 130);  // out-quad: past the middle at half time
  EXPECT_LT(mid, 250);
  h.RunFor(0.5);
  EXPECT_EQ(text->text, "250");
  EXPECT_TRUE(done);
}

TEST(SceneSingleton, FindsMakesAndForgetsItsInstance) {
  GameHarness h;
  // With no instance in the scene, the first call makes a node named after the type, and the next
  // call returns the same object.
  OneOfAKind* made = SceneSingleton<OneOfAKind>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node()->Name(), "OneOfAKind");
  EXPECT_EQ(SceneSingleton<OneOfAKind>::Instance(), made);
  // Destroying the node must also invalidate the remembered instance; otherwise the next lookup
  // would return a dangling pointer.
  Node::DestroyImmediate(made->node());
  Node* decoy = h.Root()->CreateChild("OneOfAKind");  // an object of that name without the behaviour
  // A node that has the name but lacks the behaviour is not given one, and no second node is made:
  // the lookup returns null and logs.
  EXPECT_EQ(SceneSingleton<OneOfAKind>::Instance(), nullptr);
  EXPECT_TRUE(h.Logs().Has("场景中单例物体所挂载的物体OneOfAKind"));
  auto* a = decoy->AddComponent<OneOfAKind>();
  h.Root()->CreateChild("second")->AddComponent<OneOfAKind>();
  // With two instances present the lookup still answers, here with the one on the decoy, and logs
  // that there is more than one.
  EXPECT_EQ(SceneSingleton<OneOfAKind>::Instance(), a);
  EXPECT_TRUE(h.Logs().Has("场景中存在的单例数量>1OneOfAKind"));
}

TEST(ShellHelpers, ButtonsClickWithSoundAndLabelsTakeTheirButtonsColour) {
  auto h = BootPastLoading();
  Node* screen = MakePracticeScreen({{"A", {0, 0}}, {"B", {0, 300}}});
  int clicks = 0;
  // The last argument chooses the click sound. A gets it and B does not, while both must still run
  // their listener.
  ButtonExtension::AddListener(
      screen->FindChild("A")->GetComponent<Button>(), [&] { ++clicks; }, true);
  ButtonExtension::AddListener(
      screen->FindChild("B")->GetComponent<Button>(), [&] { ++clicks; }, false);
  // The cache is compared with its size before the taps, so sounds already played during boot do
  // not matter.
  size_t before = Global::A->_playCache.size();
  ASSERT_TRUE(h->Tap("Practice:A"));
  EXPECT_EQ(Global::A->_playCache.size(), before + 1);
  ASSERT_TRUE(h->Tap("Practice:B"));
  EXPECT_EQ(Global::A->_playCache.size(), before + 1);
  EXPECT_EQ(clicks, 2);

  struct Case {
    const char* sprite;
    const char* colour;
  } cases[] = {{"按钮红1", "#68353C"}, {"按钮绿", "#346A36"}, {"按钮蓝1", "#344C6B"}, {"ui/btn_grey", "#123456"}};
  // The sprite name of the parent button picks the label colour. Red, green and blue names map to
  // fixed colours, with or without the trailing 1, and the grey sprite leaves the label at its own
  // #123456.
  for (const Case& c : cases) {
    Node* label = screen->FindChild("A")->CreateChild(std::string("label") + c.sprite);
    // The sprite is set before the label gets its component, so the component finds the new name
    // when it first runs.
    screen->FindChild("A")->GetComponent<Image>()->sprite = c.sprite;
    label->AddComponent<Text>()->color = Color::FromHex("#123456");
    label->AddComponent<ByBtnColorChangeTextColor>();
    h->RunFrames(3);
    EXPECT_EQ(label->GetComponent<Text>()->color, Color::FromHex(c.colour)) << c.sprite;
  }
  Node* title = screen->CreateChild("title");
  title->AddComponent<Text>()->text = "?";
  // The code is looked up in the text table, and within a frame the result replaces the
  // placeholder.
  title->AddComponent<TextTool>()->strCode = "10058";
  h->RunFrames(1);
  EXPECT_EQ(title->GetComponent<Text>()->text, "OK");
}

TEST(ShellHelpers, TouchEventsReachTheirDelegates) {
  auto h = BootPastLoading();
  Node* screen = MakePracticeScreen({{"A", {0, 0}}});
  Node* a = screen->FindChild("A");
  // Without the Button, the tap is handled by TouchEvent alone, and its two delegates must fire in
  // the order down, then click.
  a->RemoveComponent(a->GetComponent<Button>());
  auto* te = a->AddComponent<TouchEvent>();
  std::vector<std::string> seen;
  te->PointDownEvent = [&](const PointerEventData&) { seen.push_back("down"); };
  te->pointClickEvent = [&](const PointerEventData&) { seen.push_back("click"); };
  ASSERT_TRUE(h->Tap("Practice:A"));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
}

TEST(ClickEffView, ATapShowsAnEffectWhereItLandsForAFewFrames) {
  auto h = BootPastLoading();
  MakePracticeScreen({{"A", {-300, 500}}});
  auto* view = Global::VM->GetView<ClickEffView>();
  ASSERT_NE(view, nullptr);
  auto* fx = view->node()->GetComponent<ScreenClickEffect>();
  EXPECT_FALSE(view->zhezhao->ActiveSelf());
  ASSERT_TRUE(h->Tap("Practice:A"));
  // The effect is taken from a pool, and its local position must match the centre of the tapped
  // button, (-300, 500), within one unit.
  ASSERT_EQ(fx->clickEffPool.ActiveCount(), 1u);
  Node* eff = fx->clickEffPool.Active().front().Get();
  EXPECT_NEAR(eff->LocalPosition().x, -300, 1);
  EXPECT_NEAR(eff->LocalPosition().y, 500, 1);
  // The effect goes back to the pool by itself after a short delay, with no call from the test.
  h->RunFor(0.35);
  EXPECT_EQ(fx->clickEffPool.ActiveCount(), 0u);
  // The blocker takes every touch while shown.
  view->ShowDisableClickZhezhao(true);
  EXPECT_FALSE(h->Tap("Practice:A"));
  view->ShowDisableClickZhezhao(false);
  ASSERT_TRUE(h->Tap("Practice:A"));
  // Clearing returns the effect at once and must cancel its delayed return. If that still ran, the
  // pool would get an object it no longer counts as taken and would log the line checked below.
  fx->ClearAllClickEffObj();
  EXPECT_EQ(fx->clickEffPool.ActiveCount(), 0u);
  h->RunFor(0.4);  // the cancelled return does not run
  EXPECT_FALSE(h->Logs().Has("对象没有创建"));
}

TEST(BezierTool, DoAnimFliesFromStartToEndInTime) {
  GameHarness h;
  Node* a = h.Root()->CreateChild("a");
  Node* c = h.Root()->CreateChild("c");
  Node* e = h.Root()->CreateChild("e");
  Node* coin = h.Root()->CreateChild("coin");
  a->SetLocalPosition({0, 0, 0});
  c->SetLocalPosition({100, 300, 0});
  e->SetLocalPosition({200, 0, 0});
  bool started = false, landed = false;
  BezierTool::DoAnim(
      coin, a, c, e, 1.5f, [&] { started = true; }, [&] { landed = true; });
  // The coin is already at the start point before a frame runs, so it does not flash at its old
  // place.
  EXPECT_EQ(coin->WorldPosition(), Vec3(0, 0, 0));
  h.RunFor(0.75);
  EXPECT_TRUE(started);
  EXPECT_FALSE(landed);
  // Together with the first 0.75 s this makes 1.55 s, just past the 1.5 s flight, so the landing
  // callback must have run.
  h.RunFor(0.8);
  EXPECT_TRUE(landed);
  EXPECT_NEAR(coin->WorldPosition().x, 200, 1e-3);
}

TEST(InputHelpers, NameFieldsKeepWordsAndMirrorPadded) {
  struct Case {
    const char* typed;
    const char* kept;
    // Counted in code points, not bytes. Short names get more padding: an empty one becomes 16
    // long, three characters get 10 more, four get 8 more, and twelve get none.
    size_t mirrorLength;
  } cases[] = {{"Anna!", "Anna", 12},
               {"<b>Bo</b>", "bBob", 12},
               {"李 小龙", "李 小龙", 12},
               {"", "", 16},
               {"abcdefghijkl", "abcdefghijkl", 12},
               {"a,b.c", "abc", 13}};
  for (const Case& c : cases) {
    // Strip drops punctuation but keeps letters, Chinese characters and inner spaces. From
    // "<b>Bo</b>" only the brackets and the slash go, so the tag letters stay and give "bBob".
    EXPECT_EQ(inputWidthAdaptive::Strip(c.typed), c.kept) << c.typed;
    std::string mirror = inputWidthAdaptive::Mirror(c.kept);
    EXPECT_EQ(size_t(Utf8Length(mirror)), c.mirrorLength) << c.typed;
  }
}

TEST(Rotation, TurnsBySpeedAlongItsDirectionInGameTime) {
  GameHarness h;
  Node* n = h.Root()->CreateChild("wheel");
  auto* r = n->AddComponent<Rotation>();
  r->Speed = 90;
  r->Direction = {0, 0, -1};
  // Sixty frames make one second of game time, so 90 degrees per second along -z ends at -90.
  h.RunFrames(60);
  EXPECT_NEAR(n->LocalEulerAngles().z, -90, 0.5f);
  EXPECT_EQ(n->LocalEulerAngles().x, 0);
  h.GetEngine().GetTime().timeScale = 0;  // a paused game does not turn it
  h.RunFrames(30);
  EXPECT_NEAR(n->LocalEulerAngles().z, -90, 0.5f);
}

// The field grows with what is typed, never below the size it started at, and shrinks back
// when cleared.
TEST(InputHelpers, AScaledFieldGrowsWithItsTextAndShrinksBackWhenCleared) {
  GameHarness h;
  Node* field = h.Root()->CreateChild("field");
  field->SetHasRect(true);
  field->SetSizeDelta({200, 60});
  auto* input = field->AddComponent<InputField>();
  Node* layout = field->CreateChild("Layout");
  layout->SetHasRect(true);
  // The anchors stretch the text area over the whole field, so the size delta is what it loses: a
  // 200 x 60 field leaves 180 x 50 for text.
  layout->SetAnchors({0, 0}, {1, 1});
  layout->SetSizeDelta({-20, -10});  // 10 and 5 of padding each side
  auto* copy = layout->AddComponent<Text>();
  copy->fontSize = 40;
  auto* scaler = field->AddComponent<InputFieldScaler>();
  // The scaler needs a frame to take the starting size, 200, which later serves as the lower
  // limit.
  h.RunFrames(1);
  EXPECT_EQ(field->RectSize().x, 200);
  input->SetText("A much longer name than the field");
  EXPECT_EQ(scaler->GetInputContent(), "A much longer name than the field");
  // Read straight after SetText with no frame between: the field resizes as part of the text
  // change.
  float grown = field->RectSize().x;
  EXPECT_GT(grown, 400);
  EXPECT_NEAR(grown, scaler->MinimumSize().x, 0.5f);
  input->SetText("A much longer name than the field, and more");
  EXPECT_GT(field->RectSize().x, grown);
  scaler->CleanText();
  EXPECT_EQ(input->GetText(), "");
  EXPECT_EQ(field->RectSize().x, 200);
  // Only the width follows the text; the height is still the original 60.
  EXPECT_EQ(field->RectSize().y, 60);
}

// Tables, prefabs and texts load in the background and arrive on the main thread in a later
// frame; a missing asset arrives as nothing with one error line; a gone owner hears nothing.
TEST(ExtensionsResources, AssetsArriveInALaterFrameAndMissingOnesAsNothing) {
  GameHarness h;
  std::filesystem::path root = std::filesystem::path(h.DataDir()) / "assets";
  std::filesystem::create_directories(root / "Data");
  std::filesystem::create_directories(root / "Prefabs");
  ASSERT_TRUE(Files::WriteFileAtomic((root / "Data" / "Cities.json").string(), R"([{"ID": 1, "Name": "Paris"}])"));
  ASSERT_TRUE(Files::WriteFileAtomic((root / "Prefabs" / "Badge.json").string(), R"({"name": "Badge"})"));
  ASSERT_TRUE(Files::WriteFileAtomic((root / "Data" / "notes.txt").string(), "runway"));
  // Puts the test folder ahead of the other roots, so the files written above are the ones found.
  h.GetEngine().Get<Resources>().AddRootFirst(root);

  std::shared_ptr<const Resources::Json> table;
  std::shared_ptr<const Prefab> prefab;
  // Starts as a real string, so a null at the end proves that the callback ran and delivered
  // nothing, and not that it was never called.
  std::shared_ptr<const std::string> text, missing = std::make_shared<const std::string>("not yet");
  int calls = 0;
  // Tables and prefabs are named without their .json ending, whereas plain texts are asked for
  // with their full file name.
  ExtensionsResources::LoadResourceAsync<Resources::Json>("Data/Cities", [&](auto j) { table = j, ++calls; });
  ExtensionsResources::LoadResourceAsync<Prefab>("Prefabs/Badge", [&](auto p) { prefab = p, ++calls; });
  ExtensionsResources::LoadResourceAsync<std::string>("Data/notes.txt", [&](auto t) { text = t, ++calls; });
  ExtensionsResources::LoadResourceAsync<std::string>("Data/none.txt", [&](auto t) { missing = t, ++calls; });
  Node* owner = h.Root()->CreateChild("owner");
  bool heard = false;
  ExtensionsResources::LoadResourceAsync<Resources::Json>(
      "Data/Cities", [&](auto) { heard = true; }, owner->GetID());
  EXPECT_EQ(calls, 0) << "nothing arrives in the frame that asked";
  // The owner goes while its load is still pending. Its callback must then be dropped, as it could
  // refer to things that died with the node.
  Node::DestroyImmediate(owner);
  h.RunFrames(3);
  // Four calls, not five: three found assets and the missing one report back, and the request of
  // the destroyed owner stays silent.
  EXPECT_EQ(calls, 4);
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0]["Name"], "Paris");
  ASSERT_TRUE(prefab);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "runway");
  EXPECT_FALSE(missing);
  EXPECT_EQ(h.Logs().Count("none.txt", LogLevel::Error), 1) << h.Logs().Dump();
  EXPECT_FALSE(heard);
}
