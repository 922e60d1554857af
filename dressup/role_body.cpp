#include "dressup/role_body.h"

#include <algorithm>
#include <functional>

#include "data/game_data_tool.h"
#include "data/wardrobe_tables.h"
#include "dressup/role_body_pictures.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/scheduler.h"
#include "shell/bezier_tool.h"

namespace rr {
namespace {

// The slots the model draws: every slot but the backdrop and the foreground.
bool ModelSlot(int slot) {
  return slot >= 1 && slot <= kGoodsTypeCount && slot != static_cast<int>(GoodsType::BackGround) &&
         slot != static_cast<int>(GoodsType::ForeGround);
}

// Material index of each colour-shift slot.
int MaterialIndex(GoodsType slot) {
  switch (slot) {
    case GoodsType::Dress:
      return 0;
    case GoodsType::Hair:
      return 1;
    case GoodsType::Pants:
      return 2;
    case GoodsType::Shoes:
      return 3;
    case GoodsType::Skirts:
      return 4;
    case GoodsType::Top:
      return 5;
    case GoodsType::Underwear:
      return 6;
    default:
      return -1;
  }
}

// "Top_1" -> (Top, 1); false for any other name.
bool ParseLayerName(const std::string& name, const std::string& prefix, GoodsType& slot, int& index) {
  if (name.rfind(prefix, 0) != 0) return false;
  size_t us = name.rfind('_');
  if (us == std::string::npos || us <= prefix.size() || us + 1 >= name.size()) return false;
  std::string slotName = name.substr(prefix.size(), us - prefix.size());
  for (int s = 1; s <= kGoodsTypeCount; ++s) {
    if (GoodsTypeName(static_cast<GoodsType>(s)) != slotName) continue;
    index = 0;
    for (size_t i = us + 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
      index = index * 10 + (name[i] - '0');
    }
    slot = static_cast<GoodsType>(s);
    return true;
  }
  return false;
}

void FindAll(Node* n, const std::function<void(Node*)>& fn) {
  fn(n);
  for (size_t i = 0; i < n->ChildCount(); ++i) FindAll(n->Child(i), fn);
}

Vec3 RectCentre(Node* n) {
  Vec2 c[4];
  n->WorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, n->WorldPosition().z};
}

ParticleEffect* Effect(const Handle<Node>& h) { return h ? h->GetComponent<ParticleEffect>() : nullptr; }

// An empty layer is switched off as well, so the renderer does not blend a blank picture over
// the whole layer every frame.
void SetPicture(Image* img, const std::string& sprite, const std::string& space) {
  if (!img) return;
  img->sprite = sprite;
  img->SetEnabled(sprite != space);
}

// Where the generator placed each trimmed piece inside its layer.
std::optional<Rect> PiecePlace(const std::string& picture) {
  Engine* engine = Engine::Current();
  if (!engine) return std::nullopt;
  JsonPtr places = engine->Get<Resources>().LoadJson("Prefabs/RoleBodyPlacement");
  if (!places) return std::nullopt;
  auto it = places->find(picture);
  if (it == places->end() || !it->is_array() || it->size() != 4) return std::nullopt;
  return Rect{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

Scheduler* Sched() { return Engine::Current() ? &Engine::Current()->GetScheduler() : nullptr; }

}  // namespace

RoleBody::RoleBody(const RoleBody& o) : ViewBase(o), SprSpace(o.SprSpace) {}

std::vector<CustomImage>& RoleBody::Layers(GoodsType slot) {
  EnsureBound();
  auto it = layers_.find(slot);
  return it == layers_.end() ? none_ : it->second;
}

std::vector<CustomImage>& RoleBody::MaskLayers(GoodsType slot) {
  EnsureBound();
  auto it = masks_.find(slot);
  return it == masks_.end() ? none_ : it->second;
}

void RoleBody::EnsureBound() {
  if (bound_ || !node()) return;
  bound_ = true;
  Node* root = node();
  std::map<GoodsType, std::map<int, Node*>> layerNodes, maskNodes;
  FindAll(root, [&](Node* n) {
    GoodsType slot;
    int index;
    const std::string& name = n->Name();
    if (ParseLayerName(name, "Mask", slot, index))
      maskNodes[slot][index] = n;
    else if (ParseLayerName(name, "", slot, index) && ModelSlot(static_cast<int>(slot)))
      layerNodes[slot][index] = n;
    else if (name == "ParLight")
      ParLight = n;
    else if (name == "Eff_stars")
      effStars_ = n;
    else if (name == "goMakeUpEffect")
      goMakeUpEffect = n;
    else if (name == "parKouHong")
      parKouHong = n;
    else if (name == "parMeiBi")
      parMeiBi = n;
    else if (name == "parShuaZi")
      parShuaZi = n;
    else if (name == "parJieMao")
      parJieMao = n;
    else if (name == "m_ControlL")
      m_ControlL = n;
    else if (name == "m_ControlR")
      m_ControlR = n;
    else if (name == "m_EndTarget")
      m_EndTarget = n;
    else if (name == "EffLight")
      EffLight = n;
    else if (name == "ScoreEff" && n->Parent()) {
      scoreEffPool.template_ = n;
      scoreEffPool.parent = n->Parent();
      scoreEffPool.inactive = n->Parent();
    }
  });
  // Every slot of the map gets its list, drawn or not, so a missing layer reads as "none".
  for (int s = 1; s <= kGoodsTypeCount; ++s)
    if (ModelSlot(s)) layers_[static_cast<GoodsType>(s)];
  for (auto& [slot, nodes] : layerNodes)
    for (auto& [i, n] : nodes) layers_[slot].emplace_back(n);
  for (auto& [slot, nodes] : maskNodes)
    for (auto& [i, n] : nodes) {
      masks_[slot].emplace_back(n);
      CustomImage& mask = masks_[slot].back();
      mask.GetImage()->material = nullptr;  // a mask shows its shape only
      SetMaskLayer(mask, false, "");        // and starts off, as the unused ones stay
    }
  // Private copies of the seven materials, so one model's colours never reach another's.
  if (Materials.size() < 7) Materials.resize(7);
  for (auto& m : Materials) m = m ? m->Copy() : MakeSpriteEffectsMaterial();
  for (auto& [slot, list] : layers_) {
    int mi = MaterialIndex(slot);
    if (mi < 0) continue;
    for (CustomImage& layer : list)
      if (Image* img = layer.GetImage()) img->material = Materials[mi];
  }
}

void RoleBody::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  EnsureBound();
  if (auto v = std::dynamic_pointer_cast<RoleBodyViewData>(data)) Data = v->roleBodyData;
}

void RoleBody::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  EnsureBound();
  if (auto v = std::dynamic_pointer_cast<RoleBodyViewData>(data)) Data = v->roleBodyData;
  if (!Data) {
    Log::Error("RoleBody: opened without an outfit");
    return;
  }
  HideLightParticle();
  HideMakeUpEffect();
  HideAllPartShine();
  Is_Show_MakeUp_Effect = false;
  ShowMode(Data->primpType);
  OnFreshDress();
  OnFreshLight();
  Is_Show_MakeUp_Effect = true;
}

