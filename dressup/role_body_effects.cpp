// The model's effects: the make-up tools, the shine of a newly worn item, the stars over a
// slot and the score trail flying from the model to its target.
#include "dressup/role_body.h"

#include <algorithm>

#include "data/wardrobe_tables.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "shell/bezier_tool.h"

namespace rr {
namespace {

// Averages corners 0 and 2, taken as diagonal opposites: (0, 0) and (100, 40) give (50, 20). Depth
// comes from the node's own position.
Vec3 RectCentre(Node* n) {
  Vec2 c[4];
  n->WorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, n->WorldPosition().z};
}

// Gives null both for an empty handle and for a node without a particle component, so callers need
// one test.
ParticleEffect* Effect(const Handle<Node>& h) { return h ? h->GetComponent<ParticleEffect>() : nullptr; }

Scheduler* Sched() { return Engine::Current() ? &Engine::Current()->GetScheduler() : nullptr; }

}  // namespace

// The shared parent is switched on before the slot is looked at, so a slot without a tool still
// leaves it active. A tool shown earlier is not hidden here; HideMakeUpEffect does that.
void RoleBody::ShowMakeUpEffect(GoodsType gty) {
  if (goMakeUpEffect) goMakeUpEffect->SetActive(true);
  Handle<Node> chosen;
  switch (gty) {
    case GoodsType::Blusher:
    case GoodsType::Eyeshadow:
      chosen = parShuaZi;
      break;
    case GoodsType::Eyeliner:
    case GoodsType::Eyebrow:
      chosen = parMeiBi;
      break;
    case GoodsType::Eyelash:
      chosen = parJieMao;
      break;
    case GoodsType::Lipstick:
      chosen = parKouHong;
      break;
    default:
      return;
  }
  if (!chosen) return;
  chosen->SetActive(true);
  if (ParticleEffect* fx = Effect(chosen)) {
    // Stopping and clearing first makes a repeated call restart the effect from nothing.
    fx->Stop();
    fx->Clear();
    fx->Play();
  }
}

// The callback keeps the material pointers, not the layers, so the keyword goes off on the same
// materials even if a layer has been given another one meanwhile.
void RoleBody::ShowShineEffect(GoodsType gty, int) {
  std::vector<MaterialPtr> lit;
  for (CustomImage& l : Layers(gty)) {
    Image* img = l.GetImage();
    if (!img || IsDefaultMaterial(img->material.get())) continue;
    img->material->EnableKeyword("SHINE_ON");
    lit.push_back(img->material);
  }
  if (Scheduler* s = Sched())
    s->Delay(
        GetID(), 1.0,
        [lit] {
          for (auto& m : lit) m->DisableKeyword("SHINE_ON");
        },
        true);
}

void RoleBody::HideAllPartShine() {
  for (auto& [slot, list] : layers_)
    for (CustomImage& l : list)
      if (Image* img = l.GetImage(); img && img->material) img->material->DisableKeyword("SHINE_ON");
}

// The item's EffIndex picks the layer the stars cover; with three layers, 0 to 2 are accepted.
// Items of other modes than DressUp get no stars.
void RoleBody::ShowRoleStarEffOnPart(GoodsType gtype) {
  const DressData* item = WornItem(gtype);
  if (!item || item->PrimpTy != PrimpType::DressUp) return;
  auto& layers = Layers(gtype);
  if (item->EffIndex < 0 || item->EffIndex >= int(layers.size())) return;
  ShowLightParticle(layers[item->EffIndex]);
}

