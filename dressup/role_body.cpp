/*
 * Draws a dressed character model from layered images and keeps it in step with an outfit record,
 * Data. EnsureBound collects the picture layers, masks and materials on first use. After that,
 * dressing passes through OnSetDressOnPart, which writes the record, clears excluded slots and
 * requests pictures that may arrive later, each checked against the record before it is drawn.
 * Taking an item off puts the slot's default item back or blanks the slot. Methods that replay an
 * outfit walk a copied list, since dressing rewrites the record.
 */
#include "dressup/role_body.h"

#include <string_view>

#include "data/game_data_tool.h"
#include "data/wardrobe_tables.h"
#include "dressup/role_body_pictures.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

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
      // A negative index means the slot has no colour shift: its layers keep their own material
      // and OnFreshShaderProperty skips it.
      return -1;
  }
}

// A slot's layers below the model's root, in piece order: layer i shows the item's i-th piece.
// The girl generator writes the prefab (a mask layer holds the layers it clips); the character
// tests check this table against it both ways.
struct SlotPaths {
  GoodsType slot;
  std::vector<std::string_view> paths;
};

const std::vector<SlotPaths>& PicturePaths() {
  static const std::vector<SlotPaths> kPaths = {
      {GoodsType::Light, {"Layers/Light_0"}},
      {GoodsType::Body,
       {"Layers/Body_0", "Layers/Body_1", "Layers/Body_2", "Layers/Body_3", "Layers/Body_4", "Layers/Body_5"}},
      {GoodsType::Top, {"Layers/MaskTop_0/MaskTop_1/MaskTop_2/Top_0", "Layers/Top_1"}},
      {GoodsType::Pants, {"Layers/MaskPants_0/Pants_0", "Layers/MaskPants_1/Pants_1"}},
      {GoodsType::Skirts, {"Layers/Skirts_0"}},
      {GoodsType::Dress, {"Layers/Dress_0"}},
      {GoodsType::Socks, {"Layers/Socks_0"}},
      {GoodsType::Gloves, {"Layers/Gloves_0"}},
      {GoodsType::Shoes, {"Layers/Shoes_0", "Layers/Shoes_1"}},
      {GoodsType::Hair, {"Layers/MaskHair_0/Hair_0", "Layers/MaskHair_1/Hair_1"}},
      {GoodsType::Glasses, {"Layers/Glasses_0"}},
      {GoodsType::Necklace, {"Layers/Necklace_0"}},
      {GoodsType::Earrings, {"Layers/Earrings_0"}},
      {GoodsType::Bracelet, {"Layers/Bracelet_0"}},
      {GoodsType::Bag, {"Layers/Bag_0"}},
      {GoodsType::Prop, {"Layers/Prop_0"}},
      {GoodsType::Hat, {"Layers/Hat_0"}},
      {GoodsType::Belt, {"Layers/Belt_0"}},
      {GoodsType::Wing, {"Layers/Wing_0"}},
      {GoodsType::Underwear, {"Layers/MaskUnderwear_0/Underwear_0", "Layers/MaskUnderwear_1/Underwear_1"}},
      {GoodsType::Oversleeve, {"Layers/Oversleeve_0"}},
      {GoodsType::Blusher, {"Layers/Blusher_0"}},
      {GoodsType::Eyes, {"Layers/Eyes_0"}},
      {GoodsType::Eyeshadow, {"Layers/Eyeshadow_0"}},
      {GoodsType::Eyeliner, {"Layers/Eyeliner_0"}},
      {GoodsType::Eyebrow, {"Layers/Eyebrow_0"}},
      {GoodsType::Eyelash, {"Layers/Eyelash_0"}},
      {GoodsType::Lipstick, {"Layers/Lipstick_0"}},
      {GoodsType::Sticker, {"Layers/Sticker_0"}},
  };
  return kPaths;
}

