/*
 * Runs a tutorial module step by step from Global::GuideList, which AddGuideInfo fills. Open picks
 * the first step and StartStep clears the stage; a step with a text passes through ShowDialogue
 * and OnClickOK before AreaPhase, a step without one goes there directly. After the step's delay
 * AreaPhase either shows the hole and the hand or reports the step itself. OnSetGuideStepCallback
 * marks a step gone, then starts the next one or closes the view. run_ rises at each restart and
 * at Close, and callbacks wrapped by InRun compare against it, so a stale one does nothing.
 */
#include "shell/guide_view.h"

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_mask.h"
#include "shell/show_text.h"
#include "shell/typewriter_effect.h"
#include "state/storage.h"

namespace rr {

// The bubble types out the tip of every step of the guide table.
RR_TEXT_BOX_FROM("GuideView", "goLeader/imgDialog/txtDialog", [] {
  std::vector<std::string> ids;
  if (const GuideConfig* guide = Global::GetData<GuideConfig>())
    for (const GuideInfoData& step : guide->data_cache)
      if (step.TextTipID > 0) ids.push_back(std::to_string(step.TextTipID));
  return ids;
});

namespace {
// The order must match GuideModuleName, because GuideModuleNameOf uses the enum value as the
// index.
constexpr const char* kModuleNames[] = {"DressUpView", "MakeUpView", "MakeUpViewIni"};
constexpr const char* kLastModule = "FightResultView";
constexpr float kScreenWidth = Global::ScreenSize.x;
// The voices the guide character speaks with, one drawn per line.
constexpr Audio kVoices[] = {Audio::新手引导女声};
}  // namespace

const char* GuideModuleNameOf(GuideModuleName m) { return kModuleNames[static_cast<int>(m)]; }

bool IsGuideModuleName(const std::string& name) {
  for (const char* n : kModuleNames)
    if (name == n) return true;
  return false;
}

// Puts a copy of the table row into GuideList with the live target and IsGone reset, so
// registering a step again makes it open again. The table row itself stays unchanged.
void Global::AddGuideInfo(const std::string& guidename, int step, Node* target) {
  if (IsGuideModuleName(guidename)) {
    // The dress-up screen's tutorial counter ("dress_up_step") belongs to that screen.
    if (Storage::GetInt("dress_up_step", 0) > 1) return;
  } else if (Storage::IsGuideOver()) {
    return;
  }
  GuideConfig* table = GetData<GuideConfig>();
  GuideInfoData* row = table ? table->GetDataByNameNID(guidename, step) : nullptr;
  // Taking the entry before the row check leaves an empty module behind when the table has no such
  // row; Open then reports 0 steps rather than an unknown name.
  auto& steps = GuideList[guidename];
  if (!row) return;
  GuideInfoData info = *row;
  info.Target = Handle<Node>(target);
  info.IsGone = false;
  steps[step] = info;
}

void GuideView::Bind(Binder& b) {
  imgBG = b.Node("imgBG");
  bgGroup_ = b.Get<CanvasGroup>("imgBG");
  mask = b.Get<GuideMask>("mask");
  goPot = b.Node("goPot");
  imgPot = b.Node("goPot/imgPot");
  imgHand = b.Node("goPot/imgHand");
  goLeader = b.Node("goLeader");
  imgDialog = b.Node("goLeader/imgDialog");
  typeWriter = b.Get<TypewriterEffect>("goLeader/imgDialog/txtDialog");
  btnOk = b.Get<Button>("goLeader/imgDialog/btnOk");
}

void GuideView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnOk, [this] { OnClickOK(); }, true);
}

void GuideView::RegisterEvent() {
  ViewBase::RegisterEvent();
  EventHub::FreshGuide.Set([this](const std::string& name, int step) { OnSetGuideStepCallback(name, step); }, GetID());
}

void GuideView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (auto d = std::dynamic_pointer_cast<GuideViewData>(data)) _data = d;
  _curID = 1;
  HideAll();
  if (!_data || _data->GuideName.empty()) {
    Log::Error("GuideViewData--->GuideName Is Null");
    return;
  }
  auto module = Global::GuideList.find(_data->GuideName);
  if (module == Global::GuideList.end()) {
    Log::Error("No Named: " + _data->GuideName + " Guide");
    return;
  }
  if (module->second.empty()) {
    Log::Error("Guide: " + _data->GuideName + " Has 0 Step");
    return;
  }
  // Step 1 may not be registered; the lowest registered number then starts the module. With steps
  // 3 and 4 in the list, _curID becomes 3.
  if (!module->second.count(_curID)) _curID = module->second.begin()->first;
  StartStep();
}

