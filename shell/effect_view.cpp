/*
 * Plays reward bursts: pooled icons scatter from one node, fly to another and end in a particle
 * effect. FlyAnim builds one tween sequence per burst, its completion calls Land, and Land
 * schedules EndBurst, which reports to the caller. What a burst needs between these steps sits in
 * a slot of bursts_, and the slot is free for reuse once EndBurst has run. Several bursts can
 * therefore be in the air together.
 */
#include "shell/effect_view.h"

#include "data/item_id.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "shell/audio_view.h"
#include "shell/global.h"

namespace rr {

void EffectFlyItem::Bind(Binder& b) {
  goCash = b.Node("goCash");
  goDiamond = b.Node("goDiamond");
}

void EffectFlyItem::Init(ViewDataPtr data) {
  // An item that has not been bound yet binds itself from its own node before the base Init.
  if (!goCash || !goDiamond) {
    Binder b(*this);
    Bind(b);
  }
  ViewBase::Init(data);
}

void EffectFlyItem::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  auto d = std::dynamic_pointer_cast<EffectFlyItemData>(data);
  // Data of another type, or none, counts as id 0. The picture whose id does not match is switched
  // off, which also clears what a reused icon showed before.
  int id = d ? d->flyItemId : 0;
  if (goCash) goCash->SetActive(id == int(ItemID::Cash));
  if (goDiamond) goDiamond->SetActive(id == int(ItemID::Diamond));
}

void EffectView::Bind(Binder& b) {
  mask = b.Node("mask");
  parEndCash = b.Get<ParticleEffect>("parEndCash");
  parEndDiamond = b.Get<ParticleEffect>("parEndDiamond");
  Node* item = b.Node("templates/EffectFlyItem");
  if (item && !item->GetComponent<EffectFlyItem>()) b.Get<EffectFlyItem>("templates/EffectFlyItem");
  Item_pool = PoolManager(item, b.Node("root"));
}

void EffectView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (mask) mask->SetActive(false);
}

void EffectView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  for (ParticleEffect* p : {parEndCash, parEndDiamond})
    if (p) p->node()->SetActive(false);
}

// Screen y runs down from the top, layer y runs up from the centre: on a 1080 x 1920 layer the
// screen point (270, 480) becomes (-270, 480). A node without a screen position gives the layer's
// centre.
Vec2 EffectView::LayerPosition(Node* n) const {
  std::optional<Vec2> s = ScreenCentreOf(n);
  if (!s) return {};
  Vec2 size = node()->RectSize();
  return {s->x / Global::ScreenSize.x * size.x - size.x / 2, size.y / 2 - s->y / Global::ScreenSize.y * size.y};
}

void EffectView::FlyAnim(int id, Node* start, Node* target, int count, std::function<void()> callback) {
  // Every id other than Diamond lands with the cash effect.
  ParticleEffect* landing = id == int(ItemID::Diamond) ? parEndDiamond : parEndCash;
  Vec2 from = LayerPosition(start), to = LayerPosition(target);
  if (landing) landing->node()->SetAnchoredPosition(to);

  // Takes the first idle slot and adds one only when all are busy. The later steps carry the
  // index, not a reference, because adding a slot may move the others.
  size_t slot = 0;
  while (slot < bursts_.size() && bursts_[slot].busy) ++slot;
  if (slot == bursts_.size()) bursts_.emplace_back();
  bursts_[slot].busy = true;
  bursts_[slot].landing = Handle<ParticleEffect>(landing);
  bursts_[slot].callback = std::move(callback);
  if (!flyData_) flyData_ = std::make_shared<EffectFlyItemData>();

  TweenRef seq = NewSequence().SetUpdate(true).SetEase(Ease::OutSine).SetTarget(this);
  int added = 0;
  // A fresh bound before every icon: the burst stops at the first bound it has reached.
  while (added < Random::Range(10, 20)) {
    flyData_->flyItemId = id;
    EffectFlyItem* item = Item_pool.Get<EffectFlyItem>(flyData_);
    if (!item) break;
    Node* icon = item->node();
    icon->SetAnchoredPosition(from);
    icon->SetLocalScale(Vec3::One());
    float spread = Random::Range(0.4f, 0.6f);
    Vec3 scatter;
    // Redraws until the point lies inside the unit sphere, so directions are not biased towards
    // the corners of the cube. Only x and y are used, which keeps the scatter within
    // kScatterRadius.
    do {
      scatter = {Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    } while (scatter.x * scatter.x + scatter.y * scatter.y + scatter.z * scatter.z > 1);
    Vec2 out{from.x + scatter.x * kScatterRadius, from.y + scatter.y * kScatterRadius};
    float flight = Random::Range(0.8f, 1.2f);
    Handle<EffectFlyItem> itemH(item);
    // Both moves are inserted at absolute times: scattering starts at 0, and the flight starts
    // just when this icon's own spread ends.
    seq.Insert(0, DOAnchorPos(icon, out, spread));
    seq.Insert(spread, DOAnchorPos(icon, to, flight).SetEase(Ease::InOutSine).OnComplete([this, itemH] {
      if (EffectFlyItem* it = itemH.Get()) Item_pool.Collect(it);
    }));
    ++added;
  }
  // The sequence lasts as long as its slowest icon, between 1.2 and 1.8 s (spread plus flight).
  seq.OnComplete([this, slot] { Land(slot); });
}

void EffectView::Land(size_t slot) {
  if (ParticleEffect* p = bursts_[slot].landing.Get()) {
    p->node()->SetActive(true);
    p->Play();
  }
  if (Global::A) Global::A->PlaySound(Audio::GoldDiamond);
  Engine::Current()->GetScheduler().Delay(
      GetID(), 0.2, [this, slot] { EndBurst(slot); }, true);
}

void EffectView::EndBurst(size_t slot) {
  Burst& b = bursts_[slot];
  if (ParticleEffect* p = b.landing.Get()) p->node()->SetActive(false);
  // The callback is moved out and the slot freed before the call, because the callback may start a
  // new burst that reuses this slot or makes the list grow; b must not be touched after it.
  std::function<void()> callback = std::move(b.callback);
  b.callback = nullptr;
  b.busy = false;
  if (callback) callback();
}

RR_REGISTER_COMPONENT(EffectFlyItem);
RR_REGISTER_COMPONENT(EffectView);

}  // namespace rr
