// The character view over the shipped wardrobe: what goes on, what comes off, the masks, the
// per-body opacity, the modes, the colour shift and the effects.
#include "character_fixture.h"

#include <functional>
#include <map>

#include "platform/core/binder.h"
#include "platform/core/world.h"

namespace rr::test {
namespace {

// A second piece counts only when its ID is above zero: lists {12} and {12, 0} read as false, {12,
// 34} as true. The size is tested first, so a one-entry list is never indexed past its end.
bool HasSecondPiece(const DressData& d) { return d.ContainPieceID.size() > 1 && d.ContainPieceID[1] > 0; }

// Every test here starts from the default outfit, with data_ holding what ShowDefault() returned.
// Some tests write into data_ directly to reach a state without going through SetDress, and then
// call the one pass they want to check.
class RoleBodyTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // An ASSERT in the base SetUp() leaves only that function, so its failure has to be asked for
    // here before the rest of the setup goes on.
    if (HasFatalFailure()) return;
    data_ = ShowDefault();
  }
  // Puts the item on and settles the view, so callers can check sprites and masks at once. A null
  // item is recorded as a failure and nothing is put on, but the assertion leaves only this helper
  // and the calling test runs on.
  void Wear(const DressData* d) {
    ASSERT_TRUE(d);
    body_->SetDress(d->ID);
    Settle();
  }
  // Tries the bare name first and then the path below goMakeUpEffect. The result is null when
  // neither lookup finds a node, or when the node carries no ParticleEffect.
  ParticleEffect* Fx(const char* name) {
    Node* n = model_->Find(name);
    if (!n) n = model_->Find(std::string("goMakeUpEffect/") + name);
    return n ? n->GetComponent<ParticleEffect>() : nullptr;
  }
  RoleBodyDataPtr data_;
};

// Every slot shows exactly the pieces its worn item has.
void ExpectDrawsItsOutfit(RoleBody& body) {
  // The loop runs over the slots in the data and looks at all layers of each, so a layer left over
  // from an earlier item fails as surely as one that is missing.
  for (auto [slot, id] : body.Data->dicBodyID()) {
    // Background and light are not held to this rule. The light is drawn through OnFreshLight,
    // which has a test of its own below.
    if (slot == GoodsType::BackGround || slot == GoodsType::Light) continue;
    // An ID of zero or less means a bare slot: item stays null, and every layer must then hold
    // SprSpace.
    const DressData* item = id > 0 ? GameDataTool::GetDressData(id) : nullptr;
    for (size_t i = 0; i < body.Layers(slot).size(); ++i) {
      Image* img = body.Layers(slot)[i].GetImage();
      // With pieces {5, 0} on a slot of three layers, layer 0 must show a picture, layer 1 is
      // blank because its ID is 0, and layer 2 is blank because the list has ended.
      bool piece = item && i < item->ContainPieceID.size() && item->ContainPieceID[i] > 0;
      // This compares only whether a picture is there, not which one it is.
      EXPECT_EQ(img->sprite != body.SprSpace, piece) << GoodsTypeName(slot) << " layer " << i;
    }
  }
  // A request still open here would mean that the sprites above were read too early.
  EXPECT_EQ(body.PendingPictures(), 0);
}

TEST_F(RoleBodyTest, TheDefaultOutfitDrawsEveryWornSlotAndBaresTheRest) { ExpectDrawsItsOutfit(*body_); }

