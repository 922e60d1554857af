// What a player sees while dressing, checked by pixels over the whole wardrobe: no hair shows
// above or beside a hat that hides the hair, no trouser cloth shows below the top of a boot's
// shaft. Which pixels a garment owns is measured, not guessed: its layers are drawn alone over
// black and over white, and where the two differ the garment lets the backdrop through.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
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
    ASSERT_TRUE(model_) << "the model's prefab is missing (is the generated art built?)";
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

  // A picture layer of a slot, or all of them (layer -1).
  struct Pick {
    GoodsType slot;
    int layer = -1;
  };
  // Every picture layer the model draws after the picked ones: what can cover them.
  std::vector<Pick> DrawnOver(Pick picked) {
    std::map<const Node*, int> order;
    std::vector<Node*> stack{model_};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      order.emplace(n, int(order.size()));
      for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->Child(i));
    }
    int last = -1;
    auto& own = body_->Layers(picked.slot);
    for (int i = 0; i < int(own.size()); ++i)
      if (own[i].GetNode() && (picked.layer < 0 || picked.layer == i)) last = std::max(last, order[own[i].GetNode()]);
    std::vector<Pick> out;
    for (int s = 2; s <= kGoodsTypeCount; ++s) {
      auto& layers = body_->Layers(GoodsType(s));
      for (int i = 0; i < int(layers.size()); ++i)
        if (layers[i].GetNode() && order[layers[i].GetNode()] > last) out.push_back({GoodsType(s), i});
    }
    return out;
  }
  // Runs `draw` with only the picked picture layers of the model switched on.
  void Isolate(const std::vector<Pick>& picks, const std::function<void()>& draw) {
    std::vector<std::pair<Node*, bool>> saved;
    for (int s = 2; s <= kGoodsTypeCount; ++s) {
      GoodsType slot = GoodsType(s);
      auto& layers = body_->Layers(slot);
      for (int i = 0; i < int(layers.size()); ++i)
        if (Node* n = layers[i].GetNode()) {
          bool wanted = std::any_of(picks.begin(), picks.end(),
                                    [&](const Pick& p) { return p.slot == slot && (p.layer < 0 || p.layer == i); });
          saved.emplace_back(n, n->ActiveSelf());
          if (!wanted) n->SetActive(false);
        }
    }
    engine_->Step(1.0 / 60);
    draw();
    for (auto& [n, on] : saved) n->SetActive(on);
  }
  // The picked layers' own colours over black, in the rows `rows_` names.
  std::vector<uint32_t> Colours(const std::vector<Pick>& picks) {
    Isolate(picks, [this] {
      Image* bd = backdrop_->GetComponent<Image>();
      Color keep = bd->color;
      bd->color = {0, 0, 0, 1};
      black_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
      bd->color = keep;
    });
    std::vector<uint32_t> out;
    const SDL_Surface* b = black_.Surface();
    for (int y = rows_.first; y < rows_.second; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
      out.insert(out.end(), row, row + b->w);
    }
    return out;
  }

  // The coverage of the picked picture layers as the model draws them (their masks included).
  Coverage Cover(const std::vector<Pick>& picks) {
    Isolate(picks, [this] {
      Image* bd = backdrop_->GetComponent<Image>();
      Color keep = bd->color;
      bd->color = {0, 0, 0, 1};
      black_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
      bd->color = {1, 1, 1, 1};
      white_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
      bd->color = keep;
    });
    // Only the rows `rows_` names are measured (the rest read as bare): the tests build without the
    // optimiser, and a whole screen of pixels a picture is most of their time.
    Coverage c;
    c.w = black_.Width(), c.h = black_.Height();
    c.alpha.assign(size_t(c.w) * c.h, 0);
    const SDL_Surface* b = black_.Surface();
    const SDL_Surface* wh = white_.Surface();
    uint8_t* out = c.alpha.data();
    for (int y = std::max(0, rows_.first); y < std::min(c.h, rows_.second); ++y) {
      auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
      auto* rw = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(wh->pixels) + y * wh->pitch);
      uint8_t* o = out + size_t(y) * c.w;
      for (int x = 0; x < c.w; ++x) {
        int through = int((rw[x] >> 8) & 255) - int((rb[x] >> 8) & 255);
        o[x] = through <= 0 ? 255 : through >= 255 ? 0 : uint8_t(255 - through);
      }
    }
    return c;
  }

  // The highest row the eyes cover.
  int EyesTop() {
    Coverage eyes = Cover({{GoodsType::Eyes}});
    for (int y = rows_.first; y < rows_.second; ++y)
      for (int x = 0; x < eyes.w; ++x)
        if (eyes.At(x, y) > 0) return y;
    ADD_FAILURE() << "no eyes drawn";
    return 0;
  }

  // How much of a layer shows past everything drawn over it (0 where it is hidden or absent).
  Coverage Shows(Pick layer) {
    Coverage own = Cover({layer}), over = Cover(DrawnOver(layer));
    for (size_t i = size_t(rows_.first) * own.w; i < size_t(rows_.second) * own.w; ++i)
      own.alpha[i] = uint8_t(own.alpha[i] * (255 - over.alpha[i]) / 255);
    return own;
  }

  // The hair as it shows on the model: its back and front layers past what is drawn over each.
  Coverage ShownHair() {
    Coverage back = Shows({GoodsType::Hair, 0}), front = Shows({GoodsType::Hair, 1});
    for (size_t i = size_t(rows_.first) * back.w; i < size_t(rows_.second) * back.w; ++i)
      if (front.alpha[i] > back.alpha[i]) back.alpha[i] = front.alpha[i];
    return back;
  }

  // The pieces (8-connected) of what a coverage shows.
  struct Piece {
    int pixels = 0, left = 0, right = 0, top = 0, bottom = 0;
  };
  std::vector<Piece> Pieces(const Coverage& c) const {
    std::vector<Piece> out;
    std::vector<uint8_t> seen(c.alpha.size(), 0);
    std::vector<int> stack;
    for (int y0 = rows_.first; y0 < rows_.second; ++y0)
      for (int x0 = 0; x0 < c.w; ++x0) {
        if (seen[size_t(y0) * c.w + x0] || c.alpha[size_t(y0) * c.w + x0] == 0) continue;
        Piece p{0, x0, x0, y0, y0};
        stack.assign(1, y0 * c.w + x0);
        seen[size_t(y0) * c.w + x0] = 1;
        while (!stack.empty()) {
          int i = stack.back(), x = i % c.w, y = i / c.w;
          stack.pop_back();
          ++p.pixels;
          p.left = std::min(p.left, x), p.right = std::max(p.right, x), p.bottom = std::max(p.bottom, y);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < rows_.first || nx >= c.w || ny >= rows_.second) continue;
              size_t k = size_t(ny) * c.w + nx;
              if (seen[k] || c.alpha[k] == 0) continue;
              seen[k] = 1;
              stack.push_back(int(k));
            }
        }
        out.push_back(p);
      }
    return out;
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
  std::pair<int, int> rows_{0, 1920};  // the rows Cover measures
};

