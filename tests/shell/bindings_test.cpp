/*
 * Walks the "views" list of the GameHub scene, instantiates each prefab detached, and runs Bind on
 * every ViewBase inside it with a fresh Binder, which collects the parts it could not find.
 */
#include <gtest/gtest.h>

#include "platform/core/binder.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "shell/view_base.h"

using namespace rr;

// Every registered view, and every view-driven item inside its prefab (pooled templates), finds
// every part its class binds.
TEST(Bindings, EveryRegisteredViewFindsItsParts) {
  Engine engine;
  auto& res = engine.Get<Resources>();
  auto scene = res.LoadJson("Scenes/GameHub");
  ASSERT_TRUE(scene && scene->contains("views"));
  int checked = 0;
  for (const auto& v : (*scene)["views"]) {
    std::string path = v.value("prefab", "");
    auto prefab = res.LoadPrefab(path);
    ASSERT_TRUE(prefab) << path;
    std::unique_ptr<Node> inst = prefab->InstantiateDetached();
    std::vector<ViewBase*> views = inst->GetComponentsInChildren<ViewBase>(true);
    ASSERT_FALSE(views.empty()) << path << " has no view behaviour";
    EXPECT_NE(dynamic_cast<ViewBase*>(inst->GetComponentByName(inst->Name())), nullptr)
        << path << ": the root must carry the view named after it";
    for (ViewBase* view : views) {
      Binder b(view->node(), view->TypeName());
      view->Bind(b);
      // Missing parts are reported without stopping, so the run goes on to later views, while a
      // prefab that fails to load ends the test at once.
      for (const MissingPart& m : b.Missing()) ADD_FAILURE() << path << ": " << m.Describe();
      ++checked;
    }
  }
  // An empty "views" list would otherwise pass without checking anything.
  EXPECT_GT(checked, 0);
}
