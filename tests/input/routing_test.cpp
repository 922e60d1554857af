/*
 * Checks how pointer, text and key input finds its way to nodes. Tests build a small scene under
 * the harness root, then either ask Raycast directly what lies at a point, call Tap with a path,
 * or queue raw events and run frames. Queued events take effect only when a frame runs, so each
 * expectation follows a RunFrames, a Swipe or a Tap. Screen positions start at the top left with y
 * down, while canvas positions start at the centre with y up, so canvas (0, 0) is screen (540,
 * 960).
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/game_harness.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

using namespace rr;

namespace {

// Writes "name:call" for every pointer call it answers.
class Recorder : public Behaviour, public PointerHandler {
  RR_COMPONENT(Recorder)
 public:
  // The calls this node answers; a call left out of the mask can go to an ancestor that does
  // answer it.
  unsigned mask = kAllPointerEvents;
  // Has to point at a list before the first call arrives, because Add writes through it unchecked.
  // Record sets it.
  std::vector<std::string>* calls = nullptr;
  unsigned HandledPointerEvents() const override { return mask; }
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData&) override { Add("click"); }
  void OnBeginDrag(const PointerEventData&) override { Add("begindrag"); }
  void OnDrag(const PointerEventData&) override { Add("drag"); }
  void OnEndDrag(const PointerEventData&) override { Add("enddrag"); }

 private:
  void Add(const char* what) { calls->push_back(node()->Name() + ":" + what); }
};

Node* AddCanvas(Node* parent, const std::string& name, int order, const std::string& layer = "Default") {
  Node* n = parent->CreateChild(name);
  auto* c = n->AddComponent<Canvas>();
  c->sortingOrder = order;
  c->sortingLayer = layer;
  // The canvas has the size of the screen, so one canvas unit is one pixel in the positions below.
  n->SetSizeDelta({1080, 1920});
  return n;
}

// An image of this size centred at this canvas position (y up from the screen centre).
Node* AddBox(Node* parent, const std::string& name, Vec2 centre = {}, Vec2 size = {200, 200}) {
  Node* n = parent->CreateChild(name);
  n->SetSizeDelta(size);
  n->SetAnchoredPosition(centre);
  n->AddComponent<Image>();
  return n;
}

// Adds a button to the node; the count lives as long as the caller or the button keeps it.
std::shared_ptr<int> CountClicks(Node* n) {
  auto count = std::make_shared<int>(0);
  n->AddComponent<Button>()->onClick.AddListener([count] { ++*count; });
  return count;
}

struct Fixture : ::testing::Test {
  GameHarness h;
  std::vector<std::string> calls;
  Recorder* Record(Node* n, unsigned mask = kAllPointerEvents) {
    auto* r = n->AddComponent<Recorder>();
    r->mask = mask;
    r->calls = &calls;
    return r;
  }
  // Only queues the event; the caller runs a frame to have it handled. Events pushed before the
  // same frame are handled in order.
  void Push(PointerEvent::Type type, Vec2 screen, int id = 0) {
    h.GetEngine().Get<InputQueue>().PushPointer({type, screen, id});
  }
  // Down, moves in steps along the way, up: one frame each.
  void Swipe(Vec2 from, Vec2 to, int steps) {
    Push(PointerEvent::Type::Down, from);
    h.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // The conversion to float keeps the fraction: with 4 steps the first move goes a quarter of
      // the way, where whole numbers would give 0. The last step lands exactly on the end point.
      Push(PointerEvent::Type::Move, Lerp(from, to, float(i) / steps));
      h.RunFrames(1);
    }
    Push(PointerEvent::Type::Up, to);
    h.RunFrames(1);
  }
};

using Routing = Fixture;

}  // namespace

TEST_F(Routing, TopCanvasBySortingLayerThenOrderThenSceneOrder) {
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    const char* winner;
  };
  // The layer is compared before the order, so UI with order 0 beats Default with order 10.
  const Case cases[] = {
      {"Default", 0, "Default", 5, "b"},
      {"Default", 5, "Default", 0, "a"},
      {"UI", 0, "Default", 10, "a"},
      {"Default", 3, "Default", 3, "b"},  // equal: later in the scene
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerA) + std::to_string(c.orderA) + " vs " + c.layerB + std::to_string(c.orderB));
    Node* a = AddCanvas(h.Root(), "A", c.orderA, c.layerA);
    // B is created after A, which is what makes it win when layer and order are equal.
    Node* b = AddCanvas(h.Root(), "B", c.orderB, c.layerB);
    AddBox(a, "a");
    AddBox(b, "b");
    RaycastHit hit = Raycast(h.Root(), {540, 960});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.node->Name(), c.winner);
    // Removed at once rather than at the end of a frame, so the next case does not hit this case's
    // boxes.
    Node::DestroyImmediate(a);
    Node::DestroyImmediate(b);
  }
}

TEST_F(Routing, WithinACanvasTheLastDrawnIsHitFirst) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* first = AddBox(canvas, "first");
  Node* child = AddBox(first, "child");
  Node* second = AddBox(canvas, "second");
  EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, second);  // drawn after first and its child
  // Now first and its child are drawn after second, and the child is drawn after its parent, so
  // the child is on top.
  second->SetAsFirstSibling();
  EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, child);
  // Outside every box nothing is hit.
  EXPECT_FALSE(Raycast(h.Root(), {540 + 150, 960}));
}

TEST_F(Routing, WhatIsNotATargetLetsTheTapThrough) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* under = AddBox(canvas, "under");
  Node* over = AddBox(canvas, "over");
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"raycast target off", [&] { over->GetComponent<Image>()->raycastTarget = false; },
       [&] { over->GetComponent<Image>()->raycastTarget = true; }},
      {"image disabled", [&] { over->GetComponent<Image>()->SetEnabled(false); },
       [&] { over->GetComponent<Image>()->SetEnabled(true); }},
      {"canvas group passes", [&] { over->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { over->RemoveComponent(over->GetComponent<CanvasGroup>()); }},
      {"scaled to nothing",
       [&] {
         over->SetLocalScale({0, 0, 1});
       },
       [&] { over->SetLocalScale(Vec3::One()); }},
      {"hidden", [&] { over->SetActive(false); }, [&] { over->SetActive(true); }},
  };
  // A text is no target unless asked to be.
  over->RemoveComponent(over->GetComponent<Image>());
  // With only a text left on the upper node, the tap must reach the box below. The image is put
  // back before the cases run.
  over->AddComponent<Text>();
  EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, under);
  over->RemoveComponent(over->GetComponent<Text>());
  over->AddComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hitting the upper box first proves that the undo of the case before worked; otherwise the
    // next check could pass for the wrong reason.
    EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, over);
    c.setUp();
    EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, under);
    c.undo();
  }
}

TEST_F(Routing, BlockingCanvasGroupStopsTapsOnWhatIsBelow) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  auto clicks = CountClicks(AddBox(canvas, "btn"));
  Node* overlay = AddBox(canvas, "overlay", {}, {1080, 1920});
  // The overlay's own image takes no taps, so what blocks is its child, and the hit path names the
  // shade.
  overlay->GetComponent<Image>()->raycastTarget = false;
  overlay->AddComponent<CanvasGroup>();  // blocks by default
  AddBox(overlay, "shade", {}, {1080, 1920});

  EXPECT_FALSE(h.Tap("C/btn"));
  EXPECT_EQ(h.LastTap().status, TapResult::Status::Blocked);
  EXPECT_EQ(h.LastTap().hitPath, "C/overlay/shade");
  EXPECT_EQ(*clicks, 0);

  // Turning blocking off on the group also lets taps through the shade inside it, without touching
  // the shade's own image.
  overlay->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_TRUE(h.Tap("C/btn")) << h.LastTap().Describe();
  EXPECT_EQ(*clicks, 1);
}

namespace {
// A full-screen shade with a round hole: taps in the hole go to what lies beneath.
class Hole : public Component, public RaycastFilter {
  RR_COMPONENT(Hole)
 public:
  Vec2 centre;
  float radius = 0;
  // True means the shade is hit. The comparison is strict, so a point exactly on the rim still
  // belongs to the hole.
  bool IsRaycastLocationValid(Vec2 screen) const override { return (screen - centre).Length() > radius; }
};
}  // namespace

TEST_F(Routing, RaycastFilterLetsTapsThroughItsHole) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  auto clicks = CountClicks(AddBox(canvas, "btn", {0, 0}, {300, 300}));
  Node* shade = AddBox(canvas, "shade", {}, {1080, 1920});
  auto* hole = shade->AddComponent<Hole>();
  // The hole spans 60 pixels around x 440. The screen centre is 100 away and hits the shade, while
  // the hole's own centre passes through to the button.
  hole->centre = {540 - 100, 960};
  hole->radius = 60;
  EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, shade);
  EXPECT_EQ(Raycast(h.Root(), {540 - 100, 960}).node->Name(), "btn");
  EXPECT_FALSE(h.Tap("C/btn"));  // its centre is outside the hole
  EXPECT_EQ(*clicks, 0);
  // Tap aims at the button's centre, so the button can be reached only once the hole is moved
  // there.
  hole->centre = {540, 960};
  EXPECT_TRUE(h.Tap("C/btn"));
  EXPECT_EQ(*clicks, 1);
  hole->SetEnabled(false);  // a disabled filter filters nothing
  EXPECT_FALSE(h.Tap("C/btn"));
}

TEST_F(Routing, MaskClipsHitsToItsRect) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* view = AddBox(canvas, "view", {}, {200, 200});
  view->AddComponent<Mask>();
  // The content covers screen y 460 to 1460, but the mask shows only 860 to 1060. The point at 660
  // therefore lies on the content and is still not hit.
  Node* content = AddBox(view, "content", {0, 0}, {200, 1000});
  EXPECT_EQ(Raycast(h.Root(), {540, 960}).node, content);
  EXPECT_FALSE(Raycast(h.Root(), {540, 960 - 300}));  // on the content, outside the mask
}

TEST_F(Routing, CollidersAreHitThroughTheCameraAfterTheInterface) {
  Node* cam = h.Root()->CreateChild("cam");
  cam->AddComponent<Camera>();
  cam->SetLocalPosition({100, 0, 0});  // world (100, 0) is the screen centre
  Node* city = h.Root()->CreateChild("city");
  city->SetLocalPosition({300, 200, 0});
  city->AddComponent<BoxCollider2D>()->size = {80, 80};
  Record(city, kPointerClick);

  // Uncovered: the tap lands on the collider's centre through the camera.
  ASSERT_TRUE(h.Tap("city")) << h.LastTap().Describe();
  // The city is at (300, 200) and the camera at (100, 0), which leaves 200 to the right and 200
  // up. Up is a smaller y on the screen, so the tap lands at (740, 760).
  EXPECT_EQ(h.LastTap().position, Vec2(540 + 200, 960 - 200));
  EXPECT_EQ(calls, std::vector<std::string>{"city:click"});

  // An interface image on top of it wins.
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  // Centred on the same screen point as the city and larger than its collider, so it covers the
  // whole tap target.
  AddBox(canvas, "panel", {200, 200}, {300, 300});
  EXPECT_FALSE(h.Tap("city"));
  EXPECT_EQ(h.LastTap().hitPath, "C/panel");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Routing, CallsGoToTheNearestAncestorThatAnswersThem) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* btn = AddBox(canvas, "btn");
  auto clicks = CountClicks(btn);
  Node* icon = AddBox(btn, "icon", {}, {50, 50});
  // Press and click are routed separately: the icon takes the press, and its lack of a click
  // handler sends the click on to the button.
  Record(icon, kPointerDown);  // answers the press only

  EXPECT_TRUE(h.Tap("C/btn/icon"));
  EXPECT_EQ(calls, std::vector<std::string>{"icon:down"});
  EXPECT_EQ(*clicks, 1);  // the click went up to the button
}

TEST_F(Routing, ClickNeedsTheSameTargetAndLittleMovement) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* a = AddBox(canvas, "a", {-200, 0});
  Node* b = AddBox(canvas, "b", {200, 0});
  Record(a, kPointerDown | kPointerUp | kPointerClick);
  Record(b, kPointerClick);
  struct Case {
    const char* name;
    Vec2 to;
    std::vector<std::string> expected;
  };
  // Box a spans screen x 240 to 440 and box b is centred on 740. A move of 6 across and 2 down
  // still clicks, while 50 pixels does not, even though 390 is inside a. The release goes to a,
  // which was pressed, also when the pointer is over b.
  const Case cases[] = {
      {"still", {340, 960}, {"a:down", "a:up", "a:click"}},
      {"small move", {346, 962}, {"a:down", "a:up", "a:click"}},
      {"slid off within a", {390, 960}, {"a:down", "a:up"}},  // too far for a click
      {"released on b", {740, 960}, {"a:down", "a:up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by all cases, so it is emptied before each swipe.
    calls.clear();
    Swipe({340, 960}, c.to, 2);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(Routing, DragGoesToTheScrollViewAndCancelsTheClick) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* view = AddBox(canvas, "view", {}, {400, 400});
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  // With inertia the content would glide on after the release and the exact distance checked below
  // would not hold.
  scroll->inertia = false;
  Node* content = view->CreateChild("content");
  content->SetSizeDelta({400, 1200});
  // Anchor and pivot at the top edge make the anchored y the distance scrolled: 0 at the start and
  // 100 after a swipe of 100 pixels.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  scroll->content = Handle<Node>(content);
  // The content's top is 200 above the view's centre and its own centre 600 below that top, so it
  // lies at -400. An offset of 400 brings the item back to the view's centre.
  Node* item = AddBox(content, "item", {0, 400}, {300, 150});  // at the view's centre
  auto clicks = CountClicks(item);
  Record(item, kPointerClick);  // a click-only handler leaves the drags to the view

  Vec2 itemCentre = *ScreenCentreOf(item);
  Swipe(itemCentre, itemCentre + Vec2(0, -100), 4);  // finger up: content moves up
  EXPECT_EQ(*clicks, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);

  // The item has moved with the content, so its centre is looked up again. A shift of (3, 2) is
  // too small to become a drag, and the click goes through.
  Swipe(*ScreenCentreOf(item), *ScreenCentreOf(item) + Vec2(3, 2), 1);
  EXPECT_EQ(*clicks, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"item:click"});
}

TEST_F(Routing, DragHandlerGetsBeginDragEndAndThePressIsReleased) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* map = AddBox(canvas, "map", {}, {1080, 1920});
  Record(map, kPointerDown | kBeginDrag | kDrag | kEndDrag);
  Node* btn = AddBox(map, "btn");
  // The button answers no drag calls, so they go up to the map, while the press stays with the
  // button.
  Record(btn, kPointerDown | kPointerUp | kPointerClick);

  Swipe({540, 960}, {540 + 60, 960}, 3);
  // The button is released before the drag begins and gets no click. The map never sees a press
  // because the button took it. The swipe moves 20 pixels a step, three times.
  EXPECT_EQ(calls, (std::vector<std::string>{"btn:down", "btn:up", "map:begindrag", "map:drag", "map:drag", "map:drag",
                                             "map:enddrag"}));
}

TEST_F(Routing, TogglesInAGroupThroughTaps) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The boxes are 200 wide and 300 apart, so they do not overlap and each tap can reach only its
    // own toggle.
    Node* n = AddBox(canvas, "t" + std::to_string(i), {-300.f + 300.f * i, 0});
    auto* t = n->AddComponent<Toggle>();
    t->SetGroup(group);
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  // One digit for each toggle in order, so 001 means that only the last is on.
  auto states = [&] {
    std::string s;
    for (Toggle* t : toggles) s += t->IsOn() ? '1' : '0';
    return s;
  };
  ASSERT_TRUE(h.Tap("C/t2"));
  EXPECT_EQ(states(), "001");
  ASSERT_TRUE(h.Tap("C/t2"));  // the one that is on stays on
  EXPECT_EQ(states(), "001");
  ASSERT_TRUE(h.Tap("C/t1"));
  EXPECT_EQ(states(), "010");
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  // Tap reports whether the pointer reached the node, not whether the node acted on it, so it
  // still succeeds here.
  ASSERT_TRUE(h.Tap("C/t0"));  // reached, but the group does not let it change
  EXPECT_EQ(states(), "010");
}

TEST_F(Routing, InputFieldEditsUntilAPressElsewhere) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* fieldNode = AddBox(canvas, "name", {0, 300}, {600, 100});
  auto* field = fieldNode->AddComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  AddBox(canvas, "elsewhere", {0, -300});
  InputQueue& q = h.GetEngine().Get<InputQueue>();

  q.PushText("Mia");  // no field has focus: dropped
  h.RunFrames(1);
  ASSERT_TRUE(h.Tap("C/name"));
  EXPECT_TRUE(field->IsFocused());
  q.PushText("Zo");
  q.PushText("e!");
  // Text and key events keep their order in the queue: Zo and e! make Zoe!, and the backspace then
  // removes the exclamation mark.
  q.PushKey({KeyEvent::Key::Backspace});
  h.RunFrames(1);
  EXPECT_EQ(field->GetText(), "Zoe");
  ASSERT_TRUE(h.Tap("C/name"));  // a tap on the field keeps the edit going
  EXPECT_TRUE(ended.empty());

  // A press on another node takes the focus away and reports the finished text once.
  ASSERT_TRUE(h.Tap("C/elsewhere"));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Zoe"});

  ASSERT_TRUE(h.Tap("C/name"));
  // Enter ends the edit as well, without a press elsewhere, and adds the second report.
  q.PushKey({KeyEvent::Key::Enter});
  h.RunFrames(1);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Routing, TapOutcomes) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  AddBox(canvas, "btn");
  Node* hidden = AddBox(canvas, "hidden", {300, 0});
  hidden->SetActive(false);
  // At 2000 from the centre the box lies wholly outside the 1080 wide screen, so it counts as not
  // shown rather than blocked.
  AddBox(canvas, "far", {2000, 0});
  // Has a size and a position but nothing that can be hit, so it is found on the screen and the
  // tap still does not reach it.
  Node* bare = canvas->CreateChild("bare");
  bare->SetSizeDelta({100, 100});
  bare->SetAnchoredPosition({0, -500});
  struct Case {
    const char* path;
    TapResult::Status status;
  };
  const Case cases[] = {
      {"C/btn", TapResult::Status::Reached},     {"C/nothing", TapResult::Status::Missing},
      {"C/hidden", TapResult::Status::NotShown}, {"C/far", TapResult::Status::NotShown},
      {"C/bare", TapResult::Status::Blocked},  // nothing there takes taps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(h.Tap(c.path), c.status == TapResult::Status::Reached);
    EXPECT_EQ(h.LastTap().status, c.status) << h.LastTap().Describe();
  }
}

TEST_F(Routing, PathsFromTheRootOrFromANamedNode) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  // The closed view comes earlier in the scene than the open one, so a search that took the first
  // match by name would return the wrong button.
  Node* layer = canvas->CreateChild("NormalUI");
  Node* closed = layer->CreateChild("MapView");
  closed->CreateChild("btn");
  closed->SetActive(false);
  Node* open = canvas->CreateChild("MapView");
  Node* btn = open->CreateChild("btn");
  EXPECT_EQ(h.Find("MapView:btn"), btn);  // the active view first
  // Nothing after the colon means the named node itself.
  EXPECT_EQ(h.Find("MapView:"), open);
  // A path from the root names one exact node, so it finds the button even inside the inactive
  // view. A leading slash changes nothing.
  EXPECT_EQ(h.Find("C/NormalUI/MapView/btn"), closed->Child(0));
  EXPECT_EQ(h.Find("/C/MapView/btn"), btn);
  EXPECT_EQ(h.Find("Nope:btn"), nullptr);
  EXPECT_EQ(h.Find(""), nullptr);
}

TEST_F(Routing, StrangePointerOrderIsLoggedAndSafe) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* btn = AddBox(canvas, "btn");
  Record(btn, kPointerDown | kPointerUp | kPointerClick);
  // A release with no press before it is logged and reaches no handler.
  Push(PointerEvent::Type::Up, {540, 960});
  h.RunFrames(1);
  EXPECT_EQ(h.Logs().Count("released without a press", LogLevel::Error), 1);
  EXPECT_TRUE(calls.empty());

  Push(PointerEvent::Type::Down, {540, 960});
  // Two presses of the same pointer in one frame: the first is closed with a release before the
  // second starts.
  Push(PointerEvent::Type::Down, {540, 960});
  h.RunFrames(1);
  EXPECT_EQ(h.Logs().Count("went down again", LogLevel::Error), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"btn:down", "btn:up", "btn:down"}));  // the first press ends unclicked
}

TEST_F(Routing, NodeDestroyedDuringAPressIsDroppedSafely) {
  Node* canvas = AddCanvas(h.Root(), "C", 0);
  Node* btn = AddBox(canvas, "btn");
  Record(btn);
  Push(PointerEvent::Type::Down, {540, 960});
  h.RunFrames(1);
  // The node goes away while the pointer is still down on it, and the frame after this lets the
  // removal finish before the next events arrive.
  Node::Destroy(btn);
  h.RunFrames(1);
  Push(PointerEvent::Type::Move, {540, 1100});
  Push(PointerEvent::Type::Up, {540, 1100});
  h.RunFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"btn:down"});
  // The release must clear the pointer even though its target is gone, or the router would go on
  // counting it as down.
  EXPECT_FALSE(h.GetEngine().Get<InputRouter>().AnyPointerDown());
}

TEST_F(Routing, PrimaryPointerIsPublishedForTapEffects) {
  InputQueue& q = h.GetEngine().Get<InputQueue>();
  Push(PointerEvent::Type::Down, {100, 200});
  h.RunFrames(1);
  // The flag holds only for the frame of the press, so the next frame, with just a move, finds it
  // false, while the position follows the pointer.
  EXPECT_TRUE(q.pressedThisFrame);
  EXPECT_EQ(q.lastPointer, Vec2(100, 200));
  Push(PointerEvent::Type::Move, {120, 260});
  h.RunFrames(1);
  EXPECT_FALSE(q.pressedThisFrame);
  EXPECT_EQ(q.lastPointer, Vec2(120, 260));
  Push(PointerEvent::Type::Down, {900, 900}, 1);  // a second finger is not the primary one
  // The press carries pointer ID 1, and only ID 0, the default of Push, is seen to raise the flag.
  h.RunFrames(1);
  EXPECT_FALSE(q.pressedThisFrame);
}
