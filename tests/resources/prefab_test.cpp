/*
 * Tests how prefab JSON becomes a template of nodes and components, how the template is written
 * back, and how it is cloned into the scene. Prefab::Build reads a tree, logs a line for a fault
 * and keeps the rest; WritePrefab turns a template back into JSON; Instantiate makes live copies.
 * The round-trip tests send known JSON through Build and WritePrefab and compare the two ends,
 * while the fault tests count error lines. Two component types defined here show two ways to read
 * fields: one shared field list, or hand-written read and write methods.
 */
#include <gtest/gtest.h>

#include <set>

#include "asset_folder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

using namespace rr;
using Json = nlohmann::ordered_json;
using rr::testing::AssetFolder;

namespace {

// A game-style behaviour that lists its prefab fields once.
class Spinner : public Behaviour {
  RR_COMPONENT(Spinner)
 public:
  float speed = 0;
  Handle<Node> target;
  // Reading and writing both go through this one list, since A is whichever archive is passed in.
  // Ref is for a reference to another node, which the JSON gives as a string such as "a".
  template <class A>
  void PrefabFields(A& a) {
    a.Field("speed", speed);
    a.Ref("target", target);
  }
};
RR_REGISTER_COMPONENT(Spinner);

// One that reads free-form JSON of its own.
class Tagged : public Component {
  RR_COMPONENT(Tagged)
 public:
  std::vector<std::string> tags;
  // A missing "tags" is fine and leaves the list as it was; a value that is not a list is reported
  // through ctx and skipped. The key must be looked for first, because operator[] on a const Json
  // requires that it exists.
  void ReadPrefab(const Json& j, PrefabReadContext& ctx) {
    if (!j.contains("tags")) return;
    if (!j["tags"].is_array()) return ctx.Error("'tags' expects a list");
    for (auto& t : j["tags"]) tags.push_back(t.get<std::string>());
  }
  void WritePrefab(Json& out, const PrefabWriteContext&) const { out["tags"] = tags; }
};
RR_REGISTER_COMPONENT(Tagged);

int Errors(const LogCapture& log) { return log.Count("", LogLevel::Error); }

// Writing as plain JSON compares objects without regard to member order.
nlohmann::json Plain(const Json& j) { return nlohmann::json::parse(j.dump()); }

// A root with two reference targets ("a" holds a ToggleGroup, "b" a Text) and the subject.
Json TreeWith(const Json& component) {
  // In nlohmann's braced lists, a list of string-and-value pairs becomes an object, and one more
  // pair of braces makes an array around it. The subject must stay the third child, the place
  // WrittenSubject reads it from.
  return Json{{"name", "R"},
              {"children",
               {{{"name", "a"}, {"components", {{{"type", "ToggleGroup"}}}}},
                {{"name", "b"}, {"components", {{{"type", "Text"}}}}},
                {{"name", "subject"}, {"components", {component}}}}}};
}

Json WrittenSubject(const Json& component) {
  auto p = Prefab::Build(TreeWith(component), "Prefabs/RoundTrip");
  Json out = WritePrefab(p->Template());
  return out["children"][2]["components"][0];
}

struct RoundTripCase {
  const char* json;  // every field of the type, none at its default
};

// The fractions are exact in binary (0.375 is 1/4 + 1/8), so they come through float fields
// unchanged; a value such as 0.1 could come back slightly different and fail the comparison. A
// Toggle's group must be "a", the node with a ToggleGroup, and an InputField's textComponent "b",
// the one with a Text.
const RoundTripCase kRoundTrips[] = {
    {R"({"type": "Canvas", "enabled": false, "renderMode": "WorldSpace", "sortingLayer": "UI", "sortingOrder": 7,
         "overrideSorting": true, "planeDistance": 50.5, "referenceResolution": [720, 1280]})"},
    {R"({"type": "CanvasGroup", "enabled": false, "alpha": 0.25, "interactable": false, "blocksRaycasts": false})"},
    {R"({"type": "Image", "enabled": false, "color": [0.5, 0.25, 0.125, 0.75], "raycastTarget": false,
         "material": {"shader": "UI/Hsv", "keywords": ["HSV_ON", "SHINE_ON"], "properties": [0, 0.5, 2]},
         "sprite": "按钮红1", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
         "fillClockwise": false, "fillAmount": 0.375, "preserveAspect": true})"},
    {R"({"type": "Text", "enabled": false, "color": [0, 0.5, 1, 0.5], "raycastTarget": true,
         "material": {"shader": "UI/Text", "keywords": [], "properties": []}, "text": "你好 {0}", "fontSize": 28.5,
         "alignment": "LowerRight", "wrap": false, "bold": true, "lineSpacing": 1.25, "font": "NotoSans",
         "bestFit": "Off", "minFontScale": 0.75})"},
    {R"({"type": "Button", "enabled": false, "interactable": false})"},
    {R"({"type": "Toggle", "enabled": false, "interactable": false, "isOn": true, "graphic": "b", "group": "a"})"},
    {R"({"type": "ToggleGroup", "enabled": false, "allowSwitchOff": true})"},
    {R"({"type": "ScrollRect", "enabled": false, "content": "a", "viewport": "b", "horizontal": true,
         "vertical": false, "inertia": false, "decelerationRate": 0.5})"},
    {R"({"type": "InputField", "enabled": false, "interactable": false, "characterLimit": 12, "textComponent": "b",
         "placeholder": "a", "text": "name"})"},
    {R"({"type": "Mask", "enabled": false, "alphaShape": true, "showMaskGraphic": false})"},
    {R"({"type": "DrawCache", "enabled": false, "ownSpace": true})"},
    {R"({"type": "Camera", "enabled": false, "orthographicSize": 480, "backgroundColor": [0, 0, 0, 1],
         "referenceSize": [720, 1280], "isMain": false})"},
    {R"({"type": "BoxCollider2D", "enabled": false, "size": [120, 80.5], "offset": [4, -2]})"},
    {R"({"type": "LineRenderer", "enabled": false, "points": [[0, 0, 0], [10, 20, 0], [30, -5, 1]], "width": 3.5,
         "color": [1, 0, 0, 1], "useWorldSpace": false, "sprite": "dash"})"},
    {R"({"type": "ParticleEffect", "enabled": false, "sprite": "spark", "startColor": [1, 1, 0, 1],
         "endColor": [1, 0, 0, 0.5], "duration": 2.5, "looping": true, "playOnAwake": false, "rate": 40, "burst": 12,
         "maxParticles": 64, "lifetime": 0.75, "speedMin": 10, "speedMax": 20, "angleMin": 45, "angleMax": 135,
         "sizeStart": 12, "sizeEnd": 2, "gravity": [0, -98], "spread": 16, "unscaledTime": true})"},
    {R"({"type": "Animator", "enabled": false, "defaultState": "idle", "speed": 1.5, "unscaledTime": true,
         "clips": {"idle": {"length": 1.5, "loop": true,
                            "curves": [{"path": "b", "property": "alpha", "keys": [[0, 1], [1.5, 0]]}]},
                   "swap": {"name": "swap_clip", "length": 0.5, "loop": false,
                            "curves": [{"path": "", "property": "sprite", "sprites": [[0, "a"], [0.25, "b"]]}]}}})"},
    {R"({"type": "Spinner", "enabled": false, "speed": 2.5, "target": "a"})"},
    {R"({"type": "Tagged", "enabled": false, "tags": ["x", "y"]})"},
};

}  // namespace