void GuideView::Close() {
  ++run_;
  StopTweens();
  phase_ = Phase::Idle;
  ViewBase::Close();
}

// Returns the entry in GuideList itself, or null when there is no data, module or step. Don't keep
// the pointer across a delay, since the list can change meanwhile; AreaPhase looks the step up
// again by id.
GuideInfoData* GuideView::Step(int id) {
  if (!_data) return nullptr;
  auto module = Global::GuideList.find(_data->GuideName);
  if (module == Global::GuideList.end()) return nullptr;
  auto it = module->second.find(id);
  return it == module->second.end() ? nullptr : &it->second;
}

// The run number is fixed when the callback is made and compared when it fires, so callers must
// pass the value run_ has after HideAll.
std::function<void()> GuideView::InRun(int run, std::function<void()> fn) {
  return [this, run, fn = std::move(fn)] {
    if (run == run_) fn();
  };
}

void GuideView::StopTweens() {
  for (Node* n : {goLeader, imgDialog, imgHand}) DOKill(n);
  if (Tweens* tweens = Tweens::Current()) tweens->KillAll(this);
  handMove_ = {};
  if (Engine* e = Engine::Current()) e->GetScheduler().CancelAll(GetID());
}

void GuideView::HideAll() {
  ++run_;
  StopTweens();
  phase_ = Phase::Idle;
  if (imgBG) imgBG->SetActive(false);
  if (goPot) goPot->SetActive(false);
  if (goLeader) goLeader->SetActive(false);
  if (mask) mask->Close();
}

// Look and blocking are set apart: AreaPhase uses alpha 0 with blocking on, which shows the screen
// undimmed while touches stay held back.
void GuideView::SetBG(float alpha, bool blocks) {
  if (!bgGroup_) return;
  bgGroup_->alpha = alpha;
  bgGroup_->blocksRaycasts = blocks;
}

void GuideView::StartStep() {
  GuideInfoData* step = Step(_curID);
  if (!step) return;
  // HideAll raises run_, so it has to come before ShowDialogue or AreaPhase read it for their
  // callbacks.
  HideAll();
  if (imgBG) imgBG->SetActive(true);
  SetBG(1, true);
  if (step->TextTipID <= 0)
    AreaPhase();
  else
    ShowDialogue(*step);
}

void GuideView::ShowDialogue(GuideInfoData& step) {
  phase_ = Phase::Dialogue;
  const int run = run_;
  goLeader->SetActive(true);
  btnOk->node()->SetActive(false);
  imgDialog->SetLocalScale({0, 0, 0});
  if (Global::A) Global::A->PlaySound(Audio::弹出新手引导);
  const LanguageConfig* lang = Global::GetData<LanguageConfig>();
  std::string line = lang ? lang->Get_Text(std::to_string(step.TextTipID)) : "NA";
  Vec3 p = goLeader->LocalPosition();
  goLeader->SetLocalPosition({-kScreenWidth, p.y, p.z});
  NewSequence()
      .Append(DOLocalMoveX(goLeader, 0, 0.5).SetEase(Ease::OutBack))
      .Append(DOScale(imgDialog, 1.0f, 0.5).SetEase(Ease::OutSine))
      .SetTarget(this)
      .OnComplete(InRun(run, [this, run, line] {
        if (Global::A) Global::A->PlaySound(kVoices[Random::Range(0, int(std::size(kVoices)))]);
        typeWriter->StartEffect(line, InRun(run, [this] {
                                  btnOk->node()->SetActive(true);
                                  // From here OnClickOK accepts a click, so the line cannot be
                                  // dismissed while it slides in or types.
                                  phase_ = Phase::DialogueDone;
                                }));
      }));
}

void GuideView::OnClickOK() {
  if (phase_ != Phase::DialogueDone) return;
  // Leaving DialogueDone at once makes a second click during the closing animation do nothing.
  phase_ = Phase::Waiting;
  const int run = run_;
  btnOk->node()->SetActive(false);
  NewSequence()
      .Append(DOScale(imgDialog, 0.0f, 0.5).SetEase(Ease::InSine))
      .AppendCallback(InRun(run, [this] { typeWriter->ClearContent(); }))
      .Append(DOLocalMoveX(goLeader, -kScreenWidth, 0.5).SetEase(Ease::InBack))
      .SetTarget(this)
      .OnComplete(InRun(run, [this] {
        goLeader->SetActive(false);
        AreaPhase();
      }));
}