// The model's table of part paths and the drawn prefab agree both ways: every path is there,
// and every layer and mask layer of the prefab is bound, at its piece index.
TEST_F(RoleBodyTest, BindsEveryLayerOfThePrefabByItsPath) {
  // The callback binds a RoleBody of its own, so the model under test keeps its bindings while the
  // paths are checked.
  auto missing = CheckBindings("Prefabs/RoleBody", "RoleBody", [](Binder& b) {
    RoleBody detached;
    detached.Bind(b);
  });
  // Each missing path becomes a separate non-fatal failure, so one run lists them all.
  for (const MissingPart& m : missing) ADD_FAILURE() << m.Describe();

  // "Top_1" -> layer 1 of the top, "MaskTop_2" -> mask 2 of the top.
  std::map<std::pair<GoodsType, bool>, std::map<int, Node*>> inPrefab;
  // The lambda calls itself for the children, which is why it is stored in a named std::function
  // and captured by reference.
  std::function<void(Node*)> walk = [&](Node* n) {
    const std::string& name = n->Name();
    // For "MaskTop_2" the mask flag is true and the last underscore is at 7, so the slot name is
    // the 3 characters from 4, "Top", and the index is 2. For "Top_1" the name starts at 0.
    bool mask = name.rfind("Mask", 0) == 0;
    size_t us = name.rfind('_');
    // A name without an underscore, or with nothing after it, is no layer and is passed over; its
    // children are still walked. The number is parsed only after the slot name has matched, since
    // std::stoi throws on text that is not a number.
    if (us != std::string::npos && us + 1 < name.size())
      for (int s = 1; s <= kGoodsTypeCount; ++s)
        if (name.substr(mask ? 4 : 0, us - (mask ? 4 : 0)) == GoodsTypeName(static_cast<GoodsType>(s)))
          inPrefab[{static_cast<GoodsType>(s), mask}][std::stoi(name.substr(us + 1))] = n;
    for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i));
  };
  walk(model_->Find("Layers"));
  ASSERT_FALSE(inPrefab.empty());
  // Slot values are counted from 1 up to and including kGoodsTypeCount.
  for (int s = 1; s <= kGoodsTypeCount; ++s) {
    GoodsType slot = static_cast<GoodsType>(s);
    for (bool mask : {false, true}) {
      SCOPED_TRACE(GoodsTypeName(slot) + (mask ? " masks" : " layers"));
      std::vector<Node*> expected, bound;
      // The map yields the indexes in rising order. A slot with no such nodes gets an empty map
      // from operator[], so the body must have bound nothing for it either.
      for (auto& [index, n] : inPrefab[{slot, mask}]) {
        // The size so far is the index due next: with layers 0 and 2 only, index 2 arrives while
        // the size is 1, and the gap is reported.
        EXPECT_EQ(index, int(expected.size())) << "layer numbers run from 0 without a gap";
        expected.push_back(n);
      }
      for (const CustomImage& layer : mask ? body_->MaskLayers(slot) : body_->Layers(slot))
        bound.push_back(layer.GetNode());
      // Node pointers are compared in order, so a layer bound at the wrong index fails even when
      // the set of nodes is right.
      EXPECT_EQ(bound, expected);
    }
  }
}

TEST_F(RoleBodyTest, ARandomJudgingOutfitIsDrawnWithoutBrushEffects) {
  for (uint64_t seed : {3u, 8u, 21u}) {
    // A fixed seed makes each of the three outfits repeatable, and the seed is named in the
    // failure message.
    Random::Seed(seed);
    body_->OnRandom2DressUp(true);
    Settle();
    ExpectDrawsItsOutfit(*body_);
    EXPECT_FALSE(model_->Find("goMakeUpEffect")->ActiveSelf()) << "seed " << seed;
    // The random outfit must leave the switch on, or the next item put on by hand would show no
    // brush.
    EXPECT_TRUE(body_->Is_Show_MakeUp_Effect);
  }
}

TEST_F(RoleBodyTest, ADressBaresTopTrousersAndSkirtAndTheTuckSwitchReadsFalse) {
  // The top has to be one that can be tucked, because the switch does not stay on for others.
  const DressData* top = FindItem(GoodsType::Top, [](const DressData& d) { return d.IsTrck; });
  Wear(top);
  body_->SetMaskSwitch(GoodsType::Top, true);
  // This proves that the switch was on before the dress, so the false read at the end is the
  // dress's doing.
  ASSERT_TRUE(data_->dicMaskSwitch().Get(GoodsType::Top));
  Wear(FindItem(GoodsType::Dress, [](const DressData&) { return true; }));
  for (GoodsType slot : {GoodsType::Top, GoodsType::Pants, GoodsType::Skirts}) {
    EXPECT_EQ(Worn(slot), 0) << GoodsTypeName(slot);
    for (size_t i = 0; i < body_->Layers(slot).size(); ++i) EXPECT_EQ(LayerImage(slot, i)->sprite, body_->SprSpace);
  }
  EXPECT_FALSE(data_->dicMaskSwitch().Get(GoodsType::Top));
  EXPECT_FALSE(MaskOn(GoodsType::Top, 2));
}