void RoleBody::ShowLightParticle(CustomImage& img) {
  Node* layer = img.GetNode();
  Node* par = ParLight.Get();
  if (!layer || !par) return;
  if (ParticleEffect* stars = Effect(effStars_)) {
    // The stars spread over the layer's picture, a tenth of its height across.
    Vec2 size = layer->RectSize();
    // A 200 by 400 layer gives a spread of 100 and a size of 40; a 30 by 100 one would give 15 and
    // 10, so the floors of 20 and 16 apply.
    stars->spread = std::max(20.f, 0.5f * std::min(size.x, size.y));
    stars->sizeStart = std::max(16.f, 0.1f * size.y);
  }
  par->SetWorldPosition(RectCentre(layer));
  par->SetActive(true);
  if (ParticleEffect* fx = Effect(ParLight)) fx->Play();
  if (ParticleEffect* fx = Effect(effStars_)) fx->Play();
  // The callback holds the raw view pointer and uses it only while this handle to the light's node
  // still resolves.
  Handle<Node> h(par);
  if (Scheduler* s = Sched())
    s->Delay(
        GetID(), 1.0,
        [this, h] {
          if (h) HideLightParticle();
        },
        true);
}

void RoleBody::HideLightParticle() {
  // The comma keeps both calls under the one `if`.
  if (ParticleEffect* fx = Effect(effStars_)) fx->Stop(), fx->Clear();
  if (ParticleEffect* fx = Effect(ParLight)) fx->Stop(), fx->Clear();
  if (ParLight) ParLight->SetActive(false);
}

// Each tool is switched off along with the parent; one left active would reappear when
// ShowMakeUpEffect next enables the parent for a different tool.
void RoleBody::HideMakeUpEffect() {
  if (goMakeUpEffect) goMakeUpEffect->SetActive(false);
  for (Handle<Node>* h : {&parKouHong, &parMeiBi, &parShuaZi, &parJieMao}) {
    if (ParticleEffect* fx = Effect(*h)) fx->Stop(), fx->Clear();
    if (*h) (*h)->SetActive(false);
  }
}

// Uses the same EffIndex layer as the stars, but for items of any mode; a bare slot or an index
// out of range gives null.
Node* RoleBody::GetRolePart(GoodsType gtype) {
  const DressData* item = WornItem(gtype);
  if (!item) return nullptr;
  auto& layers = Layers(gtype);
  if (item->EffIndex < 0 || item->EffIndex >= int(layers.size())) return nullptr;
  return layers[item->EffIndex].GetNode();
}

// `cb` belongs to the landing: with no layer, no target or no pooled effect the method returns
// without calling it. The flight starts at layer 0, whatever the item's EffIndex.
void RoleBody::ShowRoleScoreEffOnPart(GoodsType gtype, Node* target, std::function<void()> cb) {
  auto& layers = Layers(gtype);
  if (layers.empty() || !layers[0].GetNode() || !target) return;
  Node* from = layers[0].GetNode();
  // Both control points are raised to 250 above the layer's anchored height, keeping their own x:
  // a layer at 100 puts them at 350.
  float y = from->AnchoredPosition().y + 250;
  for (Handle<Node>* c : {&m_ControlL, &m_ControlR})
    if (Node* n = c->Get()) n->SetAnchoredPosition({n->AnchoredPosition().x, y});
  Node* eff = scoreEffPool.Get();
  if (!eff) return;
  Handle<Node> tail(eff->FindChild("Eff_tail"));
  // The tail is stopped before the pooled effect jumps to its start, and the first callback given
  // to DoAnim plays it again.
  if (ParticleEffect* fx = Effect(tail)) fx->Stop();
  eff->SetWorldPosition(from->WorldPosition());
  Node* control = Random::Range(1, 10) > 5 ? m_ControlL.Get() : m_ControlR.Get();
  Handle<RoleBody> self(this);
  Handle<Node> effH(eff);
  // Without the chosen control node the start point doubles as the control point.
  BezierTool::DoAnim(
      eff, from, control ? control : from, target, 1.5f,
      [tail] {
        if (ParticleEffect* fx = Effect(tail)) fx->Play();
      },
      [self, effH, cb] {
        // The pool keeps returned effects beside the live ones: a landed one is hidden here.
        if (RoleBody* v = self.Get(); v && effH) v->scoreEffPool.Collect(effH.Get()), effH->SetActive(false);
        // Runs even when the view or the effect has gone by then.
        if (cb) cb();
      });
}

}  // namespace rr
