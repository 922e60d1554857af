// The battle photo: taken in the photo phase, written to the photo folder, listed in the
// gallery, shown as a print and shared; the rating prompt that phase opens at level 3.
#include "battle_fixture.h"

#include <filesystem>
#include <regex>

#include "pictures/texture_tool.h"
#include "platform/core/capture.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "platform/devices/android_bridge.h"

using namespace rr;
using namespace rr::test;

namespace {

FightResultView* Result() {
  return Global::VM->IsViewOpened<FightResultView>() ? Global::VM->GetView<FightResultView>() : nullptr;
}

// A battle at `level` played up to its photo phase.
FightView* ToPhotoPhase(BattleGame& g, int level) {
  // Level, stage and context have to agree and be in place before the fight opens. The level also
  // decides whether the rating prompt appears in the photo phase.
  Storage::SetCurrentPlayGameLevel(level);
  GameDataTool::SetSelect_stage(level);
  g.Context(level, 2);
  g.Ads("reward");
  FightView* v = g.Fight();
  if (!v) return nullptr;
  // Each step has its own time limit and returns null when it runs out, so a caller that checks
  // the result stops there and does not go on with a battle stuck in an earlier phase.
  if (!g.h->RunUntil([] { return Result() != nullptr; }, 30)) return nullptr;
  if (!g.h->RunUntil([&] { return Shown(*g.h, "FightResultView:BG/panel/NormalRewardsBox/btnClose"); }, 6))
    return nullptr;
  if (!g.h->Tap("FightResultView:BG/panel/NormalRewardsBox/btnClose")) return nullptr;
  if (!g.h->RunUntil([&] { return v->curstatu == PKStatu::合影; }, 8)) return nullptr;
  // A short pause after the phase change, so that callers find the photo panel ready for a tap.
  g.h->RunFor(0.3);
  return v;
}

// Returns one entry for each line that ends in a newline: "a\nb\n" gives a and b, while in "a\nb"
// the unfinished b is dropped. A gallery file that does not exist reads as an empty list.
std::vector<std::string> GalleryIndex() {
  std::vector<std::string> lines;
  std::string text = Files::ReadFile(Files::DataFolder() + "/" + TextureTool::kGalleryIndex).value_or("");
  for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  return lines;
}

}  // namespace

TEST(BattlePhoto, TwoPhotosInOneBattleAreTwoFilesInTheGalleryEachWithAPrintAndShare) {
  BattleGame g;
  FightView* v = ToPhotoPhase(g, 12);
  ASSERT_NE(v, nullptr);
  std::vector<std::string> paths;
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot);
    if (shot == 0)
      ASSERT_TRUE(g.h->Tap("FightView:Photo/btnPhoto")) << g.h->LastTap().Describe();
    else
      v->OnClickPhoto();  // the panel hides the photo button after a print; the screen still takes another
    // The panel disappears with the tap itself, so its buttons are not part of the picture.
    EXPECT_FALSE(Shown(*g.h, "FightView:Photo"));
    ASSERT_TRUE(g.h->RunUntil([&] { return Shown(*g.h, "FightView:Photo/btnShare"); }, 5));
    EXPECT_FALSE(Shown(*g.h, "FightView:Photo/btnPhoto"));
    EXPECT_TRUE(Shown(*g.h, "FightView:Picture"));
    EXPECT_FALSE(Shown(*g.h, "FightView:imgScreenLight"));
    ASSERT_FALSE(v->_photoFileBytes.empty());
    // The bytes kept in the view and the file on disk must be the same, since the print is shown
    // from one and the gallery lists the other.
    EXPECT_EQ(Files::ReadFile(v->_photoFilePath).value_or(""),
              std::string(v->_photoFileBytes.begin(), v->_photoFileBytes.end()));
    // A PNG starts with one non-letter byte followed by the letters PNG, so index 1 is enough to
    // tell the format.
    EXPECT_EQ(v->_photoFileBytes[1], 'P') << "PNG bytes under the .jpg name";
    auto* print = g.h->Find("FightView:Picture/imgPicture")->GetComponent<Image>();
    EXPECT_TRUE(print->sprite.starts_with("photo:"));
    paths.push_back(v->_photoFilePath);
  }
  EXPECT_NE(paths[0], paths[1]);
  // The index must list both files in the order they were taken, with nothing else in it.
  EXPECT_EQ(GalleryIndex(), paths);
  EXPECT_EQ(std::filesystem::path(paths[0]).parent_path(),
            std::filesystem::path(Files::DataFolder()) / "DCIM" / "Game");

  ASSERT_TRUE(g.h->Tap("FightView:Photo/btnShare")) << g.h->LastTap().Describe();
  EXPECT_TRUE(Shown(*g.h, "FightView:Photo")) << "sharing returns at once";
  // Sharing puts a copy of the latest photo, here the second one, into the shared folder under its
  // own file name.
  EXPECT_TRUE(Files::Exists(Files::DataFolder() + "/shared/" + std::filesystem::path(paths[1]).filename().string()));
}

