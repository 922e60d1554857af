#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/shell_tables.h"
#include "platform/core/tween.h"
#include "shell/view_base.h"

namespace rr {

class GuideMask;
class TypewriterEffect;

// The dress-up screen's tutorial modules; the other modules are named after their screens
// ("FightStartView", "FightResultView", "JudgeView", "MapView").
enum class GuideModuleName { DressUpView = 0, MakeUpView = 1, MakeUpViewIni = 2 };
const char* GuideModuleNameOf(GuideModuleName m);
bool IsGuideModuleName(const std::string& name);

// How the hand moves over a step's target.
enum class GuideType { Click = 1, TopToBottom = 2, BottomToTop = 3, LeftToRight = 4, RightToLeft = 5 };

struct GuideViewData : ViewData {
  std::string GuideName;
  std::function<void()> FinishCallback;
};

// Walks the player through one tutorial module: dims the screen, has the guide character say
// the step's line, then cuts a hole over the step's target with a pointing hand and waits for
// the guided screen to report the step done (EventHub::FreshGuide).
class GuideView : public ViewBase {
  RR_COMPONENT(GuideView)
 public:
  Node* imgBG = nullptr;
  Node* goPot = nullptr;
  Node* imgPot = nullptr;
  Node* imgHand = nullptr;
  GuideMask* mask = nullptr;
  Node* goLeader = nullptr;
  Node* imgDialog = nullptr;
  TypewriterEffect* typeWriter = nullptr;
  Button* btnOk = nullptr;
  int _curID = 1;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void RegisterEvent() override;
  void Open(ViewDataPtr data) override;
  void Close() override;

  void OnSetGuideStepCallback(const std::string& guidename, int step);
  void OnClickOK();
  const std::shared_ptr<GuideViewData>& Data() const { return _data; }
  // Where the guide is in the current step.
  enum class Phase { Idle, Dialogue, DialogueDone, Waiting, Area };
  Phase CurrentPhase() const { return phase_; }

 private:
  GuideInfoData* Step(int id);
  void StartStep();
  void ShowDialogue(GuideInfoData& step);
  void AreaPhase();
  void ShowArea(GuideInfoData& step);
  void HideAll();
  void SetBG(float alpha, bool blocks);
  // A call-back of step run `run`, dropped once another step has started.
  std::function<void()> InRun(int run, std::function<void()> fn);
  void StopTweens();

  std::shared_ptr<GuideViewData> _data;
  CanvasGroup* bgGroup_ = nullptr;
  Phase phase_ = Phase::Idle;
  int run_ = 0;
  TweenRef handMove_;
};

}  // namespace rr