TEST_F(RoleBodyTest, ClearingASlotWithADefaultPutsTheDefaultBack) {
  const TypeData* hair = GameDataTool::GetTypeData(static_cast<int>(GoodsType::Hair));
  ASSERT_GT(hair->DefID, 0);
  // Different hair goes on first, otherwise clearing the slot would have nothing to change.
  Wear(FindItem(GoodsType::Hair, [&](const DressData& d) { return d.ID != hair->DefID; }));
  body_->OnClearDressOnPart(GoodsType::Hair);
  Settle();
  EXPECT_EQ(Worn(GoodsType::Hair), hair->DefID);
  const PieceData* piece = GameDataTool::GetPieceData(GameDataTool::GetDressData(hair->DefID)->ContainPieceID[0]);
  // The sprite only has to contain the picture name of the piece, not equal it.
  EXPECT_NE(LayerImage(GoodsType::Hair, 0)->sprite.find(piece->ImgName), std::string::npos);
}

TEST_F(RoleBodyTest, TheTuckMaskFollowsTheSkirtThenTheTrousers) {
  const DressData* top = FindItem(GoodsType::Top, [](const DressData& d) { return d.IsTrck; });
  const DressData* skirt = FindItem(GoodsType::Skirts, [](const DressData& d) { return !d.ImgMask.empty(); });
  // The trousers must have another mask picture than the skirt, since the picture is the only sign
  // of which garment supplied the tuck mask.
  const DressData* pants =
      FindItem(GoodsType::Pants, [&](const DressData& d) { return !d.ImgMask.empty() && d.ImgMask != skirt->ImgMask; });
  Wear(top);
  Wear(pants);
  body_->SetMaskSwitch(GoodsType::Top, true);
  EXPECT_TRUE(MaskOn(GoodsType::Top, 2));
  EXPECT_EQ(MaskPicture(GoodsType::Top, 2), pants->ImgMask);
  // The wardrobe never lets both be worn; the pass itself prefers the skirt.
  data_->dicBodyID().Set(GoodsType::Skirts, skirt->ID);
  // The slot was written straight into the data, so the pass is run by hand. The last argument is
  // false with a worn item and true in the calls for an emptied slot.
  body_->OnAdaptPart(GoodsType::Skirts, skirt->ID, false);
  EXPECT_EQ(MaskPicture(GoodsType::Top, 2), skirt->ImgMask);
  data_->dicBodyID().Set(GoodsType::Skirts, 0);
  body_->OnAdaptPart(GoodsType::Skirts, 0, true);
  // With the skirt gone the mask falls back to the trousers, which were worn all along.
  EXPECT_EQ(MaskPicture(GoodsType::Top, 2), pants->ImgMask);
  body_->SetMaskSwitch(GoodsType::Top, false);
  EXPECT_FALSE(MaskOn(GoodsType::Top, 2));
  // Switching off must also blank the mask's picture, not just disable the mask.
  EXPECT_EQ(MaskPicture(GoodsType::Top, 2), body_->SprSpace);
}

TEST_F(RoleBodyTest, AnUntuckableTopKeepsTheSwitchOff) {
  Wear(FindItem(GoodsType::Top, [](const DressData& d) { return !d.IsTrck; }));
  // The flag is set behind the view's back, so it is the pass for the top that has to turn it off
  // again.
  data_->dicMaskSwitch().Set(GoodsType::Top, true);
  body_->OnAdaptPart(GoodsType::Top, Worn(GoodsType::Top), false);
  EXPECT_FALSE(data_->dicMaskSwitch().Get(GoodsType::Top));
  EXPECT_FALSE(MaskOn(GoodsType::Top, 2));
}

// The two flags choose the items by their data, masked is the expected result, and what labels the
// failure message.
struct ShoeCase {
  const char* what;
  bool longTrousers, boots, masked;
};

class ShoeMask : public RoleBodyTest, public ::testing::WithParamInterface<ShoeCase> {};