TEST(BattlePhoto, APhotoNameIsGmEighteenDigitsOfFileTimeAndDotJpg) {
  BattleGame g;
  // The clock is set by hand, so two calls without a frame between them really fall on the same
  // time.
  g.h->SetNow("2026-03-02 10:00:00");
  std::string a = TextureTool::GetFileNameToTime();
  std::string b = TextureTool::GetFileNameToTime();  // the same tick
  g.h->RunFrames(1);
  std::string c = TextureTool::GetFileNameToTime();
  std::regex form("gm[0-9]{18}\\.jpg");
  for (const std::string& name : {a, b, c}) EXPECT_TRUE(std::regex_match(name, form)) << name;
  // Two names from the same tick must still differ, or the second photo would overwrite the first.
  EXPECT_NE(a, b);
  // Skips the two letters gm and reads the 18 digits; they fit into a signed 64-bit integer, which
  // holds up to about 9.2e18.
  int64_t ta = std::stoll(a.substr(2, 18)), tc = std::stoll(c.substr(2, 18));
  // 100 ns since 1601: the set clock's epoch seconds, plus the offset of 1970.
  int64_t epoch = Engine::Current()->Clock().NowEpoch();
  // The allowed difference of 1e7 units of 100 ns is one second, because NowEpoch gives whole
  // seconds.
  EXPECT_NEAR(double(tc), double(epoch * 10'000'000 + 116'444'736'000'000'000), 1e7);
  EXPECT_NEAR(double(tc - ta), 1e7 / 60, 2) << "a frame later is a sixtieth of a second later";
}

TEST(BattlePhoto, APrintNarrowerThan1070GrowsToSixtyFourPercentOfTheScreen) {
  BattleGame g;
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{720, 1280, 1080.0f / 720 * 0.64f}, {1080, 1920, 1.0f}, {1069, 1900, 1080.0f / 1069 * 0.64f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    CapturedImage img;
    img.width = c.w;
    img.height = c.h;
    // Three bytes per pixel, all the same value: only the size of the picture matters here, not
    // its content.
    img.rgb.assign(size_t(c.w) * size_t(c.h) * 3, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, png));
    std::optional<std::string> sprite = TextureTool::getInstance().GetSpriteByFiLeBytes(png);
    ASSERT_TRUE(sprite);
    Node* n = g.h->Root()->CreateChild("print");
    auto* image = n->AddComponent<Image>();
    image->sprite = *sprite;
    Vec2 size;
    ASSERT_TRUE(SpriteStore::Shared().Size(*sprite, size));
    // The store must report the size in pixels as encoded, because the node's rectangle is set
    // from it before scaling.
    EXPECT_EQ(size.x, float(c.w));
    n->SetRectSize(size);
    TextureTool::SetPhotoNewScale(image);
    EXPECT_NEAR(n->LocalScale().x, c.scale, 1e-4);
    EXPECT_NEAR(n->LocalScale().y, c.scale, 1e-4);
    // Removes the print, so the next size starts without a leftover node of the same name under
    // the root.
    Node::Destroy(n);
  }
  // Bytes that are not a picture give an empty optional instead of a sprite name.
  EXPECT_FALSE(TextureTool::getInstance().GetSpriteByFiLeBytes({'n', 'o', 'p', 'e'}));
}

TEST(BattlePhoto, APhotoFolderThatCannotBeUsedGivesNoBytesNoPrintAndOneLine) {
  struct Case {
    const char* name;
    std::string folder;  // "${data}" is the data folder
    const char* line;
  } cases[] = {
      {"a file", "${data}/taken", "is not a folder"},
      {"outside the data folder", "/tmp/rr-photo-elsewhere", "is not inside the data folder"},
      {"climbing out", "${data}/../rr-photo-up", "is not inside the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleGame g;
    // Creates a plain file called taken, so the first case points the photo folder at something
    // that exists but is not a folder.
    ASSERT_TRUE(Files::WriteFileAtomic(Files::DataFolder() + "/taken", "x"));
    FightView* v = ToPhotoPhase(g, 12);
    ASSERT_NE(v, nullptr);
    Settings::Current().Set("photo_folder", c.folder);
    // Counted just before the tap, so lines logged on the way to the photo phase do not affect the
    // result.
    int before = g.h->Logs().Count(c.line);
    ASSERT_TRUE(g.h->Tap("FightView:Photo/btnPhoto")) << g.h->LastTap().Describe();
    g.h->RunFor(1.5);
    EXPECT_EQ(g.h->Logs().Count(c.line) - before, 1);
    EXPECT_TRUE(v->_photoFileBytes.empty());
    EXPECT_FALSE(Shown(*g.h, "FightView:Picture"));
    EXPECT_TRUE(Shown(*g.h, "FightView:Photo/btnPhoto")) << "the panel comes back so play goes on";
    EXPECT_TRUE(Shown(*g.h, "FightView:Photo/btnHome"));
    EXPECT_TRUE(GalleryIndex().empty());
    // A refused folder must not be created either, so the path outside the data folder has to stay
    // absent after the tap.
    EXPECT_FALSE(Files::Exists("/tmp/rr-photo-elsewhere"));
  }
}

// The prompt appears in all three cases, even when the answer is to allow; only the photo depends
// on the answer.
TEST(BattlePhoto, WithoutThePermissionThePromptShowsAndNoPhotoIsTaken) {
  struct Case {
    const char* answer;
    bool photo, prompt;
  } cases[] = {{"allow", true, true}, {"deny", false, true}, {"never", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    BattleGame g;
    Settings::Current().Set("permission_mode", "ask");
    FightView* v = ToPhotoPhase(g, 12);
    ASSERT_NE(v, nullptr);
    std::string error;
    // The answer is scripted before the tap, so it is already there when the photo button asks for
    // the permission.
    ASSERT_TRUE(GameCommands::Instance().Run("bridge.permission", {c.answer}, &error)) << error;
    ASSERT_TRUE(g.h->Tap("FightView:Photo/btnPhoto")) << g.h->LastTap().Describe();
    EXPECT_EQ(Global::VM->IsViewOpened("PromptBoxView"), c.prompt);
    g.h->RunFor(1.5);
    EXPECT_EQ(!v->_photoFileBytes.empty(), c.photo);
    // The scripted answer is set statically and not held by the game object, so it is taken back
    // before the next case builds a new game.
    AndroidBridge::SetScriptedAnswer(std::nullopt);
  }
}

TEST(BattlePhoto, EveryBattleAtLevelThreeOpensTheRatingPromptInItsPhotoPhase) {
  // Level 4 is the counterexample: the same path to the photo phase must leave the prompt closed
  // and the counter where it was.
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    BattleGame g;
    // Taken before the battle, so the check sees only the openings this battle adds: one at level
    // 3 and none at level 4.
    int opens = Storage::GetInt("RepuOpenCount");
    ASSERT_NE(ToPhotoPhase(g, level), nullptr);
    EXPECT_EQ(Global::VM->IsViewOpened("ReputationView"), level == 3);
    EXPECT_EQ(Storage::GetInt("RepuOpenCount") - opens, level == 3 ? 1 : 0);
  }
}