// The mask layers, in mask order: the top's third mask is the tuck, the trousers' second the boots.
const std::vector<SlotPaths>& MaskPaths() {
  static const std::vector<SlotPaths> kPaths = {
      {GoodsType::Top, {"Layers/MaskTop_0", "Layers/MaskTop_0/MaskTop_1", "Layers/MaskTop_0/MaskTop_1/MaskTop_2"}},
      {GoodsType::Pants, {"Layers/MaskPants_0", "Layers/MaskPants_1"}},
      {GoodsType::Hair, {"Layers/MaskHair_0", "Layers/MaskHair_1"}},
      {GoodsType::Underwear, {"Layers/MaskUnderwear_0", "Layers/MaskUnderwear_1"}},
  };
  return kPaths;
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

}  // namespace

// Only the base and SprSpace are copied. Layer lists, materials and outfit are left out, so a copy
// binds its own nodes instead of drawing on the source's.
RoleBody::RoleBody(const RoleBody& o) : ViewBase(o), SprSpace(o.SprSpace) {}

// Binds on demand, so it can be called before Open. A slot without layers yields the shared empty
// list none_, which callers loop over without a check and must not add to.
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

void RoleBody::Bind(Binder& b) {
  static const std::pair<Handle<Node> RoleBody::*, std::string_view> kParts[] = {
      {&RoleBody::ParLight, "ParLight"},
      {&RoleBody::effStars_, "ParLight/Eff_stars"},
      {&RoleBody::goMakeUpEffect, "goMakeUpEffect"},
      {&RoleBody::parKouHong, "goMakeUpEffect/parKouHong"},
      {&RoleBody::parMeiBi, "goMakeUpEffect/parMeiBi"},
      {&RoleBody::parShuaZi, "goMakeUpEffect/parShuaZi"},
      {&RoleBody::parJieMao, "goMakeUpEffect/parJieMao"},
      {&RoleBody::m_ControlL, "m_ControlL"},
      {&RoleBody::m_ControlR, "m_ControlR"},
      {&RoleBody::m_EndTarget, "m_EndTarget"},
  };
  for (const auto& [part, path] : kParts) this->*part = b.Node(path);
  EffLight = b.TryNode("EffLight");  // the drawn girl has none; a model prefab may add one
  if (Node* eff = b.Node("ScoreEffs/ScoreEff")) {
    scoreEffPool.template_ = eff;
    scoreEffPool.parent = eff->Parent();
    scoreEffPool.inactive = eff->Parent();
  }
  // Every slot the model draws gets its list, so a slot without layers reads as "none".
  layers_.clear();
  masks_.clear();
  for (int s = 1; s <= kGoodsTypeCount; ++s)
    if (ModelSlot(s)) layers_[static_cast<GoodsType>(s)];
  for (const auto& [slot, paths] : PicturePaths())
    for (std::string_view path : paths) {
      Image* img = b.Get<Image>(path);
      // A missing image still adds an entry, with a null node, so that layer i keeps matching
      // piece i of an item.
      layers_[slot].emplace_back(img ? img->node() : nullptr);
    }
  for (const auto& [slot, paths] : MaskPaths())
    for (std::string_view path : paths) {
      Image* img = b.Get<Image>(path);
      masks_[slot].emplace_back(img ? img->node() : nullptr);
    }
}

