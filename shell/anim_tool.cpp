/*
 * Animates a panel by building tween sequences on its node, with the current one held in
 * mSequence. A typical animation sets the starting pose, takes a fresh sequence from Begin,
 * appends its steps and lets Finish attach the callback. Since Begin kills the previous sequence,
 * starting any animation here cuts off the one before it.
 */
#include "shell/anim_tool.h"

#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr {

namespace {
constexpr float kHalfWidth = Global::ScreenSize.x / 2;
constexpr float kHeight = Global::ScreenSize.y;
}  // namespace

TweenRef AnimTool::Begin() {
  // The old sequence has to go first, or two sequences would drive the same node.
  mSequence.Kill();
  mSequence = NewSequence().SetTarget(this);
  return mSequence;
}

TweenRef AnimTool::Finish(TweenRef seq, Callback cb) {
  // An empty std::function throws when called, so it is not attached.
  if (cb) seq.OnComplete(std::move(cb));
  return seq;
}

void AnimTool::Play_Open(Callback cb) {
  Node* n = node();
  n->SetLocalScale({0, 0, 0});
  // Grows past full size to 1.1 and settles at 1, which gives the pop.
  Finish(Begin().Append(DOScale(n, 1.1f, 0.3)).Append(DOScale(n, 1.0f, 0.3)), std::move(cb));
}

void AnimTool::Play_Close(Callback cb) {
  Node* n = node();
  n->SetLocalScale(Vec3::One());
  Finish(Begin().Append(DOScale(n, 1.1f, 0.2)).Append(DOScale(n, 0.0f, 0.2)), std::move(cb));
}

void AnimTool::Play_Scale(Callback cb) {
  Node* n = node();
  n->SetLocalScale({0, 0, 0});
  Finish(Begin().Append(DOScale(n, 1.1f, 0.2)).AppendInterval(0.2).Append(DOScale(n, 1.0f, 0.2)), std::move(cb));
}

void AnimTool::Play_Up_To_Down(Callback cb) {
  Node* n = node();
  // Starts a whole screen height (1920) above the resting place at y 0.
  n->SetLocalPosition({0, kHeight, 0});
  Finish(Begin().Append(DOLocalMoveY(n, 0, 0.5).SetEase(Ease::OutBack)), std::move(cb));
}

void AnimTool::Play_Down_To_Up(Callback cb) {
  Node* n = node();
  n->SetLocalPosition({0, 0, 0});
  Finish(Begin().Append(DOLocalMoveY(n, kHeight, 0.5).SetEase(Ease::InBack)), std::move(cb));
}

void AnimTool::Play_Left_To_Right(Callback cb) {
  Node* n = node();
  float w = n->RectSize().x / 2;
  Vec3 p = n->LocalPosition();
  // The node is placed by its centre, so half its width is added to clear the edge. A 400 wide
  // panel has w = 200: it starts at -740, just outside the left edge at -540, and stops at -340,
  // flush with it.
  n->SetLocalPosition({-kHalfWidth - w, p.y, p.z});
  Finish(Begin().Append(DOLocalMoveX(n, w - kHalfWidth, 0.2)), std::move(cb));
}

void AnimTool::Play_Right_To_Left(Callback cb) {
  Node* n = node();
  float w = n->RectSize().x / 2;
  Vec3 p = n->LocalPosition();
  // The reverse of Play_Left_To_Right: from flush with the left edge back out past it.
  n->SetLocalPosition({w - kHalfWidth, p.y, p.z});
  Finish(Begin().Append(DOLocalMoveX(n, -kHalfWidth - w, 0.2)), std::move(cb));
}

void AnimTool::Play_Rotation() {
  // Linear easing keeps the speed even across the seam between turns. Endless looping never
  // completes, hence no callback.
  Begin().Append(DORotateBy(node(), {0, 0, -360}, 5).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Restart);
}