void RoleBody::ShowMode(PrimpType ptype) {
  if (Data) Data->primpType = ptype;
  bool makeUp = ptype == PrimpType::MakeUp;
  auto& body = Layers(GoodsType::Body);
  for (size_t i = 2; i < body.size() && i < 4; ++i)
    if (Node* n = body[i].GetNode()) n->SetActive(makeUp);
  for (GoodsType slot : {GoodsType::Hair, GoodsType::Hat, GoodsType::Top, GoodsType::Underwear, GoodsType::Dress,
                         GoodsType::Necklace, GoodsType::Earrings})
    for (CustomImage& layer : Layers(slot))
      if (Node* n = layer.GetNode()) n->SetActive(!makeUp);
}

void RoleBody::SetDress(int id) {
  const DressData* item = GameDataTool::GetDressData(id);
  if (!item || item->GoodsTy == GoodsType::BackGround) return;
  OnSetDressOnPart(id);
}

void RoleBody::OnSetDressWithOutEffect(int id) {
  bool was = Is_Show_MakeUp_Effect;
  Is_Show_MakeUp_Effect = false;
  OnSetDressOnPart(id);
  Is_Show_MakeUp_Effect = was;
}

float RoleBody::AlphaFor(const DressData& item) {
  if (item.ListAlpha.empty()) return 1;
  int index = GameDataTool::GetIndexByID(Worn(GoodsType::Body));
  if (index < 0) return 1;
  return index < int(item.ListAlpha.size()) ? item.ListAlpha[index] : 1;
}

