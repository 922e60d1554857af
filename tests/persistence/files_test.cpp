/*
 * Checks the Files functions against a real file system: where player data is kept, whole-file
 * reads and writes, and how names from outside become paths. SafeFileName rewrites a name into a
 * single path component, JoinInside accepts or refuses a relative path, and ResolveInside also
 * follows links on disk. Failures are expected as a false or empty result with an error log or a
 * reason, which LogCapture and the error strings make visible. The environment and the chosen data
 * folder belong to the whole process, so tests set what they need themselves.
 */
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "permission_bits.h"
#include "support/temp_folder.h"

namespace rr {
namespace {

using test::TempFolder;

// Sets an environment variable, or unsets it when value is null, and puts the former state back at
// the end of the scope. The name is kept as a pointer, so it must outlive the object, as a string
// literal does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one that was set but empty, and each is
    // restored as it was.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Files::DefaultDataFolder(), "/xdg/data/RunwayRivals");
  }
  {
    // A relative XDG_DATA_HOME counts as not set, so the path under HOME is used.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Files::DefaultDataFolder(), "/home/player/.local/share/RunwayRivals");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Files::DefaultDataFolder(), "/home/player/.local/share/RunwayRivals");
}

TEST(DataFolder, PrepareCreatesNestedFolderAndAdoptsIt) {
  TempFolder tmp;
  std::string folder = tmp / "a/b/RunwayRivals";
  // The slash at the end is passed on purpose: DataFolder must report the path without it.
  ASSERT_TRUE(Files::PrepareDataFolder(folder + "/"));
  EXPECT_TRUE(Files::IsDirectory(folder));
  EXPECT_EQ(Files::DataFolder(), folder);
  // Counts the entries of the new folder. Preparing it tests that it can be written, and that must
  // leave no file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0) << "the write probe is left behind";
}

TEST(DataFolder, UnwritableFolderIsOneErrorAndKeepsThePreviousFolder) {
  TempFolder tmp;
  ASSERT_TRUE(Files::PrepareDataFolder(tmp / "good"));
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "plainfile", "x"));

  // The two readonly cases need this when the tests run as root. It is declared after tmp, so its
  // destructor runs first and the right to write is back before tmp is destroyed.
  testing::PermissionBitsHold asPlayer;
  ASSERT_TRUE(testing::PermissionBitsHold::HoldIn(tmp.Path())) << "a write-protected folder must refuse the test";
  ASSERT_EQ(mkdir((tmp / "readonly").c_str(), 0555), 0);
  // Three ways to fail: a parent that is a plain file, a folder without write permission, and a
  // new folder inside such a folder.
  const std::string bad[] = {tmp / "plainfile/sub", tmp / "readonly", tmp / "readonly/inner"};
  for (const auto& folder : bad) {
    SCOPED_TRACE(folder);
    // A new capture for each folder, so the single error line is counted for this attempt alone.
    LogCapture log;
    EXPECT_FALSE(Files::PrepareDataFolder(folder));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count("data folder", LogLevel::Error), 1) << log.Dump();
    EXPECT_EQ(Files::DataFolder(), tmp / "good");
  }
}

TEST(WholeFiles, AtomicWriteRoundTripsBytesAndLeavesNoTemporaries) {
  TempFolder tmp;
  std::string path = tmp / "record.json";
  // The length is given because the text holds a zero byte, at which the constructor would
  // otherwise stop: a, zero, b, 0xFF and newline make 5.
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(Files::WriteFileAtomic(path, "an older, longer content"));
  // Shorter than what the file held before, so leftover bytes of the old content would show.
  ASSERT_TRUE(Files::WriteFileAtomic(path, binary));
  EXPECT_EQ(Files::ReadFile(path), binary);
  ASSERT_TRUE(Files::WriteFileAtomic(path, ""));
  // An empty file reads as an empty string, which differs from the empty optional of a failed
  // read.
  EXPECT_EQ(Files::ReadFile(path), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);
}