void AnimTool::Play_Yoyo(int loop, Callback cb) {
  // The loops sit on the scale tween, not on the sequence. An even count ends at the starting
  // scale, an odd one at 0.8.
  Finish(Begin().Append(DOScale(node(), 0.8f, 0.5).SetEase(Ease::Linear).SetLoops(loop, LoopType::Yoyo)),
         std::move(cb));
}

// One swing of 0.6 in total that ends upright, so repeats join without a jump. It is returned as a
// separate sequence for nesting in another.
TweenRef AnimTool::SwingSteps() {
  Node* n = node();
  return NewSequence()
      .Append(DORotate(n, {0, 0, -15}, 0.2))
      .Append(DORotate(n, {0, 0, 15}, 0.2))
      .Append(DORotate(n, {0, 0, 0}, 0.2));
}

void AnimTool::Play_Swing() { Begin().Append(SwingSteps()).SetLoops(3).SetDelay(0.5); }

void AnimTool::Play_Yoyo_Swing(int loopcount, Callback cb) {
  TweenRef seq = Begin()
                     .Append(DOScale(node(), 0.6f, 0.2).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
                     .Append(SwingSteps())
                     .SetLoops(loopcount)
                     .SetDelay(0.5);
  // An endless sequence has no completion to report.
  if (loopcount != -1) Finish(seq, std::move(cb));
}

void AnimTool::Fade(float alpha, Callback cb) {
  TweenRef seq = Begin();
  TweenRef last;
  for (Text* t : node()->GetComponentsInChildren<Text>(true)) seq.Join(last = DOFade(t, alpha, 0.2));
  TweenRef lastImage;
  for (Image* i : node()->GetComponentsInChildren<Image>(true)) seq.Join(lastImage = DOFade(i, alpha, 0.2));
  // Every fade takes the same time: the panel is done when the sequence is.
  if (!cb) return;
  // Both handles are still unset when the panel holds no text or image. There is nothing to wait
  // for then, so the callback runs at once, before this method returns.
  if (last.ID().IsNull() && lastImage.ID().IsNull()) {
    mSequence.Kill();
    cb();
    return;
  }
  seq.OnComplete(std::move(cb));
}

void AnimTool::Play_FadeIn(Callback cb) { Fade(1, std::move(cb)); }
void AnimTool::Play_FadeOut(Callback cb) { Fade(0, std::move(cb)); }

void AnimTool::PlayFlip(Callback cb) {
  Node* n = node();
  Finish(Begin().Append(DOScaleX(n, 0, 0.2)).Append(DOScaleX(n, 1, 0.2)), std::move(cb));
}

void AnimTool::PlayShake(Callback cb) {
  Node* n = node();
  float x0 = n->LocalPosition().x;
  TweenRef seq = Begin();
  // Offsets are taken from x0, not from the previous step, and the last one is 0, so the panel
  // ends where it began.
  for (float dx : {-10.f, 10.f, -5.f, 5.f, 0.f}) seq.Append(DOLocalMoveX(n, x0 + dx, 0.05));
  Finish(seq, std::move(cb));
}

void AnimTool::PlayMove(float x, float y, float z, Callback cb) {
  Finish(Begin().Append(DOMove(node(), {x, y, z}, 0.2)), std::move(cb));
}

void AnimTool::PlayMoveAndFlip(float x, float y, float z, Callback cb) {
  Node* n = node();
  TweenRef seq = Begin().Append(DOMove(n, {x, y, z}, 0.2));
  // Move and flip start together, but the flip lasts 0.4 against 0.2, so the callback waits for
  // the flip.
  seq.Join(NewSequence().Append(DOScaleX(n, 0, 0.2)).Append(DOScaleX(n, 1, 0.2)));
  Finish(seq, std::move(cb));
}

void AnimTool::StopAnim() {
  // Completing before the kill puts the panel in its final pose instead of leaving it halfway.
  mSequence.Complete();
  mSequence = {};
  DOKill(node());
}

void AnimTool::Kill_Anim() { DOKill(node()); }

RR_REGISTER_COMPONENT(AnimTool);

}  // namespace rr
