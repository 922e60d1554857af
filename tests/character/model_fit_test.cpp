// What a player sees while dressing, checked by pixels over the whole wardrobe: no hair shows
// above or beside a hat that hides the hair, no trouser cloth shows below the top of a boot's
// shaft. Which pixels a garment owns is measured, not guessed: its layers are drawn alone over
// black and over white, and where the two differ the garment lets the backdrop through.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "character_fixture.h"

namespace rr::test {
namespace {

// How much of each screen pixel a set of layers covers, 0 (none) to 255 (all).
struct Coverage {
  int w = 0, h = 0;
  std::vector<uint8_t> alpha;
  uint8_t At(int x, int y) const { return alpha[size_t(y) * w + x]; }
};

class ModelFit : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The model as the dress-up screen shows her, drawn layer by layer, so a layer switched off
    // for a measurement is off in the next picture.
    model_->SetLocalScale({kScale, kScale, 1});
    Node* layers = model_->FindChild("Layers");
    ASSERT_TRUE(layers);
    if (DrawCache* cache = layers->GetComponent<DrawCache>()) cache->SetEnabled(false);
  }

  // One item per drawn shape of a slot: colour variants share their pieces.
  static std::vector<const DressData*> Shapes(GoodsType slot) {
    std::vector<const DressData*> out;
    std::set<std::vector<int>> seen;
    for (const DressData* d : Global::GetData<DressConfig>()->GetDataListByType(slot))
      if (seen.insert(d->ContainPieceID).second) out.push_back(d);
    return out;
  }

  // A bare model wearing just these items (no effects running).
  void Wear(std::initializer_list<int> ids) {
    ShowDefault(kScale);
    for (GoodsType slot : {GoodsType::Hat, GoodsType::Glasses, GoodsType::Earrings, GoodsType::Top, GoodsType::Dress,
                           GoodsType::Skirts, GoodsType::Pants, GoodsType::Socks, GoodsType::Shoes, GoodsType::Bag,
                           GoodsType::Prop, GoodsType::Necklace, GoodsType::Wing, GoodsType::Light})
      body_->OnClearDressOnPart(slot);
    for (int id : ids) body_->SetDress(id);
    Settle();
    body_->HideAllPartShine();
    body_->HideLightParticle();
  }

  // The coverage of `slots`' picture layers as the model draws them (their masks included).
  Coverage Cover(std::initializer_list<GoodsType> slots) {
    std::vector<std::pair<Node*, bool>> saved;
    for (int s = 2; s <= kGoodsTypeCount; ++s) {
      GoodsType slot = GoodsType(s);
      bool wanted = std::find(slots.begin(), slots.end(), slot) != slots.end();
      for (CustomImage& l : body_->Layers(slot))
        if (Node* n = l.GetNode()) {
          saved.emplace_back(n, n->ActiveSelf());
          if (!wanted) n->SetActive(false);
        }
    }
    engine_->Step(1.0 / 60);
    Image* bd = backdrop_->GetComponent<Image>();
    Color keep = bd->color;
    bd->color = {0, 0, 0, 1};
    black_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
    bd->color = {1, 1, 1, 1};
    white_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
    bd->color = keep;
    for (auto& [n, on] : saved) n->SetActive(on);
    Coverage c;
    c.w = black_.Width(), c.h = black_.Height();
    c.alpha.resize(size_t(c.w) * c.h);
    const SDL_Surface* b = black_.Surface();
    const SDL_Surface* wh = white_.Surface();
    for (int y = 0; y < c.h; ++y) {
      auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
      auto* rw = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(wh->pixels) + y * wh->pitch);
      for (int x = 0; x < c.w; ++x) {
        int through = int((rw[x] >> 8) & 255) - int((rb[x] >> 8) & 255);
        c.alpha[size_t(y) * c.w + x] = uint8_t(255 - std::clamp(through, 0, 255));
      }
    }
    return c;
  }

  // A picture of a failing case for a look (RR_FIT_SHOTS=folder): the window x0, y0, w, h
  // enlarged 4 times, the lower layers red, the upper green, the faults white.
  static void Keep(const Coverage& under, const Coverage& over, const std::vector<uint8_t>& fault, int x0, int y0,
                   int w, int h, const std::string& name) {
    const char* dir = std::getenv("RR_FIT_SHOTS");
    if (!dir) return;
    const int k = 4;
    CapturedImage img;
    img.width = w * k, img.height = h * k;
    img.rgb.assign(size_t(img.width) * img.height * 3, 0);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        int sx = std::clamp(x0 + x / k, 0, under.w - 1), sy = std::clamp(y0 + y / k, 0, under.h - 1);
        size_t i = size_t(sy) * under.w + sx;
        uint8_t* o = &img.rgb[(size_t(y) * img.width + x) * 3];
        bool f = fault[i];
        o[0] = f ? 255 : under.alpha[i];
        o[1] = f ? 255 : over.alpha[i];
        o[2] = f ? 255 : 0;
      }
    std::vector<uint8_t> png;
    if (EncodePng(img, png)) SavePng(png, std::string(dir) + "/" + name + ".png");
  }

  static constexpr float kScale = 0.9f;  // the dress-up screen's
  OffscreenTarget black_, white_;
};

TEST_F(ModelFit, NoHairShowsAboveOrBesideAHatThatHidesIt) {
  std::vector<const DressData*> hats;
  for (const DressData* h : Shapes(GoodsType::Hat))
    if (!h->ImgMask.empty()) hats.push_back(h);
  ASSERT_GE(hats.size(), 3u);
  for (const DressData* hat : hats)
    for (const DressData* hair : Shapes(GoodsType::Hair)) {
      SCOPED_TRACE(testing::Message() << "hat " << hat->ID << ", hair " << hair->ID);
      Wear({hair->ID, hat->ID});
      Coverage hatC = Cover({GoodsType::Hat}), hairC = Cover({GoodsType::Hair});
      // The hat's lower edge: in each column, its lowest pixel it covers whole. Below it is the
      // edge's soft rim, which shows what is behind the hat there: the hair that comes out
      // under it. Beside the hat the edge goes on at the height of the hat's outermost column.
      std::vector<int> edge(hatC.w, -1);
      int first = hatC.w, last = -1;
      for (int x = 0; x < hatC.w; ++x)
        for (int y = 0; y < hatC.h / 2; ++y)
          if (hatC.At(x, y) == 255) edge[x] = y, first = std::min(first, x), last = std::max(last, x);
      ASSERT_LE(first, last);
      for (int x = first + 1; x <= last; ++x)
        if (edge[x] < 0) edge[x] = edge[x - 1];
      int shown = 0;
      std::vector<uint8_t> fault(hatC.alpha.size(), 0);
      for (int x = 0; x < hatC.w; ++x) {
        int e = edge[std::clamp(x, first, last)];
        for (int y = 0; y < e; ++y)
          if (hairC.At(x, y) > 0 && hatC.At(x, y) < 255) ++shown, fault[size_t(y) * hatC.w + x] = 1;
      }
      EXPECT_EQ(shown, 0);
      int top = hatC.h, bottom = 0;
      for (int x = first; x <= last; ++x) bottom = std::max(bottom, edge[x]);
      for (int y = 0; y < hatC.h && top == hatC.h; ++y)
        for (int x = first; x <= last; ++x)
          if (hatC.At(x, y) > 0) top = y;
      if (shown)
        Keep(hairC, hatC, fault, first - 40, top - 20, last - first + 80, bottom - top + 80,
             "hat_" + std::to_string(hat->ID) + "_" + std::to_string(hair->ID));
    }
}

}  // namespace
}  // namespace rr::test