TEST_P(ShoeMask, BootsMaskOnlyTrousersWithALowerLegPiece) {
  const ShoeCase& c = GetParam();
  Wear(FindItem(GoodsType::Pants, [&](const DressData& d) { return HasSecondPiece(d) == c.longTrousers; }));
  // With boots false this accepts shoes that lack either the second piece or the mask picture, as
  // both are needed to count as boots.
  const DressData* shoes = FindItem(
      GoodsType::Shoes, [&](const DressData& d) { return (HasSecondPiece(d) && !d.ImgMask.empty()) == c.boots; });
  Wear(shoes);
  // Mask 1 belongs to the lower-leg layer of the trousers. Mask 0, checked last, must stay off in
  // all three cases.
  EXPECT_EQ(MaskOn(GoodsType::Pants, 1), c.masked) << c.what;
  EXPECT_EQ(MaskPicture(GoodsType::Pants, 1), c.masked ? shoes->ImgMask : body_->SprSpace) << c.what;
  EXPECT_FALSE(MaskOn(GoodsType::Pants, 0)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShoeMask,
                         ::testing::Values(ShoeCase{"boots over jeans", true, true, true},
                                           ShoeCase{"boots with shorts", false, true, false},
                                           ShoeCase{"sneakers with jeans", true, false, false}));

TEST_F(RoleBodyTest, OnlyAHatWithAMaskPictureMasksTheHair) {
  const DressData* beanie = FindItem(GoodsType::Hat, [](const DressData& d) { return !d.ImgMask.empty(); });
  const DressData* beret = FindItem(GoodsType::Hat, [](const DressData& d) { return d.ImgMask.empty(); });
  Wear(beanie);
  // Without hair masks both loops below would pass without checking anything.
  ASSERT_FALSE(body_->MaskLayers(GoodsType::Hair).empty());
  for (size_t i = 0; i < body_->MaskLayers(GoodsType::Hair).size(); ++i) {
    EXPECT_TRUE(MaskOn(GoodsType::Hair, i));
    EXPECT_EQ(MaskPicture(GoodsType::Hair, i), beanie->ImgMask);
  }
  Wear(beret);
  for (size_t i = 0; i < body_->MaskLayers(GoodsType::Hair).size(); ++i) EXPECT_FALSE(MaskOn(GoodsType::Hair, i));
}

TEST_F(RoleBodyTest, UnderwearTakesTheDressOutlineBeforeTheTops) {
  ASSERT_GT(Worn(GoodsType::Underwear), 0);
  const DressData* top = GameDataTool::GetDressData(Worn(GoodsType::Top));
  ASSERT_TRUE(top && !top->ImgMask.empty());
  // The default top is already worn, so running its pass again is enough to work out the underwear
  // mask.
  body_->OnAdaptPart(GoodsType::Top, top->ID, false);
  EXPECT_EQ(MaskPicture(GoodsType::Underwear, 0), top->ImgMask);
  const DressData* dress = FindItem(GoodsType::Dress, [](const DressData& d) { return !d.ImgMask.empty(); });
  Wear(dress);
  // The dress takes the place of the top, and the outline on the underwear has to change with it.
  EXPECT_EQ(MaskPicture(GoodsType::Underwear, 0), dress->ImgMask);
  data_->dicBodyID().Set(GoodsType::Underwear, 0);  // no underwear: nothing to mask
  body_->OnAdaptPart(GoodsType::Underwear, 0, true);
  EXPECT_FALSE(MaskOn(GoodsType::Underwear, 0));
}

// bodyIndex is a position in the list of bodies, not an item ID.
struct AlphaCase {
  int bodyIndex;
  float expected;
};

class BodyAlpha : public RoleBodyTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(BodyAlpha, AnItemTakesTheOpacityOfTheWornBody) {
  const AlphaCase& c = GetParam();
  auto bodies = Global::GetData<DressConfig>()->GetDataListByType(GoodsType::Body);
  ASSERT_GT(bodies.size(), size_t(c.bodyIndex));
  // The item is changed in the shared table itself, because SetDress takes only an ID and the view
  // looks the item up again.
  auto* socks =
      const_cast<DressData*>(FindItem(GoodsType::Socks, [](const DressData& d) { return !d.ListAlpha.empty(); }));
  ASSERT_TRUE(socks);
  // The entry is picked by the index of the worn body: body 0 gives 1, body 1 gives 0.5, and body
  // 2 lies past the end of the list and gives full opacity.
  socks->ListAlpha = {1, 0.5f};
  // The body goes on before the socks, so this covers the opacity taken when an item is put on.
  // The blusher test covers a later change of body.
  Wear(bodies[c.bodyIndex]);
  Wear(socks);
  EXPECT_FLOAT_EQ(LayerImage(GoodsType::Socks, 0)->color.a, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyAlpha, ::testing::Values(AlphaCase{0, 1}, AlphaCase{1, 0.5f}, AlphaCase{2, 1}));

TEST_F(RoleBodyTest, TheBlusherFollowsTheBodyWhenTheBodyChanges) {
  // Four entries are needed because the test reads the one for body 3.
  const DressData* blush = FindItem(GoodsType::Blusher, [](const DressData& d) { return d.ListAlpha.size() >= 4; });
  Wear(blush);
  auto bodies = Global::GetData<DressConfig>()->GetDataListByType(GoodsType::Body);
  // The blusher is not put on again here; changing the body alone must refresh its opacity.
  Wear(bodies[3]);
  EXPECT_FLOAT_EQ(LayerImage(GoodsType::Blusher, 0)->color.a, blush->ListAlpha[3]);
  Wear(bodies[0]);
  EXPECT_FLOAT_EQ(LayerImage(GoodsType::Blusher, 0)->color.a, blush->ListAlpha[0]);
}

TEST_F(RoleBodyTest, MakeUpModeShowsTheBareHeadAndAlbumShowsTheDressedModel) {
  const std::vector<GoodsType> hidden = {GoodsType::Hair,      GoodsType::Hat,   GoodsType::Top,
                                         GoodsType::Underwear, GoodsType::Dress, GoodsType::Necklace,
                                         GoodsType::Earrings};
  auto shown = [&](GoodsType slot, size_t i) { return body_->Layers(slot)[i].GetNode()->ActiveSelf(); };
  // Make-up comes first, so the two later modes also prove that the hidden slots return and the
  // extra body layers go away.
  for (PrimpType mode : {PrimpType::MakeUp, PrimpType::Album, PrimpType::DressUp}) {
    body_->ShowMode(mode);
    bool makeUp = mode == PrimpType::MakeUp;
    EXPECT_EQ(data_->primpType, mode);
    // Body layers 2 and 3 appear only in make-up mode, while layer 0 stays visible in all three.
    EXPECT_EQ(shown(GoodsType::Body, 2), makeUp);
    EXPECT_EQ(shown(GoodsType::Body, 3), makeUp);
    EXPECT_TRUE(shown(GoodsType::Body, 0));
    for (GoodsType slot : hidden)
      for (size_t i = 0; i < body_->Layers(slot).size(); ++i) EXPECT_EQ(shown(slot, i), !makeUp) << GoodsTypeName(slot);
    EXPECT_TRUE(shown(GoodsType::Lipstick, 0));
  }
}

TEST_F(RoleBodyTest, MakeUpEffectsPlayOnlyForItemsPutOnOneByOneAndNeverOnARival) {
  const DressData* lipstick = FindItem(GoodsType::Lipstick, [](const DressData&) { return true; });
  ParticleEffect* fx = Fx("parKouHong");
  ASSERT_TRUE(fx);
  // Shown as a whole outfit: no brush.
  data_->dicBodyID().Set(GoodsType::Lipstick, lipstick->ID);
  body_->ReView(std::make_shared<RoleBodyViewData>(data_));
  EXPECT_FALSE(fx->IsPlaying());
  body_->OnSetDressWithOutEffect(lipstick->ID);
  EXPECT_FALSE(fx->IsPlaying());
  // The lipstick is already worn at this point, yet putting it on by hand still plays the brush.
  body_->SetDress(lipstick->ID);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_TRUE(model_->Find("goMakeUpEffect")->ActiveSelf());
  // The running effect is stopped first, so that the last check sees only what SetDress does after
  // SetOnlyShow().
  body_->HideMakeUpEffect();
  body_->SetOnlyShow();
  body_->SetDress(lipstick->ID);
  EXPECT_FALSE(fx->IsPlaying());
}

// Putting items on for the outfit rather than one by one plays no brush, and leaves the brush
// to play again for the next item put on by hand.
TEST_F(RoleBodyTest, OutfitChangesPlayNoBrushAndLeaveItForTheNextItem) {
  const TypeData* brows = GameDataTool::GetTypeData(static_cast<int>(GoodsType::Eyebrow));
  ASSERT_GT(brows->DefID, 0);
  // The item must differ from the default, so that clearing and resetting really change the slot.
  const DressData* other = FindItem(GoodsType::Eyebrow, [&](const DressData& d) { return d.ID != brows->DefID; });
  ASSERT_TRUE(other);
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"without effect", [&] { body_->OnSetDressWithOutEffect(other->ID); }},
      {"cleared to its default", [&] { body_->OnClearDressOnPart(GoodsType::Eyebrow); }},
      {"reset", [&] { body_->OnResetDress(); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    // Each case starts again from the same worn item, since the case before may have replaced it.
    Wear(other);
    body_->HideMakeUpEffect();
    change();
    EXPECT_FALSE(Fx("parMeiBi")->IsPlaying());
    EXPECT_FALSE(model_->Find("goMakeUpEffect")->ActiveSelf());
    // The switch must be on again after the change; the SetDress below then shows that it works.
    EXPECT_TRUE(body_->Is_Show_MakeUp_Effect);
    body_->SetDress(other->ID);
    EXPECT_TRUE(Fx("parMeiBi")->IsPlaying());
  }
}

TEST_F(RoleBodyTest, EachMakeUpSlotPlaysItsOwnTool) {
  const std::vector<std::pair<GoodsType, const char*>> cases = {
      {GoodsType::Blusher, "parShuaZi"}, {GoodsType::Eyeshadow, "parShuaZi"}, {GoodsType::Eyeliner, "parMeiBi"},
      {GoodsType::Eyebrow, "parMeiBi"},  {GoodsType::Eyelash, "parJieMao"},   {GoodsType::Lipstick, "parKouHong"}};
  for (auto [slot, tool] : cases) {
    // Two slots can share a tool, and a tool still playing from the slot before would spoil the
    // comparison.
    body_->HideMakeUpEffect();
    body_->SetDress(FindItem(slot, [](const DressData&) { return true; })->ID);
    // All four tools are checked for each slot, so a second one playing beside the right one also
    // fails.
    for (const char* other : {"parShuaZi", "parMeiBi", "parJieMao", "parKouHong"})
      EXPECT_EQ(Fx(other)->IsPlaying(), std::string(other) == tool) << GoodsTypeName(slot) << " " << other;
  }
}

TEST_F(RoleBodyTest, StarsSparkleOnDressUpSlotsOnly) {
  Node* sparkle = model_->Find("ParLight");
  ASSERT_TRUE(sparkle);
  body_->ShowRoleStarEffOnPart(GoodsType::Lipstick);
  EXPECT_FALSE(sparkle->ActiveSelf());
  body_->ShowRoleStarEffOnPart(GoodsType::Socks);  // bare in the default outfit
  EXPECT_FALSE(sparkle->ActiveSelf());
  body_->ShowRoleStarEffOnPart(GoodsType::Top);
  EXPECT_TRUE(sparkle->ActiveSelf());
  // The sparkle switches itself off within 1.1 seconds, with no call to hide it.
  RunFor(1.1);
  EXPECT_FALSE(sparkle->ActiveSelf());
}

TEST_F(RoleBodyTest, ColourShiftsStayOnTheirOwnModel) {
  // Both models come from the same prefab, so a material shared between them would carry the shift
  // across.
  Node* second = engine_->Get<Resources>().LoadPrefab("Prefabs/RoleBody")->Instantiate(canvas_);
  RoleBody* rival = second->GetComponent<RoleBody>();
  rival->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::GetDefaultRoleBodyData(0.9f)));
  // The first value must not be zero, because 0 is what an unshifted material reads below.
  const DressData* shifted =
      FindItem(GoodsType::Top, [](const DressData& d) { return d.ListHueVal.size() >= 3 && d.ListHueVal[0] != 0; });
  Wear(shifted);
  const Material& mine = *LayerImage(GoodsType::Top, 0)->material;
  EXPECT_TRUE(mine.IsKeywordEnabled("HSV_ON"));
  // Properties 43, 44 and 45 take the three values of ListHueVal in order.
  EXPECT_FLOAT_EQ(mine.GetFloat(43), shifted->ListHueVal[0]);
  EXPECT_FLOAT_EQ(mine.GetFloat(44), shifted->ListHueVal[1]);
  EXPECT_FLOAT_EQ(mine.GetFloat(45), shifted->ListHueVal[2]);
  const Material& theirs = *rival->Layers(GoodsType::Top)[0].GetImage()->material;
  EXPECT_FLOAT_EQ(theirs.GetFloat(43), 0);
  // Slots without a colour shift never take one.
  const Material* socks = LayerImage(GoodsType::Socks, 0)->material.get();
  EXPECT_FLOAT_EQ(socks->GetFloat(43), 0);
}

