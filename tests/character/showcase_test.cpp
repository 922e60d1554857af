// Plays tests/replays/character_showcase.txt: dresses the model and photographs her.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "character_fixture.h"

namespace rr::test {
namespace {

// A random outfit the way a stylist would pick one: a dress, or a top with trousers or a
// skirt; always shoes and hair; a few accessories and make-up by coin toss.
void RandomOutfit(RoleBody& body) {
  auto pick = [](GoodsType slot) {
    std::vector<const DressData*> items = Global::GetData<DressConfig>()->GetDataListByType(slot);
    return items.empty() ? 0 : items[Random::Range(0, int(items.size()))]->ID;
  };
  auto coin = [] { return Random::Range(0, 2) == 1; };
  std::vector<int> wear;
  if (coin()) {
    wear.push_back(pick(GoodsType::Dress));
  } else {
    wear.push_back(pick(GoodsType::Top));
    wear.push_back(pick(coin() ? GoodsType::Pants : GoodsType::Skirts));
  }
  for (GoodsType s : {GoodsType::Shoes, GoodsType::Hair, GoodsType::Eyes, GoodsType::Lipstick, GoodsType::Eyelash})
    wear.push_back(pick(s));
  for (GoodsType s : {GoodsType::Socks, GoodsType::Necklace, GoodsType::Earrings, GoodsType::Bag, GoodsType::Hat,
                      GoodsType::Blusher, GoodsType::Eyeshadow, GoodsType::Eyeliner, GoodsType::Bracelet})
    if (coin()) wear.push_back(pick(s));
  for (int id : wear) body.SetDress(id);
}

class CharacterShowcase : public CharacterTest {
 protected:
  // Renders the screen; make-up mode frames the face as the make-up view does.
  void Shot(const std::string& name) {
    bool makeUp = body_->Data->primpType == PrimpType::MakeUp;
    float scale = makeUp ? 3.4f : 1.2f;
    model_->SetLocalScale({scale, scale, 1});
    model_->SetAnchoredPosition({0, makeUp ? -520 * scale + 60 : -30});
    // A few frames, as on screen: the layers that hold still become one picture (the shine of
    // the last item put on still runs between them).
    for (int i = 0; i < 3; ++i) {
      engine_->Step(1.0 / 60);
      target_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
    }
    EXPECT_GE(target_.Scene()->LastStats().cachedDraws, 1) << name;
    // The same moment drawn layer by layer looks the same.
    DrawCache* cache = model_->FindChild("Layers") ? model_->FindChild("Layers")->GetComponent<DrawCache>() : nullptr;
    ASSERT_TRUE(cache) << name;
    cache->SetEnabled(false);
    layerByLayer_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
    cache->SetEnabled(true);
    int worst = 0;
    for (int y = 0; y < 1920; y += 2)
      for (int x = 0; x < 1080; x += 2) {
        SDL_Color a = target_.Pixel(x, y), b = layerByLayer_.Pixel(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    EXPECT_LE(worst, 6) << name;  // 8-bit rounding of blending twice
    CapturedImage img;
    ASSERT_TRUE(target_.ReadRgb(img));
    // The girl is on the picture: the centre column is not the backdrop's plain colour alone.
    int x = 540, differing = 0;
    SDL_Color bg = target_.Pixel(20, makeUp ? 960 : 1880);
    for (int y = 200; y < 1800; y += 8) {
      SDL_Color p = target_.Pixel(x, y);
      differing += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 40;
    }
    EXPECT_GT(differing, 100) << name;
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, png));
    const char* dir = std::getenv("RR_CHARACTER_SHOTS");
    std::filesystem::path out = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    ASSERT_TRUE(SavePng(png, (out / (name + ".png")).string()));
    ++shots_;
  }
  OffscreenTarget target_;
  int shots_ = 0;
  OffscreenTarget layerByLayer_;
};

TEST_F(CharacterShowcase, PlaysTheShowcaseScript) {
  LogCapture log;
  std::ifstream file(RR_TESTS_DIR "/replays/character_showcase.txt");
  ASSERT_TRUE(file);
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd) || cmd[0] == '#') continue;
    SCOPED_TRACE("showcase line " + std::to_string(number) + ": " + line);
    if (cmd == "seed") {
      int seed = 0;
      words >> seed;
      Random::Seed(uint64_t(seed));
    } else if (cmd == "body") {
      int id = 0;
      words >> id;
      RoleBodyDataPtr data = GameDataTool::GetDefaultRoleBodyData(0.9f);
      data->dicBodyID().Set(GoodsType::Body, id);
      body_->ReView(std::make_shared<RoleBodyViewData>(data));
    } else if (cmd == "backdrop") {
      int id = 0;
      words >> id;
      const DressData* bg = GameDataTool::GetDressData(id);
      ASSERT_TRUE(bg && !bg->ContainPieceID.empty());
      backdrop_->GetComponent<Image>()->sprite = GameDataTool::GetPieceData(bg->ContainPieceID[0])->ImgName;
      backdrop_->GetComponent<Image>()->color = {1, 1, 1, 1};
    } else if (cmd == "random") {
      RandomOutfit(*body_);
    } else if (cmd == "wear") {
      for (int id; words >> id;) body_->SetDress(id);
    } else if (cmd == "tuck") {
      std::string on;
      words >> on;
      body_->SetMaskSwitch(GoodsType::Top, on == "on");
    } else if (cmd == "mode") {
      std::string m;
      words >> m;
      body_->ShowMode(m == "makeup" ? PrimpType::MakeUp : PrimpType::DressUp);
    } else if (cmd == "shot") {
      std::string name;
      words >> name;
      Settle();
      RunFor(2.0);  // the shine and the brush sparkles of the last items have faded
      Shot(name);
    } else {
      FAIL() << "unknown showcase command " << cmd;
    }
  }
  EXPECT_GE(shots_, 10);
  EXPECT_EQ(log.Count("", LogLevel::Error), 0) << log.Dump();
}

}  // namespace
}  // namespace rr::test
