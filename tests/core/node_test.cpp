/*
 * Checks the scene tree and the widgets built on it. A test builds nodes under the engine's scene
 * root, or loose ones outside it, adds components, and reads back positions, states and callback
 * records. Layout, clicks and immediate destruction show their results at once, while Start,
 * Update, animation and deferred destruction need the engine to be stepped. CreateChild hands back
 * a raw pointer to a node its parent owns, so a Handle is used where a test must see that the node
 * has gone.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

using namespace rr;

namespace {
// Records its life-cycle calls in order.
class Probe : public Behaviour {
  RR_COMPONENT(Probe)
 public:
  // Has to be set before the node first becomes active, since each override dereferences it
  // without a check. LifeCycleCallsInOrder therefore adds the component to an inactive node.
  std::vector<std::string>* calls = nullptr;
  void Awake() override { calls->push_back("awake"); }
  void OnEnable() override { calls->push_back("enable"); }
  void OnDisable() override { calls->push_back("disable"); }
  void Start() override { calls->push_back("start"); }
  void Update() override { calls->push_back("update"); }
  void OnDestroy() override { calls->push_back("destroy"); }
};
}  // namespace

TEST(Node, FindByPathAndSiblingOrder) {
  Engine e;
  Node* a = e.SceneRoot()->CreateChild("a");
  Node* b = a->CreateChild("b");
  a->CreateChild("c");
  b->CreateChild("flag");
  // Paths start below the node that Find is called on, so the scene root's own name is left out,
  // as it is in Path(). A missing part gives null, not the last node that matched.
  EXPECT_EQ(e.SceneRoot()->Find("a/b/flag"), b->Child(0));
  EXPECT_EQ(e.SceneRoot()->Find("a/x"), nullptr);
  EXPECT_EQ(e.SceneRoot()->Find("a/b/flag/deeper"), nullptr);
  b->SetAsLastSibling();
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(a->Child(0)->Name(), "c");
  EXPECT_EQ(b->Path(), "a/b");
}

TEST(Node, ActiveInHierarchyFollowsParentsAndScene) {
  Engine e;
  Node* a = e.SceneRoot()->CreateChild("a");
  Node* b = a->CreateChild("b");
  EXPECT_TRUE(b->ActiveInHierarchy());
  a->SetActive(false);
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_TRUE(b->ActiveSelf());
  a->SetActive(true);
  EXPECT_TRUE(b->ActiveInHierarchy());
  // A template outside the scene is never active, so its behaviours never run.
  Node loose("template");
  Node* child = loose.CreateChild("x");
  EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST(Node, LifeCycleCallsInOrder) {
  Engine e;
  std::vector<std::string> calls;
  Node* n = e.SceneRoot()->CreateChild("n");
  n->SetActive(false);
  auto* p = n->AddComponent<Probe>();
  p->calls = &calls;
  EXPECT_TRUE(calls.empty());  // no calls while inactive
  n->SetActive(true);
  e.Step(1.0 / 60);
  e.Step(1.0 / 60);
  n->SetActive(false);
  e.Step(1.0 / 60);
  Node::DestroyImmediate(n);
  // Start comes with the first Step, just before Update, and the Step taken while inactive adds
  // nothing. Destroying an already inactive node gives no second disable.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "update", "update", "disable", "destroy"}));
}

TEST(Node, RectTransformAnchorsAndPivot) {
  Engine e;
  Node* canvas = e.SceneRoot()->CreateChild("canvas");
  canvas->SetSizeDelta({1080, 1920});
  Node* top = canvas->CreateChild("top");
  top->SetAnchors({0.5f, 1}, {0.5f, 1});
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({200, 100});
  top->SetAnchoredPosition({0, -20});
  // The anchor is the middle of the parent's top edge, 1920 / 2 = 960 above its centre; 20 down
  // from there is 940.
  EXPECT_EQ(top->LocalPosition(), Vec3(0, 940, 0));
  Node* stretch = canvas->CreateChild("stretch");
  stretch->SetAnchors({0, 0}, {1, 1});
  stretch->SetSizeDelta({-40, -40});
  // The size delta is added to the span between the anchors: 1080 - 40 and 1920 - 40.
  EXPECT_EQ(stretch->RectSize(), Vec2(1040, 1880));
  // Setting the local position keeps the anchors and moves the anchored position.
  top->SetLocalPosition({10, 900, 0});
  EXPECT_EQ(top->AnchoredPosition(), Vec2(10, -60));
}

TEST(Node, WorldPositionThroughRotatedScaledParent) {
  Engine e;
  Node* p = e.SceneRoot()->CreateChild("p");
  p->SetLocalPosition({100, 0, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 1});
  Node* c = p->CreateChild("c");
  c->SetLocalPosition({10, 0, 0});
  Vec3 w = c->WorldPosition();
  // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), turns to (0, 20) and
  // moves to (100, 20).
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 20, 1e-4);
  c->SetWorldPosition({0, 0, 0});
  EXPECT_NEAR(c->WorldPosition().x, 0, 1e-4);
  EXPECT_NEAR(c->WorldPosition().y, 0, 1e-4);
  // Re-parenting with keepWorld keeps the world position.
  Node* q = e.SceneRoot()->CreateChild("q");
  q->SetLocalPosition({-50, 30, 0});
  c->SetParent(q, true);
  EXPECT_EQ(c->Parent(), q);
  EXPECT_NEAR(c->WorldPosition().x, 0, 1e-4);
  EXPECT_NEAR(c->WorldPosition().y, 0, 1e-4);
}

TEST(Node, CloneCopiesTreeAndRemapsInnerReferences) {
  Engine e;
  Node tmpl("Item");
  Node* view = tmpl.CreateChild("view");
  Node* content = view->CreateChild("content");
  auto* scroll = view->AddComponent<ScrollRect>();
  // This handle and the toggle's group below point inside the template, so the clone must point at
  // its own copies. One reference leads down the tree and the other up.
  scroll->content = Handle<Node>(content);
  auto* group = tmpl.AddComponent<ToggleGroup>();
  auto* t = tmpl.CreateChild("t")->AddComponent<Toggle>();
  t->group = Handle<ToggleGroup>(group);
  auto* btn = tmpl.AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });

  auto copy = tmpl.Clone();
  Node* placed = e.SceneRoot()->AddChild(std::move(copy));
  auto* scroll2 = placed->Find("view")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll2->content.Get(), placed->Find("view/content"));
  EXPECT_EQ(placed->Find("t")->GetComponent<Toggle>()->group.Get(), placed->GetComponent<ToggleGroup>());
  // Runtime listeners belong to the original.
  placed->GetComponent<Button>()->Click();
  EXPECT_EQ(clicks, 0);
  btn->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
}

TEST(Node, DeferredDestroyWaitsForEndOfFrameAndHandlesGoNull) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("n");
  Node* child = n->CreateChild("child");
  Handle<Node> hn(n), hc(child);
  Node::Destroy(n);
  EXPECT_TRUE(hn);  // still there during this frame
  e.Step(1.0 / 60);
  EXPECT_FALSE(hn);
  EXPECT_FALSE(hc);
  EXPECT_EQ(e.SceneRoot()->ChildCount(), 0u);
}

TEST(Handles, GenerationMovesOnWhenSlotIsReused) {
  ObjectID old;
  {
    Node a("a");
    // The id outlives the node, and its slot may soon belong to b. Get must then give null rather
    // than b; the check holds even when the slot is not reused.
    old = a.GetID();
  }
  Node b("b");  // likely takes the freed slot
  EXPECT_EQ(ObjectDB::Get(old), nullptr);
  EXPECT_EQ(ObjectDB::Get(b.GetID()), &b);
}

TEST(Widgets, ToggleGroupKeepsOneOnAndSetWithoutNotify) {
  Engine e;
  Node* root = e.SceneRoot()->CreateChild("tabs");
  auto* g = root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    auto* t = root->CreateChild("t" + std::to_string(i))->AddComponent<Toggle>();
    t->SetGroup(g);
    t->onValueChanged.AddListener([&, i](bool) { ++changes[i]; });
    ts.push_back(t);
  }
  ts[0]->Click();
  ts[1]->Click();
  EXPECT_FALSE(ts[0]->IsOn());
  EXPECT_TRUE(ts[1]->IsOn());
  ts[1]->Click();  // the last one on stays on
  EXPECT_TRUE(ts[1]->IsOn());
  // t0 is told of on and off, t1 of on alone. The click that cannot switch off the last toggle
  // sends nothing.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
  // The silence covers the toggle this switches off as well: t1 goes off and its count stays 1.
  ts[2]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(ts[1]->IsOn());
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

// A listener of the toggle switched off may change the group (here it removes a member and
// adds one); the group still ends with the new one alone on.
TEST(Widgets, ToggleGroupSwitchesOthersOffWhileAListenerChangesTheMembers) {
  Engine e;
  Node* root = e.SceneRoot()->CreateChild("tabs");
  auto* g = root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  for (int i = 0; i < 4; ++i) {
    auto* t = root->CreateChild("t" + std::to_string(i))->AddComponent<Toggle>();
    t->SetGroup(g);
    ts.push_back(t);
  }
  Toggle* late = nullptr;
  ts[0]->onValueChanged.AddListener([&](bool on) {
    if (on) return;
    // t1 sits between the toggle going off and the one just clicked, so the member list changes
    // while the group is switching. ts[1] dangles from here on and is not used again. The group
    // still has 4 members at the end: one out, one in.
    Node::DestroyImmediate(root->FindChild("t1"));
    late = root->CreateChild("late")->AddComponent<Toggle>();
    late->SetGroup(g);
  });
  ts[0]->Click();
  ts[2]->Click();
  EXPECT_FALSE(ts[0]->IsOn());
  EXPECT_TRUE(ts[2]->IsOn());
  EXPECT_FALSE(ts[3]->IsOn());
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->IsOn());
  EXPECT_EQ(g->Toggles().size(), 4u);
}

TEST(Widgets, ScrollRectClampsContentAndReportsNormalizedPosition) {
  Engine e;
  Node* view = e.SceneRoot()->CreateChild("view");
  view->SetSizeDelta({400, 600});
  Node* content = view->CreateChild("content");
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({400, 1800});
  auto* s = view->AddComponent<ScrollRect>();
  s->content = Handle<Node>(content);
  EXPECT_NEAR(s->VerticalNormalizedPosition(), 1, 1e-4);  // top of the list
  // 600 of the 1800 are visible, so 1200 can be scrolled and a drag of 600 is half way. 1 means
  // the top and 0 the bottom.
  s->Drag({0, 600});
  EXPECT_NEAR(s->VerticalNormalizedPosition(), 0.5, 1e-4);
  s->Drag({0, 5000});
  EXPECT_NEAR(s->VerticalNormalizedPosition(), 0, 1e-4);  // clamped at the bottom
  s->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}

TEST(Widgets, InputFieldEndsEditOnDeactivateAndKeepsLimit) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("name");
  auto* f = n->AddComponent<InputField>();
  f->characterLimit = 4;
  std::string ended;
  f->onEndEdit.AddListener([&](std::string s) { ended = s; });
  f->InsertText("ab");  // not focused: ignored
  EXPECT_EQ(f->GetText(), "");
  f->Select();
  f->InsertText("日本");
  // The limit counts characters, not bytes: two are in already, so two of these three fit and the
  // last is cut.
  f->InsertText("語です");
  EXPECT_EQ(f->GetText(), "日本語で");
  f->Backspace();
  f->DeactivateInputField();
  EXPECT_EQ(ended, "日本語");
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST(Widgets, AnimatorReportsClipEndAndLoops) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("role");
  auto* a = n->AddComponent<Animator>();
  a->clips["chuchang"] = AnimClip{"chuchang", 0.5f, false, {}};
  a->clips["daiji"] = AnimClip{"daiji", 1.0f, true, {}};
  std::vector<std::string> done;
  a->onStateComplete.AddListener([&](const std::string& s) {
    done.push_back(s);
    if (s == "chuchang") a->Play("daiji");
  });
  a->Play("chuchang");
  EXPECT_FLOAT_EQ(a->ClipLength("chuchang"), 0.5f);
  // 3 s hold the end of the 0.5 s clip and then the looping one's ends at 1.5 s and 2.5 s, which
  // makes the three reports asked for below.
  for (int i = 0; i < 60 * 3; ++i) e.Step(1.0 / 60);
  ASSERT_GE(done.size(), 3u);
  EXPECT_EQ(done[0], "chuchang");
  EXPECT_EQ(done[1], "daiji");
  EXPECT_EQ(a->CurrentState(), "daiji");
  EXPECT_TRUE(a->IsPlaying());
}

TEST(Widgets, ParticlesPlayStopClear) {
  Engine e;
  auto* p = e.SceneRoot()->CreateChild("fx")->AddComponent<ParticleEffect>();
  p->playOnAwake = false;
  p->burst = 10;
  p->lifetime = 0.5f;
  p->Play();
  EXPECT_EQ(p->Particles().size(), 10u);
  p->Stop();
  // One step longer than the 0.5 s lifetime, so the whole burst has died.
  e.Step(0.6);
  EXPECT_TRUE(p->Particles().empty());
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  p->Clear();
  EXPECT_TRUE(p->Particles().empty());
}

TEST(Widgets, ColliderHitThroughRotatedNode) {
  Engine e;
  Node* city = e.SceneRoot()->CreateChild("city");
  city->SetLocalPosition({200, 100, 0});
  city->SetLocalEulerAngles({0, 0, 45});
  auto* c = city->AddComponent<BoxCollider2D>();
  c->size = {100, 20};
  // Turned 45 degrees, the box's long side runs along (1, 1). This point lies 42.4 along it,
  // inside the half length 50; the next lies 42.4 across it, outside the half height 10.
  EXPECT_TRUE(c->OverlapPoint({200 + 30, 100 + 30}));
  EXPECT_FALSE(c->OverlapPoint({200 + 30, 100 - 30}));
}

TEST(Widgets, TopCanvasCoversTheReferenceScreenSoAnchorsFindItsEdges) {
  Engine e;
  Node* layer = e.SceneRoot()->CreateChild("NormalUI");  // layers have no rect
  Node* view = layer->CreateChild("View");
  view->SetAnchors({0, 0}, {1, 1});
  view->SetSizeDelta({0, 0});
  // The stretched anchors find no size in the layer, so the canvas supplies the 1080 x 1920
  // screen. That puts the top edge the title hangs from at 960.
  view->AddComponent<Canvas>();
  Node* title = view->CreateChild("title");
  title->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->SetPivot({0.5f, 1});
  title->SetSizeDelta({800, 100});
  EXPECT_EQ(view->RectSize(), Vec2(1080, 1920));
  EXPECT_EQ(title->LocalPosition(), Vec3(0, 960, 0));
  // A nested canvas keeps the rect it was given.
  Node* inner = view->CreateChild("inner");
  inner->SetSizeDelta({200, 200});
  inner->AddComponent<Canvas>();
  EXPECT_EQ(inner->RectSize(), Vec2(200, 200));
}