TEST(WholeFiles, FailedWriteKeepsWhatWasThere) {
  TempFolder tmp;
  // A folder with something in it stands where the file should go, so it cannot be replaced, and
  // its child must survive the attempt.
  ASSERT_TRUE(Files::MakeDirs(tmp / "taken/child"));
  {
    LogCapture log;
    EXPECT_FALSE(Files::WriteFileAtomic(tmp / "taken", "new"));
    EXPECT_EQ(log.Count("cannot write", LogLevel::Error), 1);
  }
  EXPECT_TRUE(Files::IsDirectory(tmp / "taken/child"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1) << "temporary left behind";

  LogCapture log;
  // The parent folders do not exist, and a write must fail instead of creating them.
  EXPECT_FALSE(Files::WriteFileAtomic(tmp / "missing/folder/x", "new"));
  EXPECT_EQ(log.Count("cannot write", LogLevel::Error), 1);
}

TEST(WholeFiles, ReadRefusesFifosAndFilesOverTheCapAtOnce) {
  TempFolder tmp;
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);  // opening it blocking would wait for a writer
  ASSERT_TRUE(Files::WriteFileAtomic(tmp / "ten", "0123456789"));
  struct Case {
    std::string path;
    size_t cap;
    const char* why;
  } cases[] = {{tmp / "pipe", SIZE_MAX, "not a regular file"},
               {"/dev/zero", SIZE_MAX, "not a regular file"},
               {tmp / "ten", 9, "larger than 9 bytes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(Files::ReadFile(c.path, &error, c.cap).has_value());
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // The cap is inclusive: 10 bytes pass a cap of 10. The error pointer may be null.
  EXPECT_EQ(Files::ReadFile(tmp / "ten", nullptr, 10), "0123456789");
}

TEST(WholeFiles, ReadMissingOrFolderGivesNothingAndSaysWhy) {
  TempFolder tmp;
  for (const std::string& path : {tmp / "nope", tmp.Path()}) {
    std::string error;
    EXPECT_FALSE(Files::ReadFile(path, &error).has_value()) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_FALSE(Files::Exists(tmp / "nope"));
  EXPECT_TRUE(Files::Exists(tmp.Path()));
}

TEST(SafeFileName, MapsOutsideNamesToOneHarmlessComponent) {
  struct Case {
    std::string in, out;
  };
  // Bytes that could act as a path are written as % and two hex digits. A dot is escaped at the
  // start or after a kept dot: "a...b" keeps the first, escapes the second and keeps the third,
  // giving "a.%2E.b". Since % becomes %25, the lone "%" for an empty name cannot come from another
  // name.
  const Case cases[] = {
      {"shirt_012.png", "shirt_012.png"},
      {"", "%"},
      {".", "%2E"},
      {"..", "%2E."},
      {"../../etc/passwd", "%2E.%2F.%2E%2Fetc%2Fpasswd"},
      {"/abs", "%2Fabs"},
      {"a\\b", "a%5Cb"},
      {"50%", "50%25"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"line\nbreak", "line%0Abreak"},
      {".hidden", "%2Ehidden"},
      {"a...b", "a.%2E.b"},
      {"连衣裙 01.png", "连衣裙 01.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(Files::SafeFileName(c.in), c.out) << c.in;
}

TEST(SafeFileName, LongNamesAreCappedWithoutCollidingOrSplittingCharacters) {
  std::string base(200, 'x');
  std::set<std::string> seen;
  // The four names share their first 200 bytes, so a plain cut within those would make them equal.
  for (const std::string& tail : {std::string("1"), std::string("2"), std::string("/"), std::string("é")}) {
    std::string safe = Files::SafeFileName(base + tail);
    EXPECT_LE(safe.size(), Files::kMaxFileNameBytes);
    EXPECT_TRUE(seen.insert(safe).second) << safe;
  }
  std::string wide;
  for (int i = 0; i < 80; ++i) wide += "é";  // two bytes each
  std::string safe = Files::SafeFileName(wide);
  EXPECT_LE(safe.size(), Files::kMaxFileNameBytes);
  // The part before '~' is what is kept of the name. With two-byte characters its length must be
  // even.
  std::string kept = safe.substr(0, safe.find('~'));
  EXPECT_EQ(kept.size() % 2, 0u) << "a character was cut in half";
  // Each % becomes three bytes, 357 in all, so the kept part must end at a multiple of three.
  std::string escapes = Files::SafeFileName(std::string(119, '%'));
  EXPECT_LE(escapes.size(), Files::kMaxFileNameBytes);
  EXPECT_EQ(escapes.find('~') % 3, 0u) << "an escape was cut in half: " << escapes;
}

TEST(SafeFileName, NeverYieldsAnEscapeForAnyByte) {
  for (int a = 0; a < 256; ++a) {
    for (int b : {0, int('.'), int('/'), int('a'), 0xC3}) {
      // The byte stands first and last, to meet the rules for a leading dot and for a dot after
      // another: "..." must come out without ".." or a dot in front.
      std::string name{char(a), char(b), char(a)};
      std::string safe = Files::SafeFileName(name);
      ASSERT_FALSE(safe.empty());
      EXPECT_EQ(safe.find('/'), std::string::npos) << a << "," << b;
      EXPECT_EQ(safe.find('\0'), std::string::npos) << a << "," << b;
      EXPECT_EQ(safe.find(".."), std::string::npos) << a << "," << b;
      EXPECT_NE(safe.front(), '.') << a << "," << b;
    }
  }
}

TEST(JoinInside, AcceptsPathsThatStayInsideAndRefusesTheRest) {
  struct Case {
    std::string folder;
    std::string name;
    std::optional<std::string> joined;
  };
  // Empty and "." parts are dropped, and ".." matters as a whole part, so "a..b" passes.
  // "Pics/..", "." and "" are refused because they name the folder itself and nothing inside it.
  const Case cases[] = {
      {"/data", "a.png", "/data/a.png"},
      {"/data/", "Pics/a.png", "/data/Pics/a.png"},
      {"/data", "./Pics//a.png", "/data/Pics/a.png"},
      {"/data", "a..b", "/data/a..b"},
      {"/data", "..", std::nullopt},
      {"/data", "../other", std::nullopt},
      {"/data", "Pics/../../x", std::nullopt},
      {"/data", "Pics/..", std::nullopt},
      {"/data", "/etc/passwd", std::nullopt},
      {"/data", "", std::nullopt},
      {"/data", ".", std::nullopt},
      {"/data", std::string("a\0b", 3), std::nullopt},
      {"", "a.png", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(Files::JoinInside(c.folder, c.name), c.joined);
    EXPECT_EQ(log.Count("refused the path", LogLevel::Error), c.joined ? 0 : 1);
  }
}

TEST(ResolveInside, FollowsLinksAndRefusesControlBytes) {
  TempFolder tmp, outside;
  std::filesystem::create_directories(tmp / "out");
  std::filesystem::create_directory_symlink(outside.Path(), tmp / "escape");
  std::filesystem::create_directory_symlink(tmp / "out", tmp / "alias");
  // The target x.png is not created, so a link that leads outside must be refused even when it
  // points at nothing.
  std::filesystem::create_symlink(outside / "x.png", tmp / "out/link.png");
  struct Case {
    const char* name;
    bool accepted;
    const char* why;
  } cases[] = {
      {"out/a.png", true, ""},
      {"new/folder/a.png", true, ""},
      {"alias/a.png", true, ""},  // a link that stays inside is fine
      {"escape/a.png", false, "leads outside"},
      {"escape/../escape/a.png", false, "leads outside"},
      {"out/link.png", false, "leads outside"},
      {"../a.png", false, "leads outside"},
      {"/tmp/a.png", false, "relative path"},
      {"", false, "relative path"},
      {"out/a\nb.png", false, "control byte"},
      {"out/\x1b[2Ja.png", false, "control byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    std::optional<std::string> path = Files::ResolveInside(tmp.Path(), c.name, &why);
    EXPECT_EQ(path.has_value(), c.accepted) << why;
    if (path) {
      // rfind with position 0 tests for a prefix. The folder is made canonical because links in
      // its own path are resolved too, and the slash keeps a sibling whose name merely starts the
      // same from passing.
      EXPECT_EQ(path->rfind(std::filesystem::canonical(tmp.Path()).string() + "/", 0), 0u) << *path;
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace rr
