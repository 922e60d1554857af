/*
 * Drives an Engine frame by frame and checks when deferred work runs and when it is dropped:
 * scheduler tasks, event listeners and work posted to the main thread, along with the clocks and
 * the log capture. A typical test registers callbacks that write to a local counter or list, steps
 * a set number of frames and compares. Time moves through Step and not by waiting, so a frame
 * count stands for a known span, 60 frames being one second. Tasks may carry the id of an owner,
 * and destroying the owner cancels them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"

using namespace rr;

namespace {
constexpr double kFrame = 1.0 / 60;
void Frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.Step(kFrame);
}
}  // namespace

TEST(Scheduler, DelayRepeatRoutineAndEndOfFrameRunInOrder) {
  Engine e;
  std::vector<std::string> log;
  auto& s = e.GetScheduler();
  // Registered first yet expected last: the phase of the frame sets the order, not the order of
  // these calls.
  s.EndOfFrame({}, [&] { log.push_back("eof"); });
  s.Delay({}, 0.05, [&] { log.push_back("delay"); });
  int ticks = 0;
  // Returning true keeps the routine for another frame: the first run gives 1 < 2 and stays, the
  // second gives 2 < 2 and ends.
  s.EveryFrame({}, [&] {
    log.push_back("routine");
    return ++ticks < 2;
  });
  Frames(e, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"routine", "eof"}));
  Frames(e, 3);  // 4 frames = 0.0667 s: the delay is due in the third
  EXPECT_EQ(log, (std::vector<std::string>{"routine", "eof", "routine", "delay"}));
  int reps = 0;
  // The first number is the wait before the first run, the second the interval. A fifth run would
  // fall at 2.1 s, past the 120 frames stepped here.
  s.Repeat({}, 0.1, 0.5, [&] { ++reps; });
  Frames(e, 60 * 2);
  EXPECT_EQ(reps, 4);  // at 0.1, 0.6, 1.1, 1.6
}

TEST(Scheduler, ScaledDelayStallsAtTimeScaleZeroUnscaledDoesNot) {
  Engine e;
  bool scaled = false, unscaled = false;
  e.GetScheduler().Delay({}, 0.2, [&] { scaled = true; });
  e.GetScheduler().Delay(
      {}, 0.2, [&] { unscaled = true; }, true);
  e.GetTime().timeScale = 0;
  Frames(e, 30);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  e.GetTime().timeScale = 1;
  Frames(e, 13);
  EXPECT_TRUE(scaled);
}

TEST(Scheduler, AnUnscaledDelayCountsFromTheRealClockWhateverTheScaleWas) {
  for (float scale : {0.0f, 0.5f, 3.0f}) {
    SCOPED_TRACE(scale);
    Engine e;
    e.GetTime().timeScale = scale;
    Frames(e, 60);  // the two clocks now differ by a second times (1 - scale)
    bool ran = false;
    e.GetScheduler().Delay(
        {}, 0.2, [&] { ran = true; }, true);
    // 11 frames are 0.183 s and 13 are 0.217 s, so the checks stand on both sides of the due time.
    // A due time taken from the scaled clock would fail: at scale 0 it would be 0.2 against a real
    // clock already at 1, at scale 3 it would be 3.2.
    Frames(e, 11);
    EXPECT_FALSE(ran);
    Frames(e, 2);
    EXPECT_TRUE(ran);
  }
}

TEST(Scheduler, CancelByHandleAndByOwner) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("n");
  int runs = 0;
  TaskId a = e.GetScheduler().Delay({}, 0.01, [&] { ++runs; });
  e.GetScheduler().Repeat(n->GetID(), 0, 0.01, [&] { ++runs; });
  e.GetScheduler().Cancel(a);
  e.GetScheduler().CancelAll(n->GetID());
  Frames(e, 10);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(e.GetScheduler().PendingCount(), 0u);
}

// Everything that can outlive its target is dropped when the target goes, mid-flight.
TEST(Lifetime, WorkOfDestroyedTargetsIsDroppedNeverRun) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("target");
  int ran = 0;
  auto& s = e.GetScheduler();
  // The callback uses the raw pointer, so a single late run would touch a freed node. The + 1
  // makes a run count even with no children.
  s.Delay(n->GetID(), 0.1, [&, n] { ran += n->ChildCount() + 1; });
  s.Repeat(n->GetID(), 0, 0.02, [&, n] { ran += n->ChildCount() + 1; });
  s.EveryFrame(n->GetID(), [&, n] {
    ran += n->ChildCount() + 1;
    return true;
  });
  s.EndOfFrame(n->GetID(), [&, n] { ran += n->ChildCount() + 1; });
  Event<int> ev;
  ev.AddListener([&, n](int) { ran += n->ChildCount() + 1; }, n);
  // A background completion that lands after the target is gone.
  std::thread worker([&e, id = n->GetID(), &ran] {
    e.MainThread().Post([&ran, id] { ran += static_cast<Node*>(ObjectDB::Get(id))->ChildCount() + 1; }, id);
  });
  // Joining before the destroy fixes the order: the work is already queued while its target still
  // lives, and has to be dropped when the queue is next run.
  worker.join();
  Node::DestroyImmediate(n);
  Frames(e, 20);
  ev.Invoke(1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(Lifetime, DestroyDuringOwnCallbackIsSafe) {
  Engine e;
  Node* n = e.SceneRoot()->CreateChild("self-destroying");
  int after = 0;
  // The task destroys its own owner while it is running. It must not come round again, as n would
  // dangle, and the delay with the same owner must go too.
  e.GetScheduler().Repeat(n->GetID(), 0, 0.01, [n] { Node::DestroyImmediate(n); });
  e.GetScheduler().Delay(n->GetID(), 0.5, [&] { ++after; });
  Frames(e, 60);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(e.SceneRoot()->ChildCount(), 0u);
}

TEST(Events, ListenersMayRemoveThemselvesAndAddOthersWhileInvoked) {
  Event<> ev;
  std::vector<int> order;
  int self = 0;
  // The lambda holds self by reference because the id is known only once AddListener returns. The
  // first Invoke gives 1, 2 and leaves out the listener added meanwhile; the second gives 2, 3.
  self = ev.AddListener([&] {
    order.push_back(1);
    ev.RemoveListener(self);
    ev.AddListener([&] { order.push_back(3); });
  });
  ev.AddListener([&] { order.push_back(2); });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
}

TEST(MainThreadQueue, WorkPostedDuringAFrameWaitsForTheNext) {
  Engine e;
  std::vector<int> got;
  e.MainThread().Post([&] {
    got.push_back(1);
    e.MainThread().Post([&] { got.push_back(2); });
  });
  e.Step(kFrame);
  EXPECT_EQ(got, (std::vector<int>{1}));
  e.Step(kFrame);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST(Time, ScaledUnscaledAndFrameCount) {
  Engine e;
  e.GetTime().timeScale = 0.5f;
  Frames(e, 60);
  EXPECT_EQ(e.GetTime().frameCount, 60);
  EXPECT_NEAR(e.GetTime().unscaledTime, 1.0, 1e-9);
  EXPECT_NEAR(e.GetTime().time, 0.5, 1e-9);
  EXPECT_NEAR(e.GetTime().deltaTime, 0.5f / 60, 1e-7);
  EXPECT_NEAR(e.GetTime().realtimeSinceStartup, 1.0, 1e-9);
}

TEST(WallClock, SetTimeRunsOnWithFramesAndCrossesMidnight) {
  Engine e;
  e.Clock().Set(*DateTime::Parse("2026-12-31T23:59:50"));
  Frames(e, 60 * 11);
  DateTime now = e.Clock().Now();
  EXPECT_EQ(now.ToString(), "2027-01-01 00:00:01");
  EXPECT_EQ(DateTime::Parse("2026-12-31 23:59:50")->NextMidnight().ToString(), "2027-01-01 00:00:00");
}

TEST(DateTimeText, ParsesOnlyTheOneForm) {
  for (const char* bad :
       {"", "2026-13-01 00:00:00", "2026-02-30 10:00:00", "2026/01/01 00:00:00", "garbage", "2026-01-01 00:00"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
  EXPECT_EQ(DateTime::Parse("2026-02-28 07:08:09")->ToString(), "2026-02-28 07:08:09");
}

TEST(LogCaptureTest, CapturesLevelsAndText) {
  LogCapture cap;
  Log::SetEcho(false);
  Log::Info("界面没有注册");
  Log::Warning("MapView已打开");
  Log::Error("boom");
  Log::SetEcho(true);
  EXPECT_EQ(cap.Count("界面没有注册", LogLevel::Info), 1);
  EXPECT_EQ(cap.Count("已打开", LogLevel::Warning), 1);
  EXPECT_EQ(cap.Count("boom", LogLevel::Error), 1);
}

TEST(Scheduler, ACallThatReschedulesItselfWithNoDelayRunsOncePerFrame) {
  Engine e;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // A zero delay asked for inside a running task has to wait for the next frame, or this chain
    // would never let the first Step return.
    e.GetScheduler().Delay({}, 0, again);
  };
  e.GetScheduler().Delay({}, 0, again);
  Frames(e, 3);
  EXPECT_EQ(runs, 3);
}

// A finished or cancelled call's room serves the next one: its id stays finished, and
// cancelling it again touches nothing.
TEST(Scheduler, AFinishedCallsIdStaysFinishedWhenItsRoomServesTheNext) {
  Engine e;
  Scheduler& s = e.GetScheduler();
  struct Case {
    const char* name;
    std::function<void(TaskId)> end;
    int oldRuns;
  };
  const Case cases[] = {
      {"ran", [&](TaskId) { Frames(e, 2); }, 1},
      {"cancelled", [&](TaskId id) { s.Cancel(id); }, 0},
      {"cancelled with its owner", [&](TaskId) { s.CancelAll(e.SceneRoot()->GetID()); }, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int oldRuns = 0, newRuns = 0;
    TaskId old = s.Delay(e.SceneRoot()->GetID(), 0, [&] { ++oldRuns; });
    k.end(old);
    EXPECT_FALSE(s.IsPending(old));
    TaskId next = s.Delay({}, 0.05, [&] { ++newRuns; });
    TaskId repeat = s.Repeat({}, 0, 0.01, [&] { ++newRuns; });
    EXPECT_NE(next, old);
    s.Cancel(old);
    EXPECT_TRUE(s.IsPending(next));
    EXPECT_TRUE(s.IsPending(repeat));
    // This frame lasts 0.0167 s, longer than the 0.01 s interval, yet the repeat runs once: missed
    // intervals are not made up within a frame.
    Frames(e, 1);
    s.Cancel(repeat);
    Frames(e, 5);
    EXPECT_EQ(oldRuns, k.oldRuns);
    EXPECT_EQ(newRuns, 2);  // the repeat once, the delay once
    EXPECT_EQ(s.PendingCount(), 0u);
  }
}

TEST(LogCaptureTest, ALineInTwoPiecesIsOneLine) {
  LogCapture cap;
  Log::SetEcho(false);
  Log::Info("EffectFlyItem", "界面没有创建");
  Log::Write(LogLevel::Error, "MapView", "界面没有注册");
  Log::SetEcho(true);
  ASSERT_EQ(cap.Lines().size(), 2u);
  EXPECT_EQ(cap.Lines()[0].text, "EffectFlyItem界面没有创建");
  EXPECT_EQ(cap.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(cap.Lines()[1].text, "MapView界面没有注册");
  EXPECT_EQ(cap.Lines()[1].level, LogLevel::Error);
}