void RoleBody::EnsureBound() {
  if (bound_ || !node()) return;
  // Set before Bind runs, so that a call from there back into EnsureBound, through Layers for
  // instance, returns at once. A model without a node is not marked and tries again on the next
  // call.
  bound_ = true;
  Binder b(*this);
  Bind(b);
  for (auto& [slot, list] : masks_)
    for (CustomImage& mask : list) {
      if (Image* img = mask.GetImage()) img->material = nullptr;  // a mask shows its shape only
      SetMaskLayer(mask, false, "");                              // and starts off, as the unused ones stay
    }
  // Private copies of the seven materials, so one model's colours never reach another's.
  if (Materials.size() < 7) Materials.resize(7);
  for (auto& m : Materials) m = m ? m->Copy() : MakeSpriteEffectsMaterial();
  for (auto& [slot, list] : layers_) {
    int mi = MaterialIndex(slot);
    if (mi < 0) continue;
    // All layers of a slot share one material, so a shift set through one of them colours the
    // whole slot.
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
  // Keeps the redraw below from playing a make-up effect for items the outfit already holds.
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
  // Body layers 2 and 3 show only in the make-up close-up, while the slots below are hidden there.
  // Only node activity changes, so switching modes loads no pictures and leaves the worn items
  // alone.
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
  auto quiet = QuietMakeUp();
  OnSetDressOnPart(id);
}

float RoleBody::AlphaFor(const DressData& item) {
  if (item.ListAlpha.empty()) return 1;
  // ListAlpha is read by the index of the body worn: with {1, 0.8}, body index 1 gives 0.8, while
  // index 2 is past the end and gives 1.
  int index = GameDataTool::GetIndexByID(Worn(GoodsType::Body));
  if (index < 0) return 1;
  return index < int(item.ListAlpha.size()) ? item.ListAlpha[index] : 1;
}

int RoleBody::Worn(GoodsType slot) { return Data ? Data->dicBodyID().Get(slot) : 0; }

const DressData* RoleBody::WornItem(GoodsType slot) {
  int id = Worn(slot);
  return id > 0 ? GameDataTool::GetDressData(id) : nullptr;
}

// Wears item `id` in the slot its row names. The record and the layers are updated at once, then
// excluded slots are cleared, and only then are pictures requested; the loader's callback finishes
// each layer. An unknown id or a missing outfit changes nothing.
void RoleBody::OnSetDressOnPart(int id) {
  EnsureBound();
  const DressData* item = GameDataTool::GetDressData(id);
  if (!item || !Data) return;
  if (item->PrimpTy == PrimpType::MakeUp && Is_Show_MakeUp_Effect && !onlyShow_) ShowMakeUpEffect(item->GoodsTy);
  GoodsType slot = item->GoodsTy;
  // Written before any request, because the callback compares the slot with `id` and would
  // otherwise throw its picture away.
  Data->dicBodyID().Set(slot, id);
  auto& layers = Layers(slot);
  bool fits = layers.size() >= item->ContainPieceID.size();
  float alpha = AlphaFor(*item);
  struct Request {
    size_t layer;
    std::string picture;
  };
  // Requests are gathered first so that `left` holds the full number before the loader runs. If it
  // were counted up inside the loading loop, a loader that answers at once would bring it to zero
  // after the first picture.
  std::vector<Request> requests;
  for (size_t i = 0; i < layers.size(); ++i) {
    Image* img = layers[i].GetImage();
    if (!img) continue;
    // Layers beyond the item's pieces count as piece 0 and are blanked: a one-piece pair of shoes
    // clears Shoes_1, so nothing of the former item remains there.
    int pieceId = i < item->ContainPieceID.size() ? item->ContainPieceID[i] : 0;
    if (pieceId <= 0) {
      SetLayerPicture(img, SprSpace, SprSpace);
    } else if (const PieceData* piece = GameDataTool::GetPieceData(pieceId); piece && fits) {
      requests.push_back({i, piece->ImgName});
    }
    img->color.a = alpha;
  }
  // Clearing a slot may put on its default item, which enters this method again for that slot and
  // applies its own exclusions.
  if (const TypeData* type = GameDataTool::GetTypeData(static_cast<int>(slot)))
    for (GoodsType other : type->ListExclusion) OnClearDressOnPart(other);

  auto left = std::make_shared<int>(int(requests.size()));
  pending_ += int(requests.size());
  // The callback may run after the model or the layer is gone, so it holds handles and copies of
  // the item's values instead of pointers.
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
          // Both counters drop even when the picture failed or is no longer wanted; otherwise
          // `left` would never reach zero and the last step below would not run.
          --view->pending_;
          --*left;
          CustomImage* layer = nullptr;
          // The layer is found again by its node rather than through a kept pointer. Testing
          // layerNode stops a dead handle from matching an entry whose node is null.
          for (CustomImage& l : view->Layers(slot))
            if (l.GetNode() == layerNode.Get() && layerNode) layer = &l;
          // A picture of an item taken off before it arrived stays off the model: the model
          // always shows what its outfit record says.
          bool stillWorn = view->Data && view->Data->dicBodyID().Get(slot) == id;
          if (layer && sprite && stillWorn) {
            SetLayerPicture(layer->GetImage(), *sprite, view->SprSpace);
            layer->Place(PiecePlace(picture));
            view->OnFreshShaderProperty(slot, *layer, hue);
          }
          // With two pieces `left` goes 2, 1, 0, so adapting and the shine happen once, after the
          // last picture, and not for each layer. Make-up items skip both.
          if (*left == 0 && dressUp && stillWorn) {
            view->OnAdaptPart(slot, id, false);
            view->ShowShineEffect(slot, 0);
          }
        });
  }
}

