/*
 * Tests the node pool that list views use to reuse their items. A shared scene supplies a template
 * node, a list to parent items under and a pool wired to both; the tests then take and return
 * items and look at parents, life-cycle counts and log lines. Returned items wait in a queue, so
 * the order in which they go back decides the order in which they come out.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "shell/pool_manager.h"
#include "support/game_harness.h"

using namespace rr;

namespace {

// A list item driven by a view behaviour, counting its life-cycle calls.
class PoolItemView : public ViewBase {
  RR_COMPONENT(PoolItemView)
 public:
  // The counters separate creation from reuse: an item taken twice must show one init but two
  // opens.
  int inits = 0, opens = 0, closes = 0;
  void Init(ViewDataPtr d) override {
    ++inits;
    ViewBase::Init(d);
  }
  void Open(ViewDataPtr d) override {
    ++opens;
    ViewBase::Open(d);
  }
  void Close() override {
    ++closes;
    ViewBase::Close();
  }
};

// The template is owned here and never joins the scene tree, since the pool holds only handles to
// it and to the list. The harness is declared first and so is destroyed last, after the pool and
// the template.
struct PoolScene {
  GameHarness h;
  Node* list = h.Root()->CreateChild("list");
  std::unique_ptr<Node> templ = std::make_unique<Node>("Item");
  PoolManager pool;
  PoolScene() {
    templ->AddComponent<PoolItemView>();
    pool.template_ = Handle<Node>(templ.get());
    pool.parent = Handle<Node>(list);
  }
};

}  // namespace

TEST(PoolManager, ReturnedObjectsComeBackFirstInFirstOutWithoutASecondInit) {
  PoolScene s;
  auto* a = s.pool.Get<PoolItemView>(nullptr);
  auto* b = s.pool.Get<PoolItemView>(nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->node()->Parent(), s.list);
  EXPECT_TRUE(a->node()->ActiveInHierarchy());
  // Returned in the opposite order to taking, so that a stack and a queue would give different
  // results below.
  s.pool.Collect(b);
  s.pool.Collect(a);
  EXPECT_EQ(b->closes, 1);
  EXPECT_FALSE(b->node()->ActiveInHierarchy());
  EXPECT_EQ(b->node()->Parent()->Name(), "Inactive");
  // b went back first, so b comes out first.
  EXPECT_EQ(s.pool.Get<PoolItemView>(nullptr), b);
  EXPECT_EQ(s.pool.Get<PoolItemView>(nullptr), a);
  EXPECT_EQ(b->inits, 1);
  EXPECT_EQ(b->opens, 2);
  // Reused items move back under the list and no new ones are made, so it holds just these two.
  EXPECT_EQ(s.list->ChildCount(), 2u);
}

TEST(PoolManager, GetWithAParentMovesThePoolThere) {
  PoolScene s;
  Node* other = s.h.Root()->CreateChild("other");
  // A parent passed to Get stays in force: the later Get without an argument places its item under
  // the same node.
  Node* obj = s.pool.Get(other);
  EXPECT_EQ(obj->Parent(), other);
  s.pool.Collect(obj);
  EXPECT_EQ(s.pool.Get()->Parent(), other);
}

TEST(PoolManager, RefusalsAndStrangeReturnsOnlyLog) {
  PoolScene s;
  struct Case {
    bool withTemplate, withParent;
    const char* line;
  } cases[] = {{false, true, "空预制体"}, {true, false, "没有父节点"}};
  for (const Case& c : cases) {
    PoolManager p;
    if (c.withTemplate) p.template_ = Handle<Node>(s.templ.get());
    if (c.withParent) p.parent = Handle<Node>(s.list);
    // Without a template or without a parent nothing is created; the caller gets null and one
    // error line.
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_EQ(s.h.Logs().Count(c.line, LogLevel::Error), 1) << c.line;
  }
  Node* stranger = s.list->CreateChild("stranger");
  s.pool.Collect(stranger);
  EXPECT_TRUE(s.h.Logs().Has("stranger对象没有创建"));
  // A node the pool did not hand out stays where it is and is not taken in.
  EXPECT_EQ(stranger->Parent(), s.list);
  Node* plain = s.pool.Get();
  EXPECT_EQ(s.pool.GetView("PromptBoxView", nullptr), nullptr);  // the item carries no such view
  EXPECT_TRUE(s.h.Logs().Has("Item对象没有挂载脚本"));
  s.pool.Collect(plain);
  s.pool.Collect(plain);  // twice: the second only logs
  // The repeated return must not queue the node twice, or two later calls could hand the same node
  // to two users.
  EXPECT_EQ(s.pool.InactiveCount(), 1u);
}

TEST(PoolManager, ClearReturnsTheLastTakenFirst) {
  PoolScene s;
  Node* a = s.pool.Get();
  Node* b = s.pool.Get();
  Node* c = s.pool.Get();
  // Clear returns the items in the order c, b, a. As the queue gives out the oldest return first,
  // c is the next one taken.
  s.pool.Clear();
  EXPECT_EQ(s.pool.ActiveCount(), 0u);
  EXPECT_EQ(s.pool.Get(), c);
  EXPECT_EQ(s.pool.Get(), b);
  EXPECT_EQ(s.pool.Get(), a);
}

TEST(PoolManager, AWarmedPoolCreatesNothingOverAThousandTakesAndReturns) {
  PoolScene s;
  std::vector<Node*> items;
  for (int i = 0; i < 30; ++i) items.push_back(s.pool.Get());
  for (Node* n : items) s.pool.Collect(n);
  // Measured after the 30 items exist and are back in the pool. Each round takes the front item
  // and queues it at the end, so the thousand rounds pass through the 30 items about 33 times
  // without a new object.
  size_t liveBefore = ObjectDB::LiveCount();
  for (int round = 0; round < 1000; ++round) {
    Node* n = s.pool.Get();
    ASSERT_NE(n, nullptr);
    s.pool.Collect(n);
  }
  EXPECT_EQ(ObjectDB::LiveCount(), liveBefore);
  EXPECT_EQ(s.pool.InactiveCount(), 30u);
}
