#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/tween.h"

namespace rr {

// Pop, slide, swing, fade and flip animations of a panel. A new animation replaces the one
// running, so two taps in a row leave one animation (and one callback) going.
class AnimTool : public Behaviour {
  RR_COMPONENT(AnimTool)
 public:
  using Callback = std::function<void()>;

  void Play_Open(Callback cb = nullptr);
  void Play_Close(Callback cb = nullptr);
  void Play_Scale(Callback cb = nullptr);
  void Play_Up_To_Down(Callback cb = nullptr);
  void Play_Down_To_Up(Callback cb = nullptr);
  void Play_Left_To_Right(Callback cb = nullptr);
  void Play_Right_To_Left(Callback cb = nullptr);
  void Play_Rotation();
  void Play_Yoyo(int loop, Callback cb = nullptr);
  void Play_Swing();
  // loopcount -1 swings forever (and never calls back).
  void Play_Yoyo_Swing(int loopcount, Callback cb = nullptr);
  void Play_FadeIn(Callback cb = nullptr);
  void Play_FadeOut(Callback cb = nullptr);
  void PlayFlip(Callback cb = nullptr);
  void PlayShake(Callback cb = nullptr);
  void PlayMove(float x, float y, float z, Callback cb = nullptr);
  void PlayMoveAndFlip(float x, float y, float z, Callback cb = nullptr);
  void StopAnim();
  void Kill_Anim();

  const TweenRef& Running() const { return mSequence; }

 private:
  TweenRef Begin();  // a new sequence on this panel, the old one stopped
  TweenRef Finish(TweenRef seq, Callback cb);
  TweenRef SwingSteps();
  void Fade(float alpha, Callback cb);
  TweenRef mSequence;
};

}  // namespace rr