TEST(PrefabRoundTrip, EveryRegisteredTypeWritesBackWhatItRead) {
  Engine engine;
  LogCapture log;
  std::set<std::string> covered;
  for (const RoundTripCase& c : kRoundTrips) {
    Json in = Json::parse(c.json);
    std::string type = in["type"];
    covered.insert(type);
    Json defaults = WrittenSubject(Json{{"type", type}});
    for (auto& [key, value] : in.items()) {  // a field left at its default would pass unread
      if (key != "type") {
        // A key the writer leaves out at its default reads as null here and so counts as different
        // from the case's value.
        EXPECT_NE(Plain(defaults).value(key, nlohmann::json()), Plain(value)) << type << "." << key;
      }
    }
    // Whole objects are compared, so this also fails when the writer puts out a field the case
    // doesn't list. A new field that gets written therefore needs a value in its case.
    EXPECT_EQ(Plain(WrittenSubject(in)), Plain(in)) << type;
  }
  EXPECT_EQ(Errors(log), 0) << log.Dump();
  // Every engine component is covered (the game's own behaviours register too and have tests
  // of their own), and every case names a registered type.
  auto names = ComponentRegistry::Instance().Names();
  std::set<std::string> registered(names.begin(), names.end());
  for (const char* builtIn :
       {"Canvas", "CanvasGroup", "Image", "Text", "Button", "Toggle", "ToggleGroup", "ScrollRect", "InputField", "Mask",
        "DrawCache", "Camera", "BoxCollider2D", "LineRenderer", "ParticleEffect", "Animator"})
    EXPECT_TRUE(covered.count(builtIn)) << builtIn;
  for (const std::string& c : covered) EXPECT_TRUE(registered.count(c)) << c;
}

