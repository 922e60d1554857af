#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/widgets.h"

using namespace rr;

TEST(Node, FindByPathAndSiblingOrder) {
  Engine e;
  Node* a = e.SceneRoot()->CreateChild("a");
  Node* b = a->CreateChild("b");
  a->CreateChild("c");
  b->CreateChild("flag");
  EXPECT_EQ(e.SceneRoot()->Find("a/b/flag"), b->Child(0));
  EXPECT_EQ(e.SceneRoot()->Find("a/x"), nullptr);
  b->SetAsLastSibling();
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(b->Path(), "a/b");
}