TEST_F(RoleBodyTest, AnItemShinesForASecondOnceItsPicturesArrive) {
  const DressData* dress = FindItem(GoodsType::Dress, [](const DressData&) { return true; });
  // While this object holds the pictures back, the item is worn but not yet drawn.
  DeferredPictures pictures;
  body_->SetDress(dress->ID);
  EXPECT_GT(body_->PendingPictures(), 0);
  // The shine must wait for the pictures instead of starting with SetDress.
  EXPECT_FALSE(LayerImage(GoodsType::Dress, 0)->material->IsKeywordEnabled("SHINE_ON"));
  pictures.Release();
  Settle();
  EXPECT_TRUE(LayerImage(GoodsType::Dress, 0)->material->IsKeywordEnabled("SHINE_ON"));
  RunFor(1.1);
  EXPECT_FALSE(LayerImage(GoodsType::Dress, 0)->material->IsKeywordEnabled("SHINE_ON"));
}

TEST_F(RoleBodyTest, UnknownItemsPiecesAndSlotsChangeNothing) {
  LogCapture log;
  // This is a copy of the slots, so it keeps the old values if the calls below change the data.
  SlotItems before = data_->dicBodyID();
  body_->SetDress(987654);
  body_->OnSetDressOnPart(-3);
  body_->OnClearDressOnPart(static_cast<GoodsType>(77));
  body_->HidePart(static_cast<GoodsType>(77));
  EXPECT_EQ(data_->dicBodyID(), before);
  EXPECT_EQ(body_->GetRolePart(GoodsType::Socks), nullptr);
  // A piece that is not in the table leaves its layer as it was; too many pieces load nothing.
  auto* top = const_cast<DressData*>(GameDataTool::GetDressData(Worn(GoodsType::Top)));
  std::string shown = LayerImage(GoodsType::Top, 0)->sprite;
  // The braced list is built before the assignment, so the old second entry can still be read on
  // the right-hand side.
  top->ContainPieceID = {999999, top->ContainPieceID[1]};
  body_->SetDress(top->ID);
  Settle();
  EXPECT_EQ(LayerImage(GoodsType::Top, 0)->sprite, shown);
  top->ContainPieceID = {top->ContainPieceID[1], 0, 0};
  body_->SetDress(top->ID);
  // Read without settling first: no request may have been made at all.
  EXPECT_EQ(body_->PendingPictures(), 0);
  EXPECT_EQ(LayerImage(GoodsType::Top, 1)->sprite, body_->SprSpace);
}