// Taking off means going back to the type's DefID. The slot is adapted while the record holds that
// value, and is then either blanked or dressed in the default item. An unknown type changes
// nothing.
void RoleBody::OnClearDressOnPart(GoodsType gty) {
  if (gty == GoodsType::BackGround || !Data) return;
  const TypeData* type = GameDataTool::GetTypeData(static_cast<int>(gty));
  if (!type) return;
  Data->dicBodyID().Set(gty, type->DefID);
  OnAdaptPart(gty, type->DefID, true);
  if (type->DefID <= 0) {
    for (CustomImage& layer : Layers(gty)) SetLayerPicture(layer.GetImage(), SprSpace, SprSpace);
    Data->dicBodyID().Set(gty, 0);
  } else {
    auto quiet = QuietMakeUp();
    OnSetDressOnPart(type->DefID);
  }
}

void RoleBody::OnResetDress() {
  float scale = Data ? Data->scale : 1;
  RoleBodyDataPtr fresh = GameDataTool::GetDefaultRoleBodyData(scale);
  if (!fresh) {
    Log::Error("RoleBody: no default outfit to reset to");
    return;
  }
  // The outfit object is replaced, not edited, with only the scale handed on: a pointer to the
  // former one kept elsewhere no longer follows this model.
  Data = fresh;
  auto quiet = QuietMakeUp();
  std::vector<std::pair<GoodsType, int>> pairs(Data->dicBodyID().begin(), Data->dicBodyID().end());
  for (auto [slot, id] : pairs) {
    if (id <= 0)
      OnClearDressOnPart(slot);
    else
      SetDress(id);
  }
}

void RoleBody::OnFreshDress() {
  if (!Data) return;
  // The copy also settles conflicts. Say Top and Dress are both set, exclude each other and have
  // no default item: if Top comes first, wearing it clears Dress, then Dress is put on from the
  // copied id and clears Top, so the later slot wins.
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
    for (CustomImage& l : layers) SetLayerPicture(l.GetImage(), SprSpace, SprSpace);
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
                                SetLayerPicture(n->GetComponent<Image>(), *sprite, space);
                            });
  }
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

// The target points into this model's own members, so it must not outlive the call it is built
// for. Callers test Data first, because Apply has nothing to dress without it.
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

// onlyShow_ stays set after this call, so dressing the model later plays no make-up effect.
void RoleBody::ByIsWinRandomCompetitorDressUp(bool PlayerIsWin, RoleBodyData& playerRoleBodyData) {
  if (Data) RandomDressUp::ByIsWinRandomCompetitorDressUp(RandomTarget(), PlayerIsWin, playerRoleBodyData);
}

// Only switches the layer nodes off; the outfit keeps the item. For the slots ShowMode hides in
// the close-up, a later ShowMode outside make-up turns them on again.
void RoleBody::HidePart(GoodsType gty) {
  for (CustomImage& l : Layers(gty))
    if (Node* n = l.GetNode()) n->SetActive(false);
}

RR_REGISTER_COMPONENT(RoleBody);

}  // namespace rr