TEST_F(ModelFit, NoHairShowsAboveOrBesideAHatThatHidesIt) {
  // The hats that hide the hair, one per mask (colour variants share their drawing and mask).
  std::vector<const DressData*> hats;
  std::set<std::string> masks;
  for (const DressData* h : Shapes(GoodsType::Hat))
    if (!h->ImgMask.empty() && masks.insert(h->ImgMask).second) hats.push_back(h);
  ASSERT_GE(hats.size(), 3u);
  rows_ = {0, 1000};  // the head and the hair down to the shoulders' length and beyond
  Wear({});
  const int eyes = EyesTop();
  for (const DressData* hat : hats)
    for (const DressData* hair : Shapes(GoodsType::Hair)) {
      SCOPED_TRACE(testing::Message() << "hat " << hat->ID << ", hair " << hair->ID);
      Wear({hair->ID, hat->ID});
      Coverage hatC = Cover({{GoodsType::Hat}}), hairC = ShownHair();
      // The hat's lower edge: in each column, the lowest pixel it covers whole. Below it is the
      // edge's soft rim, which shows what is behind the hat there: the hair that comes out
      // under it. Beside the hat the edge goes on at the height of the hat's outermost column.
      std::vector<int> edge(hatC.w, -1);
      int first = hatC.w, last = -1;
      for (int x = 0; x < hatC.w; ++x)
        for (int y = rows_.first; y < rows_.second; ++y)
          if (hatC.At(x, y) == 255) edge[x] = y, first = std::min(first, x), last = std::max(last, x);
      ASSERT_LE(first, last);
      for (int x = first + 1; x <= last; ++x)
        if (edge[x] < 0) edge[x] = edge[x - 1];
      int above = 0;
      std::vector<uint8_t> fault(hatC.alpha.size(), 0);
      for (int x = 0; x < hatC.w; ++x)
        for (int y = 0; y < edge[std::clamp(x, first, last)]; ++y)
          if (hairC.At(x, y) > 0) ++above, fault[size_t(y) * hatC.w + x] = 1;
      EXPECT_EQ(above, 0) << "hair pixels above the hat's lower edge";
      // Under the hat the hair comes out in whole pieces: the sides, the tails and the back all
      // hang down past the eyes. A piece that ends above them is a fringe tip the brim cut off.
      int tips = 0;
      for (const Piece& p : Pieces(hairC)) {
        if (p.bottom >= eyes) continue;
        ADD_FAILURE() << "a piece of hair of " << p.pixels << " pixels (x " << p.left << ".." << p.right << ", y "
                      << p.top << ".." << p.bottom << ") ends above the eyes (" << eyes << ")";
        ++tips;
        for (int y = p.top; y <= p.bottom; ++y)
          for (int x = p.left; x <= p.right; ++x)
            if (hairC.At(x, y) > 0) fault[size_t(y) * hatC.w + x] = 1;
      }
      if (above || tips) {
        int top = hatC.h, bottom = 0;
        for (int x = first; x <= last; ++x) bottom = std::max(bottom, edge[x]);
        for (int y = 0; y < hatC.h && top == hatC.h; ++y)
          for (int x = first; x <= last; ++x)
            if (hatC.At(x, y) > 0) top = y;
        Keep(hairC, hatC, fault, first - 40, top - 20, last - first + 80, bottom - top + 80,
             "hat_" + std::to_string(hat->ID) + "_" + std::to_string(hair->ID));
      }
    }
}