TEST(PrefabRoundTrip, NodeFieldsWriteBackWhatTheyRead) {
  Engine engine;
  // The fields left out matter as much as the ones given: the output must equal the tree exactly,
  // so the writer has to omit what is at its default, such as "active" on every node but the
  // panel.
  Json tree = Json::parse(R"({
    "name": "Root", "layer": 3,
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [0, 0], "anchoredPosition": [0, 0]},
    "children": [
      {"name": "panel", "active": false,
       "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 200], "anchoredPosition": [0, -20]},
       "z": -5, "scale": [0.5, 0.5, 1], "rotation": [0, 0, 15]},
      {"name": "world", "position": [10, -20, 3], "children": [{"name": "leaf"}]}
    ]})");
  LogCapture log;
  auto p = Prefab::Build(tree, "Prefabs/Nodes");
  EXPECT_EQ(Plain(WritePrefab(p->Template())), Plain(tree));
  EXPECT_EQ(Errors(log), 0) << log.Dump();
}

TEST(PrefabValues, ShorthandsAndAlternativeForms) {
  Engine engine;
  auto p = Prefab::Build(Json::parse(R"({"name": "R", "rect": {"anchor": "stretch"}, "children": [
      {"name": "n", "scale": 2, "rotation": 30, "position": [5, 6],
       "components": [{"type": "Image", "color": "#FF800040"}, {"type": "Text", "color": [1, 0, 0]}]}]})"),
                         "Prefabs/Forms");
  const Node* n = p->Template().Find("n");
  ASSERT_NE(n, nullptr);
  // One number for scale applies to all three axes, one for rotation turns about z, and a two-part
  // position leaves z at 0.
  EXPECT_EQ(n->LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(n->LocalEulerAngles(), Vec3(0, 0, 30));
  EXPECT_EQ(n->LocalPosition(), Vec3(5, 6, 0));
  // Hex colours are read as red, green, blue, alpha, two digits each: FF is 255/255, 80 is
  // 128/255, 00 is 0 and 40 is 64/255. A list of three numbers gets an alpha of 1.
  EXPECT_EQ(n->GetComponent<Image>()->color, (Color{1, 128 / 255.f, 0, 64 / 255.f}));
  EXPECT_EQ(n->GetComponent<Text>()->color, (Color{1, 0, 0, 1}));
}

