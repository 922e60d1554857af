/*
 * Checks how a Binder looks up a view's nodes and components by path and keeps a list of the ones
 * it can't find. The fixture writes one small menu prefab into a temporary asset root, and
 * MenuParts asks it for parts that exist and parts that don't. The same Bind runs on a view in the
 * scene and, through CheckBindings, on one that is not live, and both must give the same list.
 */
#include <gtest/gtest.h>

#include "asset_folder.h"
#include "platform/core/binder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"

using namespace rr;
using rr::testing::AssetFolder;

namespace {

struct BinderTest : ::testing::Test {
  Engine engine;
  AssetFolder assets;
  LogCapture log;
  BinderTest() {
    engine.Get<Resources>().SetRoots({assets.Path()});
    assets.Write("Prefabs/MenuView.json", R"({"children": [
        {"name": "BG", "components": [{"type": "Image"}]},
        {"name": "bottom", "children": [{"name": "btnStart", "components": [{"type": "Button"}]}]}]})");
  }
};

// What a view's creation would bind.
struct MenuParts {
  Button* btnStart = nullptr;
  Node* bg = nullptr;
  Button* btnShop = nullptr;
  Text* title = nullptr;
  Node* sele = nullptr;
  // Against the fixture's prefab, btnShop has no node and BG carries an Image but no Text, so
  // those two come back null and are recorded. BG/sele is absent too, but TryNode treats it as
  // optional and records nothing.
  void Bind(Binder& b) {
    btnStart = b.Get<Button>("bottom/btnStart");
    bg = b.Node("BG");
    btnShop = b.Get<Button>("bottom/btnShop");
    title = b.Get<Text>("BG");
    sele = b.TryNode("BG/sele");
  }
};

}  // namespace

TEST_F(BinderTest, ReturnsPartsAndRecordsEachMissingOneWithTheClassName) {
  Node* view = InstantiatePrefab("Prefabs/MenuView", engine.SceneRoot());
  ASSERT_NE(view, nullptr);
  Binder b(view, "MenuView");
  MenuParts parts;
  parts.Bind(b);
  EXPECT_EQ(parts.btnStart, view->Find("bottom/btnStart")->GetComponent<Button>());
  EXPECT_EQ(parts.bg, view->Find("BG"));
  EXPECT_EQ(parts.btnShop, nullptr);
  EXPECT_EQ(parts.title, nullptr);
  EXPECT_EQ(parts.sele, nullptr);
  std::vector<MissingPart> want = {{"MenuView", "bottom/btnShop", "Button"}, {"MenuView", "BG", "Text"}};
  EXPECT_EQ(b.Missing(), want);
  EXPECT_FALSE(b.Complete());
  EXPECT_EQ(log.Count("", LogLevel::Error), 2) << log.Dump();
  EXPECT_EQ(log.Count("MenuView: missing part 'bottom/btnShop' (Button)", LogLevel::Error), 1);
}

TEST_F(BinderTest, BindsFromAComponentsNodeUnderItsTypeName) {
  Node* view = InstantiatePrefab("Prefabs/MenuView", engine.SceneRoot());
  Binder b(*view->Find("BG")->GetComponent<Image>());
  // An empty path means the root itself, here the node that owns the Image.
  EXPECT_EQ(b.Node(""), view->Find("BG"));
  EXPECT_EQ(b.Node("nothing"), nullptr);
  EXPECT_EQ(b.Missing(), (std::vector<MissingPart>{{"Image", "nothing", "Node"}}));
}

TEST_F(BinderTest, CheckBindingsListsMissingPartsWithoutWakingTheView) {
  bool sawLiveNode = true;
  auto missing = CheckBindings("Prefabs/MenuView", "MenuView", [&](Binder& b) {
    sawLiveNode = b.Root()->ActiveInHierarchy();
    MenuParts().Bind(b);
  });
  EXPECT_FALSE(sawLiveNode);
  EXPECT_EQ(missing, (std::vector<MissingPart>{{"MenuView", "bottom/btnShop", "Button"}, {"MenuView", "BG", "Text"}}));
  EXPECT_TRUE(
      CheckBindings("Prefabs/MenuView", "MenuView", [](Binder& b) { b.Get<Button>("bottom/btnStart"); }).empty());
  // A prefab that can't be loaded becomes a single entry whose kind is "Prefab".
  EXPECT_EQ(CheckBindings("Prefabs/NoView", "NoView", [](Binder&) {}),
            (std::vector<MissingPart>{{"NoView", "Prefabs/NoView", "Prefab"}}));
}