TEST_F(RoleBodyTest, APictureOfAnItemTakenOffBeforeItArrivesStaysOff) {
  const DressData* skirt = FindItem(GoodsType::Skirts, [](const DressData&) { return true; });
  const DressData* jeans = GameDataTool::GetDressData(Worn(GoodsType::Pants));
  ASSERT_TRUE(jeans);
  // The trousers come off before pictures are deferred, so putting them on again has to ask for
  // their pictures anew.
  body_->OnClearDressOnPart(GoodsType::Pants);
  DeferredPictures pictures;
  body_->SetDress(jeans->ID);  // asked for again ...
  body_->SetDress(skirt->ID);  // ... and excluded before the pictures come
  EXPECT_GT(pictures.Queued(), 0u);
  // The late trouser pictures arrive together with those of the skirt, and only the skirt's may
  // reach their layers.
  pictures.Release();
  Settle();
  EXPECT_NE(LayerImage(GoodsType::Skirts, 0)->sprite, body_->SprSpace);
  EXPECT_EQ(Worn(GoodsType::Pants), 0);
  for (size_t i = 0; i < body_->Layers(GoodsType::Pants).size(); ++i)
    EXPECT_EQ(LayerImage(GoodsType::Pants, i)->sprite, body_->SprSpace);
}