TEST(PrefabValues, AnchorPresetsSetAnchorsAndPivot) {
  struct Case {
    const char* preset;
    Vec2 min, max, pivot;
  };
  // Y grows upwards, so top is 1 and bottom is 0. The presets without "stretch" put both anchors
  // and the pivot on one point. A side's stretch preset spreads the anchors along that side with
  // the pivot at its middle, and plain "stretch" spans the whole parent with the pivot in the
  // centre.
  const Case cases[] = {
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
      {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
      {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
      {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
      {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
  };
  Engine engine;
  for (const Case& c : cases) {
    Json tree = {{"name", "R"},
                 {"rect", {{"size", {1080, 1920}}}},
                 {"children", {{{"name", "n"}, {"rect", {{"anchor", c.preset}}}}}}};
    auto p = Prefab::Build(tree, "Prefabs/Anchors");
    const Node* n = p->Template().Find("n");
    EXPECT_EQ(n->AnchorMin(), c.min) << c.preset;
    EXPECT_EQ(n->AnchorMax(), c.max) << c.preset;
    EXPECT_EQ(n->Pivot(), c.pivot) << c.preset;
  }
  // With "top", anchoredPosition is the distance from the parent's top edge; pivot can override.
  auto p = Prefab::Build(Json::parse(R"({"name": "R", "rect": {"size": [1080, 1920]}, "children": [
      {"name": "title", "rect": {"anchor": "top", "size": [800, 120], "anchoredPosition": [0, -80]}},
      {"name": "mid", "rect": {"anchor": "top", "pivot": [0.5, 0.5], "size": [800, 120]}}]})"),
                         "Prefabs/Top");
  Rect parent = p->Template().LocalRect();
  const Node* title = p->Template().Find("title");
  // The preset's pivot of (0.5, 1) puts the title's own top at 0 in its local rect, so position
  // plus Max().y is that top edge in the parent's space, and it must lie 80 below the parent's.
  EXPECT_FLOAT_EQ(title->LocalPosition().y + title->LocalRect().Max().y, parent.Max().y - 80);
  EXPECT_EQ(p->Template().Find("mid")->Pivot(), Vec2(0.5f, 0.5f));
}

TEST(PrefabFaults, EachFaultIsOneErrorLineAndTheRestStillBuilds) {
  struct Case {
    const char* node;      // the faulty node, beside a healthy sibling
    const char* expected;  // in the one error line
  };
  // Each entry holds a single fault, since the loop expects exactly one error. The two Toggle
  // cases differ: "nowhere" names no node, while "ok" names the healthy sibling, which exists but
  // has only a Button.
  const Case cases[] = {
      {R"({"name": "x", "components": [{"type": "Sparkle"}, {"type": "Button"}]})", "unknown component type 'Sparkle'"},
      {R"({"name": "x", "components": [{"type": "Image", "fillAmount": "full"}]})", "'fillAmount' expects a number"},
      {R"({"name": "x", "components": [{"type": "Image", "spirte": "a"}]})", "has no field 'spirte'"},
      {R"({"name": "x", "components": [{"type": "Image", "imageType": "Tiled"}]})", "'imageType' expects"},
      {R"({"name": "x", "components": [{"type": "Image", "color": "#GG0000"}]})", "'color' expects"},
      {R"({"name": "x", "components": [{"type": "Toggle", "group": "nowhere"}]})",
       "'nowhere', which is not in the prefab"},
      {R"({"name": "x", "components": [{"type": "Toggle", "group": "ok"}]})", "'ok', which has no ToggleGroup"},
      {R"({"name": "x", "components": [{"type": "Animator", "clips": {"a": {"length": "long"}}}]})", "clip 'a'"},
      {R"({"name": "x", "rect": {"anchor": "middle"}})", "rect 'anchor' expects a preset"},
      {R"({"name": "x", "activ": false})", "a node has no field 'activ'"},
      {R"({"name": "x", "children": {"name": "y"}})", "'children' expects a list"},
      {R"({"name": "x", "components": [{"Button": true}]})", "a component needs a \"type\""},
  };
  Engine engine;
  for (const Case& c : cases) {
    LogCapture log;
    Json tree = {{"name", "R"},
                 {"children", {Json::parse(c.node), {{"name", "ok"}, {"components", {{{"type", "Button"}}}}}}}};
    auto p = Prefab::Build(tree, "Prefabs/Faulty");
    ASSERT_NE(p, nullptr);
    // The three counts together pin down one line that names both the prefab and the fault: with a
    // total of 1, the two matches must be on the same line.
    EXPECT_EQ(Errors(log), 1) << c.node << "\n" << log.Dump();
    EXPECT_EQ(log.Count("Prefab 'Prefabs/Faulty'", LogLevel::Error), 1) << log.Dump();
    EXPECT_EQ(log.Count(c.expected, LogLevel::Error), 1) << c.expected << "\n" << log.Dump();
    EXPECT_EQ(p->ErrorCount(), 1);
    ASSERT_NE(p->Template().Find("x"), nullptr) << c.node;
    ASSERT_NE(p->Template().Find("ok"), nullptr);
    EXPECT_NE(p->Template().Find("ok")->GetComponent<Button>(), nullptr);
  }
  // The unknown type leaves its node's other components in place.
  auto p = Prefab::Build(Json::parse(R"({"components": [{"type": "Sparkle"}, {"type": "Button"}]})"), "Prefabs/Solo");
  EXPECT_NE(p->Template().GetComponent<Button>(), nullptr);
  // With no name in the JSON, the root takes the last part of the prefab's path.
  EXPECT_EQ(p->Template().Name(), "Solo");
}

TEST(PrefabFaults, ARootThatIsNotANodeGivesNothing) {
  Engine engine;
  LogCapture log;
  // With no root node there is nothing to keep, so this fault gives null where the ones above
  // still gave a template.
  EXPECT_EQ(Prefab::Build(Json::array({1, 2}), "Prefabs/List"), nullptr);
  EXPECT_EQ(Errors(log), 1);
}

// A chain of `depth` nodes, each the only child of the one above.
Json Chain(int depth) {
  Json node = Json{{"name", "n"}};
  // Built from the deepest node upwards, with each finished subtree moved into its parent; copying
  // it would repeat all the levels below each time. The loop adds depth - 1 parents, so a depth of
  // 1 gives one bare node.
  for (int i = 1; i < depth; ++i) {
    Json parent = Json{{"name", "n"}, {"children", Json::array()}};
    parent["children"].push_back(std::move(node));
    node = std::move(parent);
  }
  return node;
}

TEST(PrefabFaults, NodesNestedPastTheCapAreRefusedWithOneLine) {
  Engine engine;
  struct Case {
    int depth;
    bool built;
  };
  // The cap itself must pass and one more must fail, which fixes the limit to the exact level.
  // 30000 checks that a tree far past the cap is refused with the same single line, not one for
  // each level.
  for (Case c : {Case{Prefab::kMaxDepth, true}, Case{Prefab::kMaxDepth + 1, false}, Case{30000, false}}) {
    SCOPED_TRACE(c.depth);
    LogCapture log;
    auto p = Prefab::Build(Chain(c.depth), "Prefabs/Deep");
    EXPECT_EQ(p != nullptr, c.built);
    EXPECT_EQ(Errors(log), c.built ? 0 : 1) << log.Dump();
    if (!c.built) {
      // The message is matched with a literal 64 while the cases use kMaxDepth, so a change to the
      // cap means checking this text too.
      EXPECT_EQ(log.Count("Prefab 'Prefabs/Deep': nodes nested deeper than 64 levels"), 1) << log.Dump();
    }
  }
}

TEST(PrefabFaults, ADeepPrefabFileIsOneLineNamingTheFile) {
  Engine engine;
  AssetFolder assets;
  auto& res = engine.Get<Resources>();
  res.SetRoots({assets.Path()});
  std::string text;  // far past the JSON nesting cap: refused before any node is built
  // Each round opens an object and a list, so the text is 60000 levels deep before the inner {}.
  // The closing loop matches it exactly, which leaves the depth as the only thing wrong with the
  // JSON.
  for (int i = 0; i < 30000; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < 30000; ++i) text += "]}";
  assets.Write("Prefabs/Bomb.json", text);
  LogCapture log;
  EXPECT_EQ(res.LoadPrefab("Prefabs/Bomb"), nullptr);
  EXPECT_EQ(Errors(log), 1) << log.Dump();
  EXPECT_EQ(log.Count("Bomb.json: JSON nested deeper than"), 1) << log.Dump();
}

TEST(PrefabInstances, ClonesPointAtTheirOwnPartsAndActIndependently) {
  Engine engine;
  LogCapture log;
  PrefabPtr p = engine.Get<Resources>().LoadPrefab("Prefabs/Example");
  ASSERT_NE(p, nullptr);
  Node* one = p->Instantiate(engine.SceneRoot());
  Node* two = p->Instantiate(engine.SceneRoot());
  ASSERT_TRUE(one && two && one != two);
  EXPECT_FALSE(p->Template().ActiveInHierarchy());  // the template never joins the scene
  EXPECT_TRUE(one->ActiveInHierarchy());

  // References in the template have to become references within each clone. If they still pointed
  // at the template or the other clone, these comparisons with the instance's own parts would
  // fail.
  for (Node* inst : {one, two}) {
    auto* tabA = inst->Find("tabs/tabA")->GetComponent<Toggle>();
    EXPECT_EQ(tabA->group.Get(), inst->Find("tabs")->GetComponent<ToggleGroup>());
    EXPECT_EQ(tabA->graphic.Get(), inst->Find("tabs/tabA/sele"));
    EXPECT_EQ(inst->Find("list")->GetComponent<ScrollRect>()->content.Get(), inst->Find("list/content"));
  }
  // Clicking tabB has to switch tabA off through their shared group and move the "sele" graphic
  // along, but only within this instance; in the other one tabA stays on.
  one->Find("tabs/tabB")->GetComponent<Toggle>()->Click();
  EXPECT_FALSE(one->Find("tabs/tabA")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(one->Find("tabs/tabB/sele")->ActiveSelf());
  EXPECT_FALSE(one->Find("tabs/tabA/sele")->ActiveSelf());
  EXPECT_TRUE(two->Find("tabs/tabA")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(two->Find("tabs/tabA/sele")->ActiveSelf());

  // Destroying an instance leaves the template and the other instance whole.
  Node::DestroyImmediate(one);
  Node* three = InstantiatePrefab("Prefabs/Example", engine.SceneRoot());
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Find("tabs/tabA")->GetComponent<Toggle>()->group.Get(),
            three->Find("tabs")->GetComponent<ToggleGroup>());
  EXPECT_EQ(Errors(log), 0) << log.Dump();
}

TEST(PrefabInstances, InputFieldShowsItsPrefabTextThroughItsParts) {
  Engine engine;
  auto p = Prefab::Build(Json::parse(R"({"name": "R", "components": [
      {"type": "InputField", "text": "Ann", "textComponent": "label", "placeholder": "hint"}],
      "children": [{"name": "label", "components": [{"type": "Text"}]}, {"name": "hint"}]})"),
                         "Prefabs/Input");
  Node* n = p->Instantiate(engine.SceneRoot());
  // The text from the prefab is passed on to the label named by textComponent, and since it isn't
  // empty the placeholder is hidden.
  EXPECT_EQ(n->GetComponent<InputField>()->GetText(), "Ann");
  EXPECT_EQ(n->Find("label")->GetComponent<Text>()->text, "Ann");
  EXPECT_FALSE(n->Find("hint")->ActiveSelf());
}

TEST(PrefabAnimator, ClipsInlineOrFromAnimFiles) {
  Engine engine;
  AssetFolder assets;
  auto& res = engine.Get<Resources>();
  res.SetRoots({assets.Path()});
  assets.Write("Anim/Pop.json", R"({"length": 0.6, "curves": [{"property": "scaleX", "keys": [[0, 0], [0.6, 1]]}]})");
  assets.Write("Prefabs/Anim.json", R"({"components": [{"type": "Animator", "defaultState": "pop",
      "clips": {"pop": "Anim/Pop", "gone": "Anim/Missing", "spin": {"length": 2, "loop": true,
                "curves": [{"property": "rotation", "keys": [[0, 0], [2, 360]]}]}}}]})");
  LogCapture log;
  PrefabPtr p = res.LoadPrefab("Prefabs/Anim");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Errors(log), 1) << log.Dump();  // the missing clip file, named by the loader
  EXPECT_EQ(log.Count("Anim/Missing.json", LogLevel::Error), 1);
  Node* n = p->Instantiate(engine.SceneRoot());
  auto* anim = n->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(anim->ClipLength("pop"), 0.6f);
  EXPECT_FLOAT_EQ(anim->ClipLength("spin"), 2.f);
  // The failed clip leaves no state behind, while the other two still have their lengths.
  EXPECT_FALSE(anim->HasState("gone"));
  anim->Play("pop");
  anim->Advance(0.3f);
  // Half of the 0.6 second clip has passed, so scaleX is halfway from 0 to 1.
  EXPECT_NEAR(n->LocalScale().x, 0.5f, 1e-4);
}

TEST(PrefabLoading, AsyncPrefabIsBuiltOnceAndSharedWithSyncLoads) {
  Engine engine;
  AssetFolder assets;
  auto& res = engine.Get<Resources>();
  res.SetRoots({assets.Path()});
  assets.Write("Prefabs/Item.json", R"({"components": [{"type": "Button"}]})");
  PrefabPtr a, b;
  res.LoadPrefabAsync("Prefabs/Item", [&](PrefabPtr p) { a = p; });
  // Asked for again before the first result has been delivered; both callbacks must still end up
  // with the same prefab.
  res.LoadPrefabAsync("Prefabs/Item", [&](PrefabPtr p) { b = p; });
  res.WaitForWorkers();
  engine.Step(1.0 / 60);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  // The synchronous load then returns that same object, not a second build.
  EXPECT_EQ(a, res.LoadPrefab("Prefabs/Item"));
  EXPECT_NE(a->Template().GetComponent<Button>(), nullptr);
}