int RoleBody::Worn(GoodsType slot) { return Data ? Data->dicBodyID().Get(slot) : 0; }

const DressData* RoleBody::WornItem(GoodsType slot) {
  int id = Worn(slot);
  return id > 0 ? GameDataTool::GetDressData(id) : nullptr;
}

void RoleBody::OnSetDressOnPart(int id) {
  EnsureBound();
  const DressData* item = GameDataTool::GetDressData(id);
  if (!item || !Data) return;
  if (item->PrimpTy == PrimpType::MakeUp && Is_Show_MakeUp_Effect && !onlyShow_) ShowMakeUpEffect(item->GoodsTy);
  GoodsType slot = item->GoodsTy;
  Data->dicBodyID().Set(slot, id);
  auto& layers = Layers(slot);
  bool fits = layers.size() >= item->ContainPieceID.size();
  float alpha = AlphaFor(*item);
  struct Request {
    size_t layer;
    std::string picture;
  };
  std::vector<Request> requests;
  for (size_t i = 0; i < layers.size(); ++i) {
    Image* img = layers[i].GetImage();
    if (!img) continue;
    int pieceId = i < item->ContainPieceID.size() ? item->ContainPieceID[i] : 0;
    if (pieceId <= 0) {
      SetPicture(img, SprSpace, SprSpace);
    } else if (const PieceData* piece = GameDataTool::GetPieceData(pieceId); piece && fits) {
      requests.push_back({i, piece->ImgName});
    }
    img->color.a = alpha;
  }
  if (const TypeData* type = GameDataTool::GetTypeData(static_cast<int>(slot)))
    for (GoodsType other : type->ListExclusion) OnClearDressOnPart(other);

  auto left = std::make_shared<int>(int(requests.size()));
  pending_ += int(requests.size());
  Handle<RoleBody> self(this);
  std::vector<float> hue = item->ListHueVal;
  bool dressUp = item->PrimpTy == PrimpType::DressUp;
  for (const Request& r : requests) {
    Handle<Node> layerNode(layers[r.layer].GetNode());
    std::string picture = r.picture;
    RoleBodyPictureLoader()(
        layers[r.layer].GetImage(), r.picture, item->IsLocalRes,
        [self, layerNode, left, hue, dressUp, slot, id, picture](std::optional<std::string> sprite) {
          RoleBody* view = self.Get();
          if (!view) return;
          --view->pending_;
          --*left;
          CustomImage* layer = nullptr;
          for (CustomImage& l : view->Layers(slot))
            if (l.GetNode() == layerNode.Get() && layerNode) layer = &l;
          // A picture of an item taken off before it arrived stays off the model: the model
          // always shows what its outfit record says.
          bool stillWorn = view->Data && view->Data->dicBodyID().Get(slot) == id;
          if (layer && sprite && stillWorn) {
            SetPicture(layer->GetImage(), *sprite, view->SprSpace);
            layer->Place(PiecePlace(picture));
            view->OnFreshShaderProperty(slot, *layer, hue);
          }
          if (*left == 0 && dressUp && stillWorn) {
            view->OnAdaptPart(slot, id, false);
            view->ShowShineEffect(slot, 0);
          }
        });
  }
}