void GuideView::AreaPhase() {
  phase_ = Phase::Waiting;
  SetBG(0, true);
  GuideInfoData* step = Step(_curID);
  if (!step) return;
  const int id = _curID;
  Engine::Current()->GetScheduler().Delay(GetID(), step->DelayNext,
                                          InRun(run_,
                                                [this, id] {
                                                  GuideInfoData* s = Step(id);
                                                  if (!s) return;
                                                  // A step without an area, or whose target no longer
                                                  // exists, counts as done here, which keeps the
                                                  // module from stalling on it.
                                                  if (s->IsArea && s->Target)
                                                    ShowArea(*s);
                                                  else
                                                    OnSetGuideStepCallback(_data->GuideName, id);
                                                }),
                                          true);
}

void GuideView::ShowArea(GuideInfoData& step) {
  phase_ = Phase::Area;
  const int run = run_;
  Node* target = step.Target.Get();
  // The background goes on blocking touches for the 0.6 seconds in which the hole closes in; after
  // that it is switched off and the mask decides which touches pass.
  mask->Play(target, 0.6f, InRun(run, [this] {
               SetBG(1, false);
               imgBG->SetActive(false);
             }));
  goPot->SetActive(step.IsShowHand);
  DOKill(imgHand);
  imgHand->SetLocalPosition({0, 0, 0});
  // The holder takes the target's rectangle as the screen shows it, whatever canvas holds it.
  std::optional<Rect> screen = GuideMask::ScreenRectOf(target);
  std::optional<Rect> local =
      screen && goPot->Parent() ? GuideMask::LocalRectOf(goPot->Parent(), *screen) : std::nullopt;
  // With both anchors in the parent's centre, the position is an offset from that centre, so the
  // centre is subtracted. If no rectangle was found, the holder keeps the one it had.
  if (local) {
    Rect parent = goPot->Parent()->LocalRect();
    goPot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    goPot->SetPivot({0.5f, 0.5f});
    goPot->SetSizeDelta({local->w, local->h});
    goPot->SetAnchoredPosition(local->Center() - parent.Center());
  }
  Vec2 size = goPot->RectSize();
  // HandPosPercent runs across the holder from its lower left corner, with 0.5 as the middle. For
  // a 200 by 100 holder, (0.75, 0.5) gives (50, 0).
  Vec3 at{(step.HandPosPercent.x - 0.5f) * size.x, (step.HandPosPercent.y - 0.5f) * size.y, 0};
  imgPot->SetLocalPosition(at);
  imgHand->SetLocalPosition(at);
  // A stroke reaches 30% of the holder to each side of that point: at width 200 a left-to-right
  // hand runs from x - 60 to x + 60.
  const float w = 0.3f * size.x, h = 0.3f * size.y;
  Vec3 from, to;
  switch (static_cast<GuideType>(step.GuideTp)) {
    case GuideType::TopToBottom:
      from = {0, h, 0}, to = {0, -h, 0};
      break;
    case GuideType::BottomToTop:
      from = {0, -h, 0}, to = {0, h, 0};
      break;
    case GuideType::LeftToRight:
      from = {-w, 0, 0}, to = {w, 0, 0};
      break;
    case GuideType::RightToLeft:
      from = {w, 0, 0}, to = {-w, 0, 0};
      break;
    default:
      return;
  }
  imgHand->SetLocalPosition(at + from);
  handMove_ = DOLocalMove(imgHand, at + to, 1).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetTarget(this);
}

void GuideView::OnSetGuideStepCallback(const std::string& guidename, int step) {
  // Only the module on screen moves on: reports of other screens, of a closed guide, of
  // unknown, finished or out-of-order steps change nothing.
  if (GetStatu() != ViewStatu::开启 || !_data || guidename != _data->GuideName) return;
  auto module = Global::GuideList.find(guidename);
  if (module == Global::GuideList.end()) return;
  auto& steps = module->second;
  auto it = steps.find(step);
  if (it == steps.end() || it->second.IsGone) return;
  // A step waits for the one numbered just before it: with 1 gone and 2 open, a report of 3 is
  // ignored.
  if (auto prev = steps.find(step - 1); prev != steps.end() && !prev->second.IsGone) return;
  it->second.IsGone = true;
  // upper_bound steps over gaps in the numbering: with 1, 2 and 4, step 4 follows 2.
  auto next = steps.upper_bound(step);
  if (next != steps.end()) {
    _curID = next->first;
    StartStep();
    return;
  }
  if (guidename == kLastModule) Storage::SetIsGuideOver(true);
  // The callback is copied out and run after Close, so it finds the guide closed and may open
  // another one, which would replace _data.
  std::function<void()> finish = _data->FinishCallback;
  Close();
  if (finish) finish();
}

RR_REGISTER_COMPONENT(GuideView);

}  // namespace rr