TEST_F(RoleBodyTest, APictureArrivingAfterTheModelIsGoneIsDropped) {
  DeferredPictures pictures;
  body_->SetDress(FindItem(GoodsType::Dress, [](const DressData&) { return true; })->ID);
  // An open request is needed, or releasing the pictures later would test nothing.
  ASSERT_GT(body_->PendingPictures(), 0);
  Node::Destroy(model_);
  // A short run separates the destruction from the release, so the pictures arrive when the model
  // is gone. From here on body_ must not be used.
  RunFor(0.1);
  pictures.Release();  // under the sanitizers a touch of the gone view would fail here
  RunFor(0.5);
}

TEST_F(RoleBodyTest, ResetReturnsToTheDefaultOutfitWithTheOldScale) {
  // The scale is set only on the old data, so the reset has to carry it over itself.
  data_->scale = 0.6f;
  Wear(FindItem(GoodsType::Dress, [](const DressData&) { return true; }));
  body_->OnResetDress();
  Settle();
  RoleBodyDataPtr fresh = GameDataTool::GetDefaultRoleBodyData(0.6f);
  EXPECT_EQ(body_->Data->dicBodyID(), fresh->dicBodyID());
  EXPECT_FLOAT_EQ(body_->Data->scale, 0.6f);
  // The reset puts a new data object in place, which is why the checks above read body_->Data and
  // not data_.
  EXPECT_NE(body_->Data, data_);
}