void RoleBody::OnClearDressOnPart(GoodsType gty) {
  if (gty == GoodsType::BackGround || !Data) return;
  const TypeData* type = GameDataTool::GetTypeData(static_cast<int>(gty));
  if (!type) return;
  Data->dicBodyID().Set(gty, type->DefID);
  OnAdaptPart(gty, type->DefID, true);
  if (type->DefID <= 0) {
    for (CustomImage& layer : Layers(gty)) SetPicture(layer.GetImage(), SprSpace, SprSpace);
    Data->dicBodyID().Set(gty, 0);
  } else {
    bool was = Is_Show_MakeUp_Effect;
    Is_Show_MakeUp_Effect = false;
    OnSetDressOnPart(type->DefID);
    Is_Show_MakeUp_Effect = was;
  }
}

void RoleBody::OnResetDress() {
  float scale = Data ? Data->scale : 1;
  RoleBodyDataPtr fresh = GameDataTool::GetDefaultRoleBodyData(scale);
  if (!fresh) {
    Log::Error("RoleBody: no default outfit to reset to");
    return;
  }
  Data = fresh;
  bool was = Is_Show_MakeUp_Effect;
  Is_Show_MakeUp_Effect = false;
  std::vector<std::pair<GoodsType, int>> pairs(Data->dicBodyID().begin(), Data->dicBodyID().end());
  for (auto [slot, id] : pairs) {
    if (id <= 0)
      OnClearDressOnPart(slot);
    else
      SetDress(id);
  }
  Is_Show_MakeUp_Effect = was;
}

void RoleBody::OnFreshDress() {
  if (!Data) return;
  std::vector<std::pair<GoodsType, int>> pairs(Data->dicBodyID().begin(), Data->dicBodyID().end());
  for (auto [slot, id] : pairs) {
    if (slot == GoodsType::BackGround) continue;
    if (id <= 0)
      OnClearDressOnPart(slot);
    else
      SetDress(id);
  }
}

void RoleBody::OnFreshLight() {
  auto& layers = Layers(GoodsType::Light);
  const DressData* light = WornItem(GoodsType::Light);
  if (!light) {
    for (CustomImage& l : layers) SetPicture(l.GetImage(), SprSpace, SprSpace);
    return;
  }
  for (size_t i = 0; i < light->ContainPieceID.size() && i < layers.size(); ++i) {
    const PieceData* piece = GameDataTool::GetPieceData(light->ContainPieceID[i]);
    if (!piece) continue;
    Handle<Node> layerNode(layers[i].GetNode());
    std::string space = SprSpace;
    RoleBodyPictureLoader()(layers[i].GetImage(), piece->ImgName, light->IsLocalRes,
                            [layerNode, space](std::optional<std::string> sprite) {
                              if (Node* n = layerNode.Get(); n && sprite)
                                SetPicture(n->GetComponent<Image>(), *sprite, space);
                            });
  }
}

void RoleBody::SetMaskSwitch(GoodsType gty, bool ison) {
  if (gty != GoodsType::Top || !Data || Worn(GoodsType::Top) <= 0) return;
  Data->dicMaskSwitch().Set(GoodsType::Top, ison);
  OnAdaptPart(gty, Worn(GoodsType::Top), false);
}

void RoleBody::OnAdaptPart(GoodsType, int id, bool onlypart) {
  if (id <= 0 && !onlypart) return;
  TopMask();
  PantMask();
  HairMask();
  BodyMask();
  UnderwearMask();
}

void RoleBody::SetMaskLayer(CustomImage& mask, bool enabled, const std::string& sprite) {
  Node* n = mask.GetNode();
  if (!n) return;
  bool on = enabled && !sprite.empty();
  if (Image* img = mask.GetImage()) SetPicture(img, on ? sprite : SprSpace, SprSpace);
  if (Mask* m = n->GetComponent<Mask>()) m->SetEnabled(on);
}

