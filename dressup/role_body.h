#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/data_enums.h"
#include "dressup/role_body_data.h"
#include "dressup/random_dress_up.h"
#include "dressup/role_body_layers.h"
#include "platform/core/scoped_value.h"
#include "platform/core/world.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

struct DressData;

// Draws one outfit on the layered model girl and keeps it in step as items go on and off:
// exclusions and defaults, the tuck, boot, hat and garment masks, per-body opacity, colour
// shifts, the make-up close-up and the put-on effects. Embedded in every screen with a model.
//
// The prefab ("Prefabs/RoleBody", drawn with the girl's art) holds the layers "<Slot>_<i>" and
// the mask layers "Mask<Slot>_<i>" under "Layers"; the view binds them by their paths, in
// role_body.cpp's table. The masks are in role_body_masks.cpp, the effects in role_body_effects.cpp.
class RoleBody : public ViewBase {
  RR_COMPONENT(RoleBody)
 public:
  RoleBody() = default;
  RoleBody(const RoleBody& o);  // a copy binds its own layers

  // Scene layout.
  std::string SprSpace = "girl/space";
  Handle<Node> m_ControlL, m_ControlR, m_EndTarget;
  Handle<Node> ParLight, goMakeUpEffect, parKouHong, parMeiBi, parShuaZi, parJieMao, EffLight;
  std::vector<MaterialPtr> Materials;  // Dress, Hair, Pants, Shoes, Skirts, Top, Underwear
  PoolManager scoreEffPool;

  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void Awake() override { EnsureBound(); }
  // Binds the layers, masks and effect parts by path; the view does it itself when it wakes.
  void Bind(Binder& b) override;

  void ShowMode(PrimpType ptype);
  void SetDress(int id);
  void OnSetDressWithOutEffect(int id);
  void OnSetDressOnPart(int id);
  void OnClearDressOnPart(GoodsType gty);
  void OnResetDress();
  void OnFreshDress();
  void OnFreshLight();
  void SetMaskSwitch(GoodsType gty, bool ison);
  void OnAdaptPart(GoodsType gty, int id, bool onlypart);
  int GetPantsOrSkirtID();
  void ShowRoleStarEffOnPart(GoodsType gtype);
  Node* GetRolePart(GoodsType gtype);
  void ShowRoleScoreEffOnPart(GoodsType gtype, Node* target, std::function<void()> cb);
  void HidePart(GoodsType gty);
  void HideLightParticle();
  void HideMakeUpEffect();
  void HideAllPartShine();
  void ShowMakeUpEffect(GoodsType gty);
  void ShowShineEffect(GoodsType gty, int index);
  void ShowLightParticle(CustomImage& img);
  void OnFreshShaderProperty(GoodsType gty, CustomImage& img, const std::vector<float>& val);

  RoleBodyDataPtr Data;
  bool Is_Show_MakeUp_Effect = true;
  // Make-up effects stay off until the returned guard goes out of scope.
  ScopedValue<bool> QuietMakeUp() { return {Is_Show_MakeUp_Effect, false}; }
  // Set for good once the view shows a battle rival: no make-up effects from then on.
  bool IsOnlyShow() const { return onlyShow_; }
  void SetOnlyShow() { onlyShow_ = true; }

  // Random outfits (the draws are RandomDressUp's): the dress-up screen's random button, the
  // judging screen's outfits, and the battle rival shaped by the decided outcome.
  void OnRandomDressUp(bool isany);
  void OnRandom2DressUp(bool isany);
  void ByIsWinRandomCompetitorDressUp(bool PlayerIsWin, RoleBodyData& playerRoleBodyData);

  // The picture layers of a slot (empty for a slot the model does not draw).
  std::vector<CustomImage>& Layers(GoodsType slot);
  std::vector<CustomImage>& MaskLayers(GoodsType slot);  // Top, Pants, Hair, Underwear
  // Pictures asked for and not yet arrived.
  int PendingPictures() const { return pending_; }

 private:
  void EnsureBound();
  RandomDressTarget RandomTarget();
  void SetMaskLayer(CustomImage& mask, bool enabled, const std::string& sprite);
  void TopMask();
  void PantMask();
  void HairMask();
  void BodyMask();
  void UnderwearMask();
  float AlphaFor(const DressData& item);
  int Worn(GoodsType slot);
  const DressData* WornItem(GoodsType slot);

  bool bound_ = false;
  bool onlyShow_ = false;
  int pending_ = 0;
  std::map<GoodsType, std::vector<CustomImage>> layers_;
  std::map<GoodsType, std::vector<CustomImage>> masks_;
  std::vector<CustomImage> none_;
  Handle<Node> effStars_;
};

}  // namespace rr
