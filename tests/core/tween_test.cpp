/*
 * Steps an engine at 60 frames a second and checks where tweens put their targets and which
 * callbacks they fire. A test makes a tween with a DO function or builds a sequence, chains its
 * settings before the first frame, steps with Frames and reads the property back. The tweens run
 * inside the engine's Tweens object, which the fixture reaches through List, while a TweenRef
 * refers to one and goes inactive once it has finished or been killed. Counts.Watch hooks counters
 * to the callbacks, so a completed tween can be told from a killed or dropped one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"

using namespace rr;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  Node* node = engine.SceneRoot()->CreateChild("n");

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  Tweens& List() { return engine.Get<Tweens>(); }
};

struct Counts {
  int start = 0, update = 0, complete = 0, kill = 0;
  // The callbacks hold this, so the Counts has to stay where it is and outlive the tween; a copy
  // is a plain snapshot of the numbers. One object may watch several tweens and then adds them up.
  // A reference comes back, so Watch can wrap a tween in the middle of an expression.
  TweenRef Watch(TweenRef t) {
    return t.OnStart([this] { ++start; })
        .OnUpdate([this] { ++update; })
        .OnComplete([this] { ++complete; })
        .OnKill([this] { ++kill; });
  }
};

}  // namespace

TEST_F(TweenTest, MoveEndsExactlyAtItsDurationAndCompletesOnce) {
  Counts c;
  TweenRef t = c.Watch(DOLocalMove(node, {100, 50, 0}, 1.0).SetEase(Ease::Linear));
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 50, 1e-3);
  // Frame 59 has to be short of the end and frame 60 exactly on it, although sixty added steps of
  // 1/60 need not sum to exactly 1. The last frame must land on the end value itself, which is why
  // the position is compared without a tolerance.
  Frames(29);
  EXPECT_LT(node->LocalPosition().x, 100);
  EXPECT_EQ(c.complete, 0);
  EXPECT_TRUE(t.IsPlaying());
  Frames(1);
  EXPECT_EQ(node->LocalPosition(), Vec3(100, 50, 0));
  EXPECT_EQ(c.complete, 1);
  Frames(30);
  EXPECT_EQ(c.start, 1);
  // One update per frame, the finishing frame included, and none in the 30 frames after.
  // Completing ends in a kill as well, so OnKill fires for a tween that simply ran out.
  EXPECT_EQ(c.update, 60);
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(c.kill, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(List().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultCurveIsOutQuadAndDelayHoldsTheStart) {
  Counts c;
  c.Watch(DOLocalMoveX(node, 100, 1.0).SetDelay(0.5));
  Frames(29);
  EXPECT_EQ(c.start, 0);
  EXPECT_EQ(node->LocalPosition().x, 0);
  // The delay is 30 frames and OnStart fires on the frame that uses it up. The move's own 60
  // frames follow, so completion falls on frame 90.
  Frames(1);
  EXPECT_EQ(c.start, 1);
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);  // out-quad at half time
  Frames(30);
  EXPECT_EQ(node->LocalPosition().x, 100);
  EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> frameToScale;  // cumulative frame -> expected x scale
    int completeFrame;
  };
  // A loop takes 0.5 s, or 30 frames, from scale 1 to 2. Restart shows 1 + 29 / 30 = 1.9667 at
  // frame 29 and is back at 1 on frame 30, but after its last loop it stays at 2. Yoyo runs every
  // second loop backwards, so an even number of loops ends at 1 and an odd number at 2.
  const Case cases[] = {
      {"yoyo 2 returns to start", 2, LoopType::Yoyo, {{30, 2.f}, {45, 1.5f}, {60, 1.f}}, 60},
      {"yoyo 3 ends at the far end", 3, LoopType::Yoyo, {{30, 2.f}, {60, 1.f}, {75, 1.5f}, {90, 2.f}}, 90},
      {"restart 3 jumps back", 3, LoopType::Restart, {{15, 1.5f}, {29, 1.9667f}, {30, 1.f}, {45, 1.5f}, {90, 2.f}}, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    node->SetLocalScale(Vec3::One());
    Counts c;
    c.Watch(DOScale(node, 2.f, 0.5).SetEase(Ease::Linear).SetLoops(k.loops, k.type));
    int at = 0;
    for (auto [frame, scale] : k.frameToScale) {
      Frames(frame - at);
      at = frame;
      EXPECT_NEAR(node->LocalScale().x, scale, 1e-3) << "frame " << frame;
      EXPECT_EQ(c.complete, frame >= k.completeFrame ? 1 : 0) << "frame " << frame;
    }
    Frames(10);
    EXPECT_EQ(c.complete, 1);
  }
  // Loops far shorter than a frame all pass in that frame, without stepping each one.
  Counts tiny;
  tiny.Watch(DOScale(node, 3.f, 1e-9).SetLoops(1000));
  Frames(1);
  EXPECT_EQ(node->LocalScale().x, 3);
  EXPECT_EQ(tiny.complete, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
  Counts c;
  TweenRef t = c.Watch(DORotateBy(node, {0, 0, -360}, 1.0).SetEase(Ease::Linear).SetLoops(-1));
  Frames(60 * 10 + 15);
  EXPECT_TRUE(t.IsActive());
  // 615 frames are 10.25 s: ten whole loops and a quarter of the next, so -360 / 4 = -90. Each
  // loop starts again from the same angle, as the turns do not add up.
  EXPECT_EQ(t.CompletedLoops(), 10);
  EXPECT_NEAR(node->LocalEulerAngles().z, -90, 1e-2);
  // An endless tween has no last loop to jump to, so Complete takes the end of the loop it is in.
  t.Complete();
  EXPECT_NEAR(node->LocalEulerAngles().z, -360, 1e-3);
  EXPECT_EQ(c.complete, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceTimesAppendJoinInsertIntervalsAndCallbacks) {
  auto* image = node->AddComponent<Image>();
  std::vector<std::pair<std::string, int64_t>> calls;
  // Makes a callback that notes its name with the frame it ran on. what is captured by value
  // because the parameter is gone by the time the callback runs.
  auto mark = [&](const char* what) { return [&, what] { calls.push_back({what, engine.GetTime().frameCount}); }; };
  // The times beside the steps are the final ones, with the 0.5 s that PrependInterval pushes in
  // front of everything. Positions given to Insert and InsertCallback count from the start as it
  // was before that: 0.25 becomes 0.75 and 1.75 becomes 2.25. Join starts together with the step
  // appended last and Append goes after the end, so 0.5 + 1.0 + 0.5 + 0.5 makes the 2.5 s
  // duration.
  TweenRef seq = NewSequence()
                     .Append(DOLocalMoveX(node, 100, 1.0).SetEase(Ease::Linear))  // 0.5 .. 1.5
                     .Join(DOScaleX(node, 2, 0.5).SetEase(Ease::Linear))          // 0.5 .. 1.0
                     .AppendInterval(0.5)                                         // 1.5 .. 2.0
                     .AppendCallback(mark("after interval"))                      // 2.0
                     .Append(DOLocalMoveY(node, 10, 0.5).SetEase(Ease::Linear))   // 2.0 .. 2.5
                     .InsertCallback(0.25, mark("inserted"))                      // 0.75
                     .Insert(1.75, DOFade(image, 0, 0.25).SetEase(Ease::Linear))  // 2.25 .. 2.5
                     .PrependInterval(0.5)
                     .OnComplete(mark("complete"));
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 0, 1e-3);
  Frames(15);
  EXPECT_NEAR(node->LocalPosition().x, 25, 1e-3);
  EXPECT_NEAR(node->LocalScale().x, 1.5, 1e-3);
  Frames(45);  // 1.5 s
  EXPECT_NEAR(node->LocalPosition().x, 100, 1e-3);
  EXPECT_EQ(node->LocalScale().x, 2);
  Frames(45);  // 2.25 s
  EXPECT_NEAR(node->LocalPosition().y, 5, 1e-3);
  EXPECT_NEAR(image->color.a, 1, 1e-4);
  Frames(8);
  // Frame 143 is 2.383 s, 0.133 s into the 0.25 s fade: 1 - 0.533 = 0.467.
  EXPECT_NEAR(image->color.a, 0.4667f, 1e-3);
  Frames(7);
  EXPECT_EQ(node->LocalPosition(), Vec3(100, 10, 0));
  EXPECT_EQ(image->color.a, 0);
  const std::vector<std::pair<std::string, int64_t>> want = {
      {"inserted", 45}, {"after interval", 120}, {"complete", 150}};
  EXPECT_EQ(calls, want);
}

TEST_F(TweenTest, SequenceStepsStartFromWhereTheStepBeforeLeft) {
  // Each step reads its start value when its turn comes, not when the sequence is built. The node
  // is at 0 at build time, so the second step would otherwise run from 0 to 0 and show no 50 at
  // frame 45. Likewise the last turn goes from -15 to 15 and passes 0 half way, at frame 105.
  NewSequence()
      .Append(DOLocalMoveX(node, 100, 0.5).SetEase(Ease::Linear))
      .Append(DOLocalMoveX(node, 0, 0.5).SetEase(Ease::Linear))
      .Append(DORotate(node, {0, 0, -15}, 0.5).SetEase(Ease::Linear))
      .Append(DORotate(node, {0, 0, 15}, 0.5).SetEase(Ease::Linear));
  Frames(45);
  EXPECT_NEAR(node->LocalPosition().x, 50, 1e-3);
  Frames(45);
  EXPECT_NEAR(node->LocalEulerAngles().z, -15, 1e-3);
  Frames(15);
  EXPECT_NEAR(node->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(TweenTest, SequenceLoopsReplayNestedLoopsAndCurves) {
  // A swing like the panels': a 2-loop pulse, then three turns; the whole thing three times.
  Counts c;
  TweenRef seq = c.Watch(NewSequence()
                             .Append(DOScale(node, 0.6f, 0.2).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
                             .Append(DORotate(node, {0, 0, -15}, 0.2).SetEase(Ease::Linear))
                             .Append(DORotate(node, {0, 0, 15}, 0.2).SetEase(Ease::Linear))
                             .Append(DORotate(node, {0, 0, 0}, 0.2).SetEase(Ease::Linear))
                             .SetLoops(3));
  // One pass is 2 x 0.2 for the pulse and 3 x 0.2 for the turns, and the sequence's duration
  // includes its own loops.
  EXPECT_DOUBLE_EQ(seq.Duration(), 3 * 1.0);
  Frames(12);
  EXPECT_NEAR(node->LocalScale().x, 0.6, 1e-3);
  Frames(12);
  EXPECT_NEAR(node->LocalScale().x, 1.0, 1e-3);
  Frames(12);
  EXPECT_NEAR(node->LocalEulerAngles().z, -15, 1e-3);
  Frames(24 + 12);  // 1.2 s: second loop, pulse at its peak again
  EXPECT_NEAR(node->LocalScale().x, 0.6, 1e-3);
  EXPECT_NEAR(node->LocalEulerAngles().z, 0, 1e-3);
  Frames(108);
  EXPECT_EQ(c.complete, 1);
  EXPECT_NEAR(node->LocalEulerAngles().z, 0, 1e-3);

  // A curve on the sequence bends its whole timeline; back and forth plays callbacks once
  // per pass and not twice at the turn.
  node->SetLocalPosition({});
  int passed = 0;
  // Half time shows 0.75 of the way, and the way back mirrors it, with 75 again at frame 90. The
  // callback lies exactly at the turn, which belongs to both passes, so a double call would show
  // here.
  NewSequence()
      .Append(DOLocalMoveX(node, 100, 1.0).SetEase(Ease::Linear))
      .AppendCallback([&] { ++passed; })
      .SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Yoyo);
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);
  Frames(30);
  EXPECT_EQ(passed, 1);
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);
  Frames(30);
  EXPECT_EQ(node->LocalPosition().x, 0);
  EXPECT_EQ(passed, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScaleZero) {
  Node* other = engine.SceneRoot()->CreateChild("other");
  engine.GetTime().timeScale = 0;
  // SetUpdate(true) puts the tween on the unscaled clock. The other one is held, not lost: it
  // needs its full 30 frames once the scale is 1 again.
  DOLocalMoveX(node, 100, 0.5).SetUpdate(true);
  DOLocalMoveX(other, 100, 0.5);
  Frames(30);
  EXPECT_EQ(node->LocalPosition().x, 100);
  EXPECT_EQ(other->LocalPosition().x, 0);
  engine.GetTime().timeScale = 1;
  Frames(30);
  EXPECT_EQ(other->LocalPosition().x, 100);
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(TweenRef)> act;
    float x;
    int complete, kill, inserted;
  };
  // Each case acts at 0.5 s, with x at 50 and the callback at 0.75 s still ahead. The finishing
  // cases jump to 100 and fire both OnComplete and OnKill; the callback jumped over runs when
  // Complete is given true and is skipped otherwise.
  const Case cases[] = {
      {"kill", [](TweenRef t) { t.Kill(); }, 50, 0, 1, 0},
      {"kill completing", [](TweenRef t) { t.Kill(true); }, 100, 1, 1, 0},
      {"complete", [](TweenRef t) { t.Complete(); }, 100, 1, 1, 0},
      {"complete with callbacks", [](TweenRef t) { t.Complete(true); }, 100, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    node->SetLocalPosition({});
    Counts c;
    int inserted = 0;
    TweenRef t =
        c.Watch(NewSequence().Append(DOLocalMoveX(node, 100, 1.0).SetEase(Ease::Linear)).InsertCallback(0.75, [&] {
          ++inserted;
        }));
    Frames(30);
    k.act(t);
    EXPECT_NEAR(node->LocalPosition().x, k.x, 1e-3);
    Frames(60);
    EXPECT_NEAR(node->LocalPosition().x, k.x, 1e-3);
    EXPECT_EQ(c.complete, k.complete);
    EXPECT_EQ(c.kill, k.kill);
    EXPECT_EQ(inserted, k.inserted);
    EXPECT_FALSE(t.IsActive());
    // A gone tween takes further calls quietly.
    t.SetEase(Ease::Linear).OnComplete([&] { ++c.complete; }).Kill();
    t.Complete();
    EXPECT_EQ(c.complete, k.complete);
  }
}

TEST_F(TweenTest, PauseHoldsThePlayhead) {
  TweenRef t = DOLocalMoveX(node, 100, 1.0).SetEase(Ease::Linear);
  Frames(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 50, 1e-3);
  t.Play();
  Frames(30);
  EXPECT_EQ(node->LocalPosition().x, 100);
}

TEST_F(TweenTest, KillAllOfATargetKillsItsTweensAndTheSequencesHoldingThem) {
  Node* other = engine.SceneRoot()->CreateChild("other");
  auto* image = node->AddComponent<Image>();
  Counts mine, theirs, fade;
  mine.Watch(DOLocalMoveX(node, 100, 1.0));
  mine.Watch(DOScale(node, 2.f, 1.0));
  mine.Watch(NewSequence().AppendInterval(0.2).Append(DORotate(node, {0, 0, 90}, 1.0)));
  theirs.Watch(DOLocalMoveX(other, 100, 1.0));
  fade.Watch(DOFade(image, 0, 1.0));
  Frames(10);
  EXPECT_TRUE(List().IsTweening(node));
  // The sequence counts as one of the three, although after 10 frames it is still in its 0.2 s
  // interval and its rotation of the node has not begun. Holding a tween of the target is enough.
  EXPECT_EQ(DOKill(node), 3);
  EXPECT_FALSE(List().IsTweening(node));
  Frames(60);
  EXPECT_EQ(mine.kill, 3);
  EXPECT_EQ(mine.complete, 0);
  EXPECT_LT(node->LocalPosition().x, 100);
  EXPECT_EQ(theirs.complete, 1);
  EXPECT_EQ(fade.complete, 1);  // the image's fade belongs to the image, not its node

  // Completing kills jump the target's tweens to their ends.
  DOLocalMoveX(node, 300, 1.0);
  Frames(5);
  EXPECT_EQ(List().KillAll(node, true), 1);
  EXPECT_EQ(node->LocalPosition().x, 300);
}

TEST_F(TweenTest, TargetDestroyedMidFlightDropsItsTweensSilently) {
  struct Case {
    const char* name;
    void (*destroy)(Node*);
    int framesUntilGone;  // Destroy frees at the end of the next frame
  };
  const Case cases[] = {{"DestroyImmediate", Node::DestroyImmediate, 0}, {"Destroy", Node::Destroy, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Node* doomed = engine.SceneRoot()->CreateChild("doomed");
    Node* child = doomed->CreateChild("child");
    auto* image = child->AddComponent<Image>();
    auto* text = engine.SceneRoot()->CreateChild("label")->AddComponent<Text>();
    Counts move, fade, seq;
    int inserted = 0, setterCalls = 0;
    move.Watch(DOLocalMove(doomed, {100, 0, 0}, 1.0));
    fade.Watch(DOFade(image, 0, 1.0));
    // The sequence has one target that dies, child, and one that lives on, the label. Losing one
    // drops the whole sequence, so the label's y must stay 0.
    seq.Watch(NewSequence()
                  .Append(DOScale(child, 2.f, 1.0))
                  .InsertCallback(0.8, [&] { ++inserted; })
                  .Append(DOLocalMoveY(text->node(), 5, 0.2)));
    // DOInt works through a setter and is given no object, so SetTarget ties it to child, which
    // goes down with its parent. The lambda writes to the label, which lives on, so a call too
    // many would show in setterCalls.
    DOInt(0, 10, 1.0, [&, text](int v) {
      ++setterCalls;
      text->text = std::to_string(v);
    }).SetTarget(child);
    Frames(20);
    k.destroy(doomed);
    Frames(k.framesUntilGone);
    // Taken once the target has really gone, as a deferred Destroy still leaves a frame in which
    // updates may run. From here no count may move. Kill stays 0 too: a dropped tween does not
    // report OnKill, whose callback might use the lost target.
    const Counts moveBefore = move, fadeBefore = fade, seqBefore = seq;
    int setterBefore = setterCalls;
    Frames(90);
    for (auto [now, before] : {std::pair{move, moveBefore}, {fade, fadeBefore}, {seq, seqBefore}}) {
      EXPECT_EQ(now.update, before.update);
      EXPECT_EQ(now.complete, 0);
      EXPECT_EQ(now.kill, 0);
    }
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(setterCalls, setterBefore);
    EXPECT_EQ(text->node()->LocalPosition().y, 0);
    EXPECT_EQ(List().ActiveCount(), 0u);
    Node::DestroyImmediate(text->node());
  }
}

TEST_F(TweenTest, TargetDestroyedByItsOwnCallbackStopsTheTween) {
  Node* doomed = engine.SceneRoot()->CreateChild("doomed");
  int updates = 0, completes = 0;
  DOLocalMoveX(doomed, 100, 0.5)
      .OnUpdate([&] {
        // The target goes in the middle of the tween's own update, so no eleventh update and no
        // completion may follow. The sequence below does the same from an inserted callback while
        // its scaling of that node is running.
        if (++updates == 10) Node::DestroyImmediate(doomed);
      })
      .OnComplete([&] { ++completes; });
  NewSequence()
      .Append(DOScale(node, 2.f, 0.5))
      .InsertCallback(0.1, [&] { Node::DestroyImmediate(node); })
      .OnComplete([&] { ++completes; });
  Frames(60);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(List().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweens) {
  Node* other = engine.SceneRoot()->CreateChild("other");
  int chained = 0;
  TweenRef victim = DOLocalMoveX(other, 100, 10.0);
  // At frame 30 this callback makes one follow-up, kills it with DOKill and makes another. The
  // survivor starts from 50 and runs to -50, so it passes 0 at frame 45. chained ends at 1 because
  // the killed one does not complete.
  DOLocalMoveX(node, 50, 0.5).OnComplete([&] {
    // A follow-up made in the callback starts from the end of this one at the next step.
    DOLocalMoveX(node, 0, 0.5).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
    victim.Complete();
    DOKill(node);  // kills the follow-up above, not the one made below
    DOLocalMoveX(node, -50, 0.5).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
  });
  TweenRef self = DOScale(node, 3.f, 1.0);
  // The lambda keeps its own copy of the reference, which is how the tween can kill itself from
  // its update.
  self.OnUpdate([self] { self.Kill(); });
  Frames(30);
  EXPECT_EQ(other->LocalPosition().x, 100);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(node->LocalPosition().x, 50);
  Frames(15);
  EXPECT_NEAR(node->LocalPosition().x, 0, 1e-3);
  Frames(15);
  EXPECT_EQ(node->LocalPosition().x, -50);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, BezierPathRunsAtConstantSpeed) {
  // The plane's flight: control points 100 to 200 off the midpoint of two cities, linear easing.
  Vec3 s{0, 0, 0}, c1{70, 190, 0}, c2{440, -170, 0}, e{500, 0, 0};
  node->SetLocalPosition(s);
  // The path starts at the node's position; the list holds two control points and the end. Feeding
  // time straight in as the curve parameter would give uneven speed, so the tween has to share its
  // time out by distance along the curve for each frame's step to stay within 1 % of the mean.
  TweenRef t = DOLocalPath(node, {c1, c2, e}, 2.0, PathType::CubicBezier).SetEase(Ease::Linear);
  std::vector<float> steps;
  Vec3 last = s;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    Vec3 p = node->LocalPosition();
    steps.push_back(Distance(p, last));
    last = p;
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(Distance(node->LocalPosition(), e), 0, 1e-3);
  float travelled = 0;
  for (float d : steps) travelled += d;
  float mean = travelled / float(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, mean * 0.01f) << "frame " << i + 1;
  // The way travelled is the curve's own length (finely sampled here), so it followed the curve.
  auto curve = [&](float u) {
    float v = 1 - u;
    return s * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + e * (u * u * u);
  };
  float length = 0;
  for (int i = 1; i <= 1000; ++i) length += Distance(curve(float(i - 1) / 1000), curve(float(i) / 1000));
  EXPECT_NEAR(travelled, length, length * 0.005f);
}

TEST_F(TweenTest, PointPathSharesItsDurationByLength) {
  node->SetLocalPosition({0, 0, 0});
  // The legs are 100 and 300 long, so 4 s give 100 units a second: the corner at 1 s, y = 200 at 3
  // s, the end at 4 s. Equal time per leg would reach the corner at 2 s.
  DOPath(node, {{100, 0, 0}, {100, 300, 0}}, 4.0).SetEase(Ease::Linear);
  Frames(60);
  EXPECT_NEAR(node->WorldPosition().x, 100, 1e-2);
  EXPECT_NEAR(node->WorldPosition().y, 0, 1e-2);
  Frames(120);
  EXPECT_NEAR(node->WorldPosition().y, 200, 1e-2);
  Frames(60);
  EXPECT_EQ(node->WorldPosition(), Vec3(100, 300, 0));
}

TEST_F(TweenTest, EachKindDrivesItsOwnProperty) {
  Node* parent = engine.SceneRoot()->CreateChild("parent");
  parent->SetLocalPosition({1000, 0, 0});
  Node* n = parent->CreateChild("n");
  auto* image = n->AddComponent<Image>();
  auto* text = parent->CreateChild("t")->AddComponent<Text>();
  auto* group = parent->AddComponent<CanvasGroup>();
  float value = 0;
  int count = 0;
  struct Case {
    const char* name;
    std::function<TweenRef()> make;
    std::function<std::vector<float>()> read;
    std::vector<float> want;
  };
  // The cases run in order on the same objects and start from what earlier ones left, so their
  // order matters and want often includes values set before. Local move y expects x = 1 from the
  // first case, and the relative path starts at (0, 50) and adds (10, -20) to reach (10, 30). The
  // parent stands at x = 1000, so a world x of 1010 reads as a local 10.
  const Case cases[] = {
      {"local move",
       [&] {
         return DOLocalMove(n, {1, 2, 3}, 0.5);
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y, p.z};
       },
       {1, 2, 3}},
      {"local move y",
       [&] { return DOLocalMoveY(n, 7, 0.5); },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {1, 7}},
      {"local move z",
       [&] { return DOLocalMoveZ(n, 4, 0.5); },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y, p.z};
       },
       {1, 7, 4}},
      // Each tweener writes only its own component, so two on one property both land.
      {"x and y at once",
       [&] {
         // This tween's reference is dropped at once; the engine's list keeps it running all the
         // same.
         DOLocalMoveX(n, 11, 0.5);
         return DOLocalMoveY(n, 22, 0.5);
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y, p.z};
       },
       {11, 22, 4}},
      {"world move",
       [&] {
         return DOMove(n, {1010, 20, 0}, 0.5);
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {10, 20}},
      {"world move x",
       [&] { return DOMoveX(n, 1005, 0.5); },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {5, 20}},
      {"world move y",
       [&] { return DOMoveY(n, -10, 0.5); },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {5, -10}},
      {"world path under a moved parent",
       [&] {
         return DOPath(n, {{1000, 0, 0}, {1000, 50, 0}}, 0.5);
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {0, 50}},
      {"relative local path",
       [&] {
         return DOLocalPath(n, {{10, 0, 0}, {10, -20, 0}}, 0.5).SetRelative();
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x, p.y};
       },
       {10, 30}},
      {"anchored",
       [&] {
         return DOAnchorPos(n, {30, 40}, 0.5);
       },
       [&] {
         auto p = n->AnchoredPosition();
         return std::vector{p.x, p.y};
       },
       {30, 40}},
      {"anchored x",
       [&] { return DOAnchorPosX(n, -30, 0.5); },
       [&] {
         auto p = n->AnchoredPosition();
         return std::vector{p.x, p.y};
       },
       {-30, 40}},
      {"anchored y",
       [&] { return DOAnchorPosY(n, 60, 0.5); },
       [&] {
         auto p = n->AnchoredPosition();
         return std::vector{p.x, p.y};
       },
       {-30, 60}},
      {"scale",
       [&] { return DOScale(n, 2.f, 0.5); },
       [&] {
         auto s = n->LocalScale();
         return std::vector{s.x, s.y, s.z};
       },
       {2, 2, 2}},
      {"scale y",
       [&] { return DOScaleY(n, 0.5f, 0.5); },
       [&] {
         auto s = n->LocalScale();
         return std::vector{s.x, s.y};
       },
       {2, 0.5f}},
      {"scale x",
       [&] { return DOScaleX(n, 3, 0.5); },
       [&] {
         auto s = n->LocalScale();
         return std::vector{s.x, s.y, s.z};
       },
       {3, 0.5f, 2}},
      {"scale per axis",
       [&] {
         return DOScale(n, Vec3{1, 2, 3}, 0.5);
       },
       [&] {
         auto s = n->LocalScale();
         return std::vector{s.x, s.y, s.z};
       },
       {1, 2, 3}},
      {"fade image",
       [&] { return DOFade(image, 0.25f, 0.5); },
       [&] {
         return std::vector{image->color.a, image->color.r};
       },
       {0.25f, 1}},
      {"fade text", [&] { return DOFade(text, 0.5f, 0.5); }, [&] { return std::vector{text->color.a}; }, {0.5f}},
      {"relative fade",
       [&] { return DOFade(text, -0.25f, 0.5).SetRelative(); },
       [&] { return std::vector{text->color.a}; },
       {0.25f}},
      {"fade group", [&] { return DOFade(group, 0.f, 0.5); }, [&] { return std::vector{group->alpha}; }, {0}},
      {"fill", [&] { return DOFillAmount(image, 0.3f, 0.5); }, [&] { return std::vector{image->fillAmount}; }, {0.3f}},
      {"fill stays within 0 and 1",
       [&] { return DOFillAmount(image, 1.2f, 0.5); },
       [&] { return std::vector{image->fillAmount}; },
       {1}},
      {"colour",
       [&] {
         return DOColor(image, {0.5f, 0.25f, 0, 1}, 0.5);
       },
       [&] {
         auto c = image->color;
         return std::vector{c.r, c.g, c.b, c.a};
       },
       {0.5f, 0.25f, 0, 1}},
      {"relative move",
       [&] {
         return DOLocalMove(n, {10, 0, 0}, 0.5).SetRelative();
       },
       [&] {
         auto p = n->LocalPosition();
         return std::vector{p.x};
       },
       {-20}},
      {"float",
       [&] { return DOFloat(1, 3, 0.5, [&](float v) { value = v; }); },
       [&] { return std::vector{value}; },
       {3}},
      {"int",
       [&] { return DOInt(0, 100, 0.5, [&](int v) { count = v; }); },
       [&] { return std::vector{float(count)}; },
       {100}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.make();
    Frames(15);
    std::vector<float> mid = k.read();
    // A tween that jumps straight to its end would pass the final check, so half time has to
    // differ. This holds for the clamped fill too: with out-quad at 0.75 it is 0.3 + 0.9 x 0.75 =
    // 0.975, still below 1.
    EXPECT_NE(mid, k.want) << "already at the end half way";
    Frames(15);
    std::vector<float> got = k.read();
    ASSERT_EQ(got.size(), k.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], k.want[i], 1e-3) << "component " << i;
  }
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    const char* name;
    float from, to;
    RotateMode mode;
    float mid, end;
    bool relative = false;
  };
  // Fast takes the shorter turn: from 350 to 10 it adds 20 rather than subtracting 340, and the
  // angle reads 370, not wrapped back to 10. FastBeyond360 goes to the number given. Relative adds
  // to the start, 90 - 360 = -270. With SetRelative, Fast adds the full 270, where the shorter
  // turn would have been -90.
  const Case cases[] = {
      {"fast turns the short way", 350, 10, RotateMode::Fast, 360, 370},
      {"fast from 0 to -15", 0, -15, RotateMode::Fast, -7.5f, -15},
      {"beyond 360 keeps full turns", 0, -360, RotateMode::FastBeyond360, -180, -360},
      {"relative adds", 90, -360, RotateMode::Relative, -90, -270},
      {"fast and relative adds without turning the short way", 0, 270, RotateMode::Fast, 135, 270, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    node->SetLocalEulerAngles({0, 0, k.from});
    DORotate(node, {0, 0, k.to}, 1.0, k.mode).SetEase(Ease::Linear).SetRelative(k.relative);
    Frames(30);
    EXPECT_NEAR(node->LocalEulerAngles().z, k.mid, 1e-2);
    Frames(30);
    EXPECT_NEAR(node->LocalEulerAngles().z, k.end, 1e-2);
  }
}

TEST_F(TweenTest, CountingUpRoundsToWholeNumbersOnTheWay) {
  std::vector<int> seen;
  DOInt(0, 7, 0.4, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Frames(24);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 7);
  // The setter runs once per frame, so index 11 is frame 12, where the value is 7 x 12 / 24 = 3.5.
  EXPECT_EQ(seen[11], 4);  // 12 of 24 frames: 3.5 rounds up
}

TEST_F(TweenTest, BadInputIsOneErrorLineAndNothingBreaks) {
  LogCapture log;
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* line;
  };
  Node* other = engine.SceneRoot()->CreateChild("other");
  // line is a part of the expected message, looked for at error level. Even with no target a
  // reference comes back that takes further calls, so a chain written by a caller goes on without
  // a second error line.
  const Case cases[] = {
      {"no node",
       [] {
         DOLocalMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::Linear).OnComplete([] {}).Kill();
       },
       "DOLocalMove has no target"},
      {"no image", [] { DOFade(static_cast<Image*>(nullptr), 0, 1).Complete(); }, "DOFade has no target"},
      {"negative duration", [&] { DOLocalMoveX(other, 5, -1); }, "DOLocalMoveX needs a time of 0 or more"},
      {"no loops", [&] { DOLocalMoveX(other, 5, 1).SetLoops(0); }, "SetLoops(0)"},
      {"odd cubic path",
       [&] {
         DOPath(other, {{1, 1, 0}, {2, 2, 0}}, 1, PathType::CubicBezier);
       },
       "points in threes"},
      {"started tween into a sequence",
       [&] {
         TweenRef running = DOScale(other, 2.f, 1);
         Frames(1);
         NewSequence().Append(running);
       },
       "only a tween that has not started"},
      {"editing a started sequence",
       [&] {
         TweenRef seq = NewSequence().AppendInterval(1);
         Frames(1);
         seq.AppendInterval(1);
       },
       "can only be built before it starts"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.Clear();
    k.act();
    EXPECT_EQ(log.Count(k.line, LogLevel::Error), 1) << log.Dump();
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
  }
  // 2 s are enough for the 1 s tweens made above to finish; one left endless by a refused setting
  // would still be in the list.
  Frames(120);
  EXPECT_EQ(List().ActiveCount(), 0u);
}

// Finished tweens lend their room to the next ones: every reference to a finished tween stays
// gone, and nothing of it (callbacks, tweeners, loops, curve, delay) carries over.
TEST_F(TweenTest, ANewTweenInTheRoomOfAFinishedOneStartsClean) {
  struct Case {
    const char* name;
    std::function<TweenRef(Node*, std::vector<TweenRef>&, int&)> make;
    std::function<void(TweenRef, Node*)> end;
    bool targetGoes = false;
  };
  // Loops, curve and delay all differ from a new tween's, so anything carried over would show in
  // the next one's position, duration or counts.
  auto plain = [](Node* n, std::vector<TweenRef>&, int&) {
    return DOLocalMoveX(n, 100, 0.2).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InCubic).SetDelay(0.1);
  };
  auto sequence = [](Node* n, std::vector<TweenRef>& inner, int& inserted) {
    // The steps' own references are kept, since they have to go inactive with the sequence. The
    // two callbacks add 10 and 1, so the count shows which of them ran.
    inner = {DOLocalMoveX(n, 100, 0.3), DOScale(n, 2.f, 0.3).OnComplete([&inserted] { inserted += 10; })};
    return NewSequence()
        .Append(inner[0])
        .Join(inner[1])
        .AppendInterval(0.4)
        .InsertCallback(0.1, [&inserted] { ++inserted; })
        .SetLoops(2)
        .SetEase(Ease::OutSine);
  };
  const Case cases[] = {
      {"a move that played to its end", plain, [this](TweenRef, Node*) { Frames(90); }},
      {"a move killed", plain, [](TweenRef t, Node*) { t.Kill(); }},
      {"a sequence completed with its callbacks", sequence, [](TweenRef t, Node*) { t.Complete(true); }},
      {"a sequence killed", sequence, [](TweenRef t, Node*) { t.Kill(); }},
      {"a sequence whose target went", sequence, [](TweenRef, Node* n) { Node::DestroyImmediate(n); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Node* old = engine.SceneRoot()->CreateChild("old");
    Counts before;
    std::vector<TweenRef> inner;
    int inserted = 0;
    TweenRef t = before.Watch(k.make(old, inner, inserted));
    // 0.05 s in, the plain move is still in its 0.1 s delay, and the sequence is playing but short
    // of its callback at 0.1 s.
    Frames(3);
    k.end(t, old);
    Frames(2);  // finished tweens go at the next step
    const Counts ended = before;
    const int insertedAtEnd = inserted;
    EXPECT_FALSE(t.IsActive());
    for (TweenRef r : inner) EXPECT_FALSE(r.IsActive());

    Node* fresh = engine.SceneRoot()->CreateChild("fresh");
    Counts now;
    TweenRef move = now.Watch(DOLocalMoveX(fresh, 10, 0.5).SetEase(Ease::Linear));
    TweenRef seq = now.Watch(NewSequence().Append(DOScaleY(fresh, 3.f, 0.5).SetEase(Ease::Linear)));
    EXPECT_DOUBLE_EQ(move.Duration(), 0.5);
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.5);
    // What is done to the finished one's references reaches nothing.
    t.Kill();
    t.Pause();
    for (TweenRef r : inner) r.Complete(true);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_TRUE(seq.IsPlaying());
    Frames(15);
    EXPECT_NEAR(fresh->LocalPosition().x, 5, 1e-3);
    EXPECT_NEAR(fresh->LocalScale().y, 2, 1e-3);
    // 35 frames are 0.583 s, past the 0.5 s both tweens take. A delay left over from the old one
    // would put the end at 0.6 s and fail here.
    Frames(20);
    EXPECT_EQ(now.start, 2);
    EXPECT_EQ(now.complete, 2);
    EXPECT_EQ(now.kill, 2);
    EXPECT_EQ(fresh->LocalPosition().x, 10);
    EXPECT_EQ(before.start, ended.start);
    EXPECT_EQ(before.update, ended.update);
    EXPECT_EQ(before.complete, ended.complete);
    EXPECT_EQ(before.kill, ended.kill);
    EXPECT_EQ(inserted, insertedAtEnd);
    Node::DestroyImmediate(fresh);
    // In the last case old was destroyed by the case itself, so the pointer dangles and must not
    // be destroyed again.
    if (!k.targetGoes) Node::DestroyImmediate(old);
    Frames(2);
  }
  EXPECT_EQ(List().ActiveCount(), 0u);
}