// Every hairstyle is drawn as solid hair with a soft rim: its outline is stroked 2.5 picture
// pixels wide, which softens at most the three pixels it crosses, so a translucent hair pixel
// lies within three picture pixels (as many screen pixels at the model's scale, rounded up) of
// solid hair. A strand line or a shine drawn across the outline (a tail's strands spread over
// its bounding box) is translucent hair further out.
TEST_F(ModelFit, EveryHairstyleIsSolidHairWithNoStrayStrands) {
  const int kRim = int(std::ceil(3 * kScale));
  rows_ = {0, 1000};
  for (const DressData* hair : Shapes(GoodsType::Hair)) {
    SCOPED_TRACE(testing::Message() << "hair " << hair->ID);
    Wear({hair->ID});
    Coverage c = Cover({{GoodsType::Hair}});
    int solid = 0, stray = 0, left = c.w, right = 0, top = c.h, bottom = 0;
    std::vector<uint8_t> fault(c.alpha.size(), 0);
    for (int y = rows_.first + kRim; y + kRim < rows_.second; ++y) {
      const uint8_t* row = c.alpha.data() + size_t(y) * c.w;
      for (int x = kRim; x + kRim < c.w; ++x) {
        if (row[x] == 255) ++solid;
        if (row[x] == 0 || row[x] == 255) continue;
        bool nextToSolid = false;
        for (int dy = -kRim; dy <= kRim && !nextToSolid; ++dy)
          for (int dx = -kRim; dx <= kRim && !nextToSolid; ++dx) nextToSolid = row[x + dx + dy * c.w] == 255;
        if (nextToSolid) continue;
        ++stray, fault[size_t(y) * c.w + x] = 1;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(solid, 10000) << "the hairstyle draws no solid hair";
    EXPECT_EQ(stray, 0) << "translucent hair apart from the solid hair in x " << left << ".." << right << ", y " << top
                        << ".." << bottom;
    if (stray)
      Keep(c, c, fault, left - 40, top - 40, right - left + 80, bottom - top + 80, "hair_" + std::to_string(hair->ID));
  }
}

// A boot's shaft goes over the trousers tucked into it: below the shaft's top no trouser cloth
// shows, neither over the shaft nor beside it (wide legs), whatever top is worn above.
TEST_F(ModelFit, NoTrouserClothShowsBelowTheTopOfABootShaft) {
  auto twoPieces = [](GoodsType slot) {
    std::vector<const DressData*> out;
    for (const DressData* d : Shapes(slot))
      if (d->ContainPieceID.size() > 1 && d->ContainPieceID[1] > 0) out.push_back(d);
    return out;
  };
  std::vector<const DressData*> trousers = twoPieces(GoodsType::Pants), boots = twoPieces(GoodsType::Shoes);
  ASSERT_GE(trousers.size(), 2u);
  ASSERT_GE(boots.size(), 2u);
  std::vector<const DressData*> tops = Shapes(GoodsType::Top);
  ASSERT_FALSE(tops.empty());
  rows_ = {960, 1920};  // from the knees down
  // Each boot's shaft top: in each column the highest pixel a shaft covers whole; beside the
  // shafts it goes on at the height of the nearest column they cover. A shaft is drawn alone,
  // so it is the same under any top and trousers.
  std::map<int, std::vector<int>> shaftTop;
  for (const DressData* boot : boots) {
    Wear({boot->ID});
    Coverage shaft = Cover({{GoodsType::Shoes, 1}});
    std::vector<int> edge(shaft.w, -1);
    for (int y = rows_.second - 1; y >= rows_.first; --y)
      for (int x = 0; x < shaft.w; ++x)
        if (shaft.alpha[size_t(y) * shaft.w + x] == 255) edge[x] = y;
    std::vector<int>& nearest = shaftTop[boot->ID] = edge;
    for (int x = 0; x < shaft.w; ++x)
      for (int k = 1; nearest[x] < 0 && k < shaft.w; ++k) {
        if (x - k >= 0 && edge[x - k] >= 0) nearest[x] = edge[x - k];
        if (x + k < shaft.w && edge[x + k] >= 0 && nearest[x] < 0) nearest[x] = edge[x + k];
      }
    ASSERT_GE(nearest[0], 0) << "no shaft drawn for " << boot->ID;
  }
  for (const DressData* top : tops)
    for (const DressData* pants : trousers)
      for (const DressData* boot : boots) {
        SCOPED_TRACE(testing::Message() << "top " << top->ID << ", trousers " << pants->ID << ", boots " << boot->ID);
        Wear({top->ID, pants->ID, boot->ID});
        Coverage cloth = Shows({GoodsType::Pants});
        const std::vector<int>& edge = shaftTop[boot->ID];
        int shown = 0, fromRow = cloth.h, left = cloth.w, right = 0;
        std::vector<uint8_t> fault(cloth.alpha.size(), 0);
        for (int y = rows_.first; y < rows_.second; ++y) {
          const uint8_t* row = cloth.alpha.data() + size_t(y) * cloth.w;
          for (int x = 0; x < cloth.w; ++x)
            if (row[x] > 0 && y > edge[x]) {
              ++shown, fault[size_t(y) * cloth.w + x] = 1;
              fromRow = std::min(fromRow, y), left = std::min(left, x), right = std::max(right, x);
            }
        }
        EXPECT_EQ(shown, 0) << "cloth from row " << fromRow << ", columns " << left << ".." << right;
        if (shown)
          Keep(cloth, Cover({{GoodsType::Shoes, 1}}), fault, left - 40, fromRow - 40, right - left + 80, 200,
               "boot_" + std::to_string(top->ID) + "_" + std::to_string(pants->ID) + "_" + std::to_string(boot->ID));
      }
}

// A top without a colour shift of its own (the sailor top) is drawn in its own colours after
// any colour-shifted top, pixel for pixel as on a model that wore no other top before.
TEST_F(ModelFit, ATopWithoutItsOwnColourLooksTheSameAfterAnyShiftedTop) {
  rows_ = {300, 1300};
  std::vector<const DressData*> plain, shifted;
  for (const DressData* d : Global::GetData<DressConfig>()->GetDataListByType(GoodsType::Top)) {
    if (d->ListHueVal.size() < 3)
      plain.push_back(d);
    else if (d->ListHueVal[0] != 0 || d->ListHueVal[1] != 1 || d->ListHueVal[2] != 1)
      shifted.push_back(d);
  }
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(shifted.empty());
  for (const DressData* own : plain) {
    Wear({own->ID});
    std::vector<uint32_t> fresh = Colours({{GoodsType::Top}});
    for (const DressData* before : shifted) {
      SCOPED_TRACE(testing::Message() << "top " << own->ID << " after " << before->ID);
      Wear({before->ID});
      body_->SetDress(own->ID);
      Settle();
      body_->HideAllPartShine();
      std::vector<uint32_t> after = Colours({{GoodsType::Top}});
      ASSERT_EQ(after.size(), fresh.size());
      size_t differ = 0;
      for (size_t i = 0; i < after.size(); ++i) differ += after[i] != fresh[i];
      EXPECT_EQ(differ, 0u) << "pixels differ";
    }
  }
}

}  // namespace
}  // namespace rr::test
