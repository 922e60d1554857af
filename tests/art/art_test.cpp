// The generated picture set: complete, decodable, drawn, and the same on every run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/art/sprite_list.h"

// POSIX leaves it to the program to declare this; it hands the test's own environment to the
// generator.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kList = fs::path(RR_TESTS_DIR) / ".." / "tools" / "art" / "sprites.txt";
const fs::path kSprites = fs::path(RR_GEN_DIR) / "Sprites";
const fs::path kGenerator = fs::path(RR_GEN_DIR) / ".." / "tools" / "art" / "rr_art";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses EXPECT because ASSERT needs a function returning void. After a parse error the callers
// still get whatever entries were filled in.
std::vector<art::SpriteEntry> ListedSprites() {
  std::vector<art::SpriteEntry> entries;
  std::string error;
  EXPECT_TRUE(art::ParseSpriteList(ReadAll(kList), entries, error)) << error;
  return entries;
}

// Runs the generator without a shell; returns its exit status.
int RunGenerator(const std::vector<std::string>& args) {
  std::vector<std::string> all = {kGenerator.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so all must not change from here until the spawn. The
  // list has to end with a null pointer.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A generator ended by a signal gives -1, as do a failed spawn and a failed wait, so -1 cannot
  // be confused with a real exit status, which is 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// folder must stay declared before path: members are initialised in that order, and path reads
// folder. The directory lasts as long as this object.
struct TempDir {
  rr::test::TempFolder folder{"art"};
  fs::path path = folder.Path();
};

}  // namespace

TEST(ArtSet, EverySpriteDecodesAtItsListedSizeAndIsDrawn) {
  auto entries = ListedSprites();
  ASSERT_FALSE(entries.empty());
  for (auto& e : entries) {
    SCOPED_TRACE(e.name);
    fs::path file = kSprites / (e.name + ".png");
    ASSERT_TRUE(fs::exists(file)) << file;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Whatever format the file had, this gives four bytes per pixel in the order red, green, blue,
    // alpha, so p[3] below is the alpha.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, e.width);
    EXPECT_EQ(s->h, e.height);
    size_t opaque = 0, clear = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, since a row may be padded beyond width times 4.
      auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = row + x * 4;
        if (p[3] > 0) ++opaque;
        if (p[3] < 255) ++clear;
        // Collecting stops at 64 colours, which is ample for the check for 16 and keeps the set
        // small on large pictures. Alpha is widened to unsigned before the shift, because 128 or
        // more shifted by 24 does not fit an int.
        if (colours.size() < 64) colours.insert(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
      }
    }
    EXPECT_GT(opaque, 0u) << "nothing drawn";
    // Entries marked flat may be a single colour, so only the others must show variety.
    if (!e.flat) {
      EXPECT_GE(colours.size(), 16u) << "looks like a flat placeholder";
    }
    SDL_FreeSurface(s);
  }
}

TEST(ArtSet, NamesTheGameLooksUpExist) {
  std::set<std::string> names;
  for (auto& e : ListedSprites()) names.insert(e.name);
  std::vector<std::string> wanted = {"按钮红1", "按钮绿", "按钮蓝1", "城市名片1", "城市名片2", "城市名片3"};
  // The range includes both ends, which makes 19 head pictures; the first, 1000, is also the
  // default icon of a new profile.
  for (int id = 1000; id <= 1018; ++id) wanted.push_back("head_" + std::to_string(id));
  for (auto& n : wanted) EXPECT_TRUE(names.count(n)) << n;
  size_t cities = 0, themes = 0;
  for (auto& n : names) {
    // rfind with position 0 can match only at the start, so this is a prefix test, and each match
    // adds 1.
    cities += n.rfind("city/", 0) == 0;
    themes += n.rfind("theme/", 0) == 0;
  }
  EXPECT_GE(cities, 24u);
  EXPECT_GE(themes, 9u);
}

TEST(ArtGenerator, ASecondRunWritesTheSameBytes) {
  TempDir out;
  // The work is split over two jobs, so the order in which they finish must not show in the files.
  ASSERT_EQ(RunGenerator({"--list", kList.string(), "--out", out.path.string(), "--jobs", "2"}), 0);
  for (auto& e : ListedSprites()) {
    SCOPED_TRACE(e.name);
    std::string again = ReadAll(out.path / (e.name + ".png"));
    ASSERT_FALSE(again.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print two whole binary files.
    EXPECT_TRUE(again == ReadAll(kSprites / (e.name + ".png"))) << "bytes differ";
  }
}

TEST(ArtGenerator, RefusesAListWithoutADrawingAndWritesNothing) {
  TempDir dir;
  fs::path list = dir.path / "list.txt";
  // The star comes first in the list, so a generator that wrote each picture as it read the line
  // would leave star.png behind. The unnamed stream closes at the end of this statement, so the
  // text is on disk before the generator starts.
  std::ofstream(list) << "ui/star 96 96\nui/no_such_picture 10 10\n";
  fs::path out = dir.path / "out";
  EXPECT_EQ(RunGenerator({"--list", list.string(), "--out", out.string()}), 1);
  EXPECT_FALSE(fs::exists(out / "ui" / "star.png"));
}

TEST(SpriteList, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expect;  // part of the error
  };
  // A repeated name is refused even when the sizes differ. Names that could lead outside the
  // output folder are refused too. Borders of 5 on both sides of a 10 pixel picture add up to 10
  // and leave no middle to stretch.
  const Case cases[] = {
      {"a 10\n", "line 1"},
      {"a 10 10\n# note\na 12 12\n", "duplicate"},
      {"a 0 10\n", "bad size"},
      {"a 10 x\n", "bad size"},
      {"../escape 10 10\n", "plain relative name"},
      {"/abs 10 10\n", "plain relative name"},
      {"ui//b 10 10\n", "plain relative name"},
      {"a 10 10 slice=5,5,5,5\n", "no middle"},
      {"a 100 100 slice=5,5,5\n", "four borders"},
      {"a 10 10 shiny\n", "unknown option"},
      {"# only comments\n", "no sprites"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<art::SpriteEntry> out;
    std::string error;
    EXPECT_FALSE(art::ParseSpriteList(c.text, out, error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(SpriteList, ReadsSizesSlicesAndFlags) {
  std::vector<art::SpriteEntry> out;
  std::string error;
  ASSERT_TRUE(art::ParseSpriteList("# kit\nui/panel 840 1040 slice=96,140,96,96\r\nui/white 1 1 flat\n", out, error))
      << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].name, "ui/panel");
  EXPECT_EQ(out[0].height, 1040);
  EXPECT_TRUE(out[0].sliced);
  EXPECT_EQ(out[0].slice, (std::array<int, 4>{96, 140, 96, 96}));
  EXPECT_EQ(out[0].line, 2);
  EXPECT_TRUE(out[1].flat);
  EXPECT_FALSE(out[1].sliced);
}