void RoleBody::TopMask() {
  auto& masks = MaskLayers(GoodsType::Top);
  if (masks.size() < 3 || !Data) return;
  CustomImage& tuck = masks[2];
  const DressData* top = WornItem(GoodsType::Top);
  if (!top || !top->IsTrck) {
    SetMaskLayer(tuck, false, "");
    Data->dicMaskSwitch().Set(GoodsType::Top, false);
    return;
  }
  if (!Data->dicMaskSwitch().Get(GoodsType::Top)) {
    SetMaskLayer(tuck, false, "");
    return;
  }
  const DressData* bottom = WornItem(GoodsType::Skirts);
  if (!bottom) bottom = WornItem(GoodsType::Pants);
  if (bottom)
    SetMaskLayer(tuck, true, bottom->ImgMask);
  else
    SetMaskLayer(tuck, false, "");
}

void RoleBody::PantMask() {
  auto& masks = MaskLayers(GoodsType::Pants);
  if (masks.size() < 2) return;
  const DressData* pants = WornItem(GoodsType::Pants);
  const DressData* shoes = WornItem(GoodsType::Shoes);
  auto second = [](const DressData* d) { return d && d->ContainPieceID.size() > 1 && d->ContainPieceID[1] > 0; };
  if (second(pants) && second(shoes))
    SetMaskLayer(masks[1], !shoes->ImgMask.empty(), shoes->ImgMask);
  else
    SetMaskLayer(masks[1], false, "");
}

void RoleBody::HairMask() {
  const DressData* hat = WornItem(GoodsType::Hat);
  bool on = hat && !hat->ImgMask.empty();
  for (CustomImage& m : MaskLayers(GoodsType::Hair)) SetMaskLayer(m, on, on ? hat->ImgMask : "");
}

void RoleBody::BodyMask() {
  const DressData* body = WornItem(GoodsType::Body);
  const DressData* blusher = WornItem(GoodsType::Blusher);
  if (!body || !blusher) return;
  float alpha = AlphaFor(*blusher);
  for (CustomImage& l : Layers(GoodsType::Blusher))
    if (Image* img = l.GetImage()) img->color.a = alpha;
}

void RoleBody::UnderwearMask() {
  auto& masks = MaskLayers(GoodsType::Underwear);
  if (!WornItem(GoodsType::Underwear)) {
    for (CustomImage& m : masks) SetMaskLayer(m, false, "");
    return;
  }
  const DressData* source = WornItem(GoodsType::Dress);
  if (!source || source->ImgMask.empty()) source = WornItem(GoodsType::Top);
  if (source && source->ImgMask.empty()) source = nullptr;
  for (CustomImage& m : masks) SetMaskLayer(m, source != nullptr, source ? source->ImgMask : "");
}

int RoleBody::GetPantsOrSkirtID() {
  if (Worn(GoodsType::Pants) > 0) return Worn(GoodsType::Pants);
  if (Worn(GoodsType::Skirts) > 0) return Worn(GoodsType::Skirts);
  return 0;
}

void RoleBody::OnFreshShaderProperty(GoodsType gty, CustomImage& img, const std::vector<float>& val) {
  if (MaterialIndex(gty) < 0) return;
  Image* image = img.GetImage();
  if (!image || IsDefaultMaterial(image->material.get())) return;
  // The slot's material is shared by its items: an item without its own shift (fewer than
  // three values) is drawn unshifted, not in the colours of the item worn before it.
  static const std::vector<float> kNeutral{0, 1, 1};
  const std::vector<float>& hsv = val.size() < 3 ? kNeutral : val;
  Material& m = *image->material;
  m.EnableKeyword("HSV_ON");
  if (m.properties.size() > kHueProperty) m.SetFloat(kHueProperty, hsv[0]);
  if (m.properties.size() > kSatProperty) m.SetFloat(kSatProperty, hsv[1]);
  if (m.properties.size() > kValProperty) m.SetFloat(kValProperty, hsv[2]);
}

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
    fx->Stop();
    fx->Clear();
    fx->Play();
  }
}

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
    stars->spread = std::max(20.f, 0.5f * std::min(size.x, size.y));
    stars->sizeStart = std::max(16.f, 0.1f * size.y);
  }
  par->SetWorldPosition(RectCentre(layer));
  par->SetActive(true);
  if (ParticleEffect* fx = Effect(ParLight)) fx->Play();
  if (ParticleEffect* fx = Effect(effStars_)) fx->Play();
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
  if (ParticleEffect* fx = Effect(effStars_)) fx->Stop(), fx->Clear();
  if (ParticleEffect* fx = Effect(ParLight)) fx->Stop(), fx->Clear();
  if (ParLight) ParLight->SetActive(false);
}