TEST_F(RoleBodyTest, TheLightSlotShowsItsPicturesWithoutMasksOrShifts) {
  const DressData* light = FindItem(GoodsType::Light, [](const DressData&) { return true; });
  data_->dicBodyID().Set(GoodsType::Light, light->ID);
  body_->OnFreshLight();
  RunFor(0.1);
  // Here the sprite must equal the picture name exactly, unlike the hair, where containing it is
  // enough.
  EXPECT_EQ(LayerImage(GoodsType::Light, 0)->sprite, GameDataTool::GetPieceData(light->ContainPieceID[0])->ImgName);
  data_->dicBodyID().Set(GoodsType::Light, 0);
  body_->OnFreshLight();
  // Blanking needs no picture to load, so it is checked without running any frames.
  EXPECT_EQ(LayerImage(GoodsType::Light, 0)->sprite, body_->SprSpace);
}

TEST_F(RoleBodyTest, TheScoreTrailFliesToItsTargetAndComesBackToThePool) {
  Node* target = canvas_->CreateChild("target");
  target->SetHasRect(true);
  target->SetAnchoredPosition({400, 800});
  bool arrived = false;
  // Scripting the random integer keeps the flight from depending on chance.
  Random::ScriptInts({7});
  body_->ShowRoleScoreEffOnPart(GoodsType::Top, target, [&] { arrived = true; });
  ASSERT_EQ(body_->scoreEffPool.ActiveCount(), 1u);
  // The two runs bracket the arrival: not yet after 1.0 second, but done by 1.7.
  RunFor(1.0);
  EXPECT_FALSE(arrived);
  RunFor(0.7);
  EXPECT_TRUE(arrived);
  // The effect must be back in the pool by then, not merely hidden.
  EXPECT_EQ(body_->scoreEffPool.ActiveCount(), 0u);
}

}  // namespace
}  // namespace rr::test