void RoleBody::HideMakeUpEffect() {
  if (goMakeUpEffect) goMakeUpEffect->SetActive(false);
  for (Handle<Node>* h : {&parKouHong, &parMeiBi, &parShuaZi, &parJieMao}) {
    if (ParticleEffect* fx = Effect(*h)) fx->Stop(), fx->Clear();
    if (*h) (*h)->SetActive(false);
  }
}

Node* RoleBody::GetRolePart(GoodsType gtype) {
  const DressData* item = WornItem(gtype);
  if (!item) return nullptr;
  auto& layers = Layers(gtype);
  if (item->EffIndex < 0 || item->EffIndex >= int(layers.size())) return nullptr;
  return layers[item->EffIndex].GetNode();
}

void RoleBody::ShowRoleScoreEffOnPart(GoodsType gtype, Node* target, std::function<void()> cb) {
  auto& layers = Layers(gtype);
  if (layers.empty() || !layers[0].GetNode() || !target) return;
  Node* from = layers[0].GetNode();
  float y = from->AnchoredPosition().y + 250;
  for (Handle<Node>* c : {&m_ControlL, &m_ControlR})
    if (Node* n = c->Get()) n->SetAnchoredPosition({n->AnchoredPosition().x, y});
  Node* eff = scoreEffPool.Get();
  if (!eff) return;
  Handle<Node> tail(eff->FindChild("Eff_tail"));
  if (ParticleEffect* fx = Effect(tail)) fx->Stop();
  eff->SetWorldPosition(from->WorldPosition());
  Node* control = Random::Range(1, 10) > 5 ? m_ControlL.Get() : m_ControlR.Get();
  Handle<RoleBody> self(this);
  Handle<Node> effH(eff);
  BezierTool::DoAnim(
      eff, from, control ? control : from, target, 1.5f,
      [tail] {
        if (ParticleEffect* fx = Effect(tail)) fx->Play();
      },
      [self, effH, cb] {
        // The pool keeps returned effects beside the live ones: a landed one is hidden here.
        if (RoleBody* v = self.Get(); v && effH) v->scoreEffPool.Collect(effH.Get()), effH->SetActive(false);
        if (cb) cb();
      });
}

RandomDressTarget RoleBody::RandomTarget() {
  RandomDressTarget t;
  t.data = Data.get();
  t.isShowMakeUpEffect = &Is_Show_MakeUp_Effect;
  t.onlyShow = &onlyShow_;
  t.freshDress = [this] { OnFreshDress(); };
  return t;
}

void RoleBody::OnRandomDressUp(bool isany) {
  if (Data) RandomDressUp::OnRandomDressUp(RandomTarget(), isany);
}

void RoleBody::OnRandom2DressUp(bool isany) {
  if (Data) RandomDressUp::OnRandom2DressUp(RandomTarget(), isany);
}

void RoleBody::ByIsWinRandomCompetitorDressUp(bool PlayerIsWin, RoleBodyData& playerRoleBodyData) {
  if (Data) RandomDressUp::ByIsWinRandomCompetitorDressUp(RandomTarget(), PlayerIsWin, playerRoleBodyData);
}

void RoleBody::HidePart(GoodsType gty) {
  for (CustomImage& l : Layers(gty))
    if (Node* n = l.GetNode()) n->SetActive(false);
}

RR_REGISTER_COMPONENT(RoleBody);

}  // namespace rr
