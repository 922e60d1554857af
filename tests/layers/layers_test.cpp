/*
 * Reads the quoted includes out of the source tree and fails when they break the layering.
 * ProductIncludes turns the tree into file and header pairs; LayerFaults looks in them for
 * forbidden directions and folder cycles, while UndeclaredIncludes compares them with the library
 * dependencies that DeclaredFolders reads from CMake. Both checkers take plain lists and return
 * fault lines, so two tests run them on the real tree and two feed them made-up includes and
 * compare the exact text. Paths must start at the source root and use forward slashes, because
 * folders are told apart by string comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One `#include "..."` of the product code: the including file and the included one, both as
// paths from the source root.
struct Include {
  std::string file, header;
};

// The folder a file sits in ("shell", "platform/core", ...).
std::string FolderOf(const std::string& path) {
  // "platform/core/n.h" gives "platform/core", so a nested folder counts as a folder of its own.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test; the slash keeps a folder such as platform_x out.
bool UnderPlatform(const std::string& path) { return path.rfind("platform/", 0) == 0; }
bool Under(const std::string& path, const char* folder) { return path.rfind(folder, 0) == 0; }

// What is wrong with the includes, one line each naming the files: a platform file including a
// game header, a game file reaching past the engine's interfaces into its backends (only the
// program, app/, chooses and installs those), and every cycle between folders with the includes
// that make it.
std::vector<std::string> LayerFaults(const std::vector<Include>& includes) {
  std::vector<std::string> faults;
  std::map<std::string, std::set<std::string>> edges;
  // Keeps the includes behind each edge in input order. An edge and its entry here are made
  // together, so a step of a cycle has at least one include to show.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> why;
  for (const Include& inc : includes) {
    if (UnderPlatform(inc.file) && !UnderPlatform(inc.header))
      faults.push_back("the engine includes a game header: " + inc.file + " -> " + inc.header);
    if (!UnderPlatform(inc.file) && !Under(inc.file, "app/") && Under(inc.header, "platform/backends/"))
      faults.push_back("the game includes an engine backend: " + inc.file + " -> " + inc.header);
    std::string from = FolderOf(inc.file), to = FolderOf(inc.header);
    if (from == to) continue;
    edges[from].insert(to);
    why[{from, to}].push_back(inc.file + " -> " + inc.header);
  }
  // Tarjan's strongly connected components: each with more than one folder is a cycle.
  std::map<std::string, int> index, low;
  // Mirrors stack for quick lookup, so both must be pushed and popped together. index doubles as
  // the visited mark, and low holds the smallest index a folder is known to lead back to.
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    // edges[v] creates an empty set for a folder that includes nothing. The recursion may add such
    // entries during this loop, which works because std::map keeps references to its elements
    // valid on insertion.
    for (const std::string& w : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        // A folder already popped belongs to a finished component; taking its index too would join
        // folders that have no way back to each other.
        low[v] = std::min(low[v], index[w]);
      }
    }
    // The first visited folder of a component is the one whose low stays equal to its index; the
    // others wait on the stack until it pops them.
    if (low[v] != index[v]) return;
    std::set<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.insert(w);
    } while (w != v);
    if (component.size() < 2) return;
    // One shortest way round, from the first folder by name, with an include for each step.
    const std::string start = *component.begin();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue = {start};
    // Breadth-first search inside the component. start has no cameFrom entry at the outset, so it
    // gets one when an edge first leads back to it, and that ends the search. The queue is walked
    // by index because push_back may move its elements.
    for (size_t i = 0; i < queue.size() && !cameFrom.count(start); ++i)
      for (const std::string& b : edges[queue[i]])
        if (component.count(b) && !cameFrom.count(b)) {
          cameFrom[b] = queue[i];
          queue.push_back(b);
        }
    std::vector<std::string> round = {start};
    // Follows cameFrom backwards, putting each folder in front. For daily -> shell -> state ->
    // daily it begins with daily, puts state and then shell before it, and the next line adds the
    // opening daily.
    for (std::string at = cameFrom[start]; at != start; at = cameFrom[at]) round.insert(round.begin(), at);
    round.insert(round.begin(), start);
    std::string line = "folders include each other:";
    for (size_t i = 0; i < round.size(); ++i) line += (i == 0 ? " " : " -> ") + round[i];
    for (size_t i = 0; i + 1 < round.size(); ++i) {
      const std::vector<std::string>& incs = why[{round[i], round[i + 1]}];
      line += "\n    " + incs.front();
      if (incs.size() > 1) line += " (and " + std::to_string(incs.size() - 1) + " more)";
    }
    faults.push_back(line);
  };
  // The names are copied first because visit can insert into edges. A folder that includes nothing
  // needs no start of its own, as it cannot be on a cycle.
  std::vector<std::string> folders;
  for (const auto& [from, to] : edges) folders.push_back(from);
  for (const std::string& f : folders)
    if (!index.count(f)) visit(f);
  return faults;
}

// The product code: every folder of the source tree but the tests, benchmarks, tools, data and
// build output.
std::vector<Include> ProductIncludes(const fs::path& root) {
  static const std::set<std::string> kNotProduct = {"tests", "bench", "tools", "assets", "docs", "scripts", "build"};
  // Anchored at the start of the line, so an include commented out with // does not match; headers
  // in angle brackets do not either.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    std::string name = top.path().filename().string();
    if (!top.is_directory() || name.empty() || name[0] == '.' || kNotProduct.count(name)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path())) {
      std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      // generic_string writes forward slashes on every platform, which FolderOf and the prefix
      // tests need.
      std::string file = fs::relative(e.path(), root).generic_string();
      std::ifstream in(e.path());
      std::string line;
      std::smatch m;
      // A header counts only if it exists under the root as spelled, which normally leaves out
      // library headers written in quotes.
      while (std::getline(in, line))
        if (std::regex_search(line, m, kInclude) && fs::exists(root / m[1].str())) out.push_back({file, m[1].str()});
    }
  }
  return out;
}

// A game folder's library as the top CMakeLists declares it: rr_game_folder(NAME DIR DEPENDS ...).
struct GameFolder {
  std::string name, dir;
  std::vector<std::string> depends;
};

std::vector<GameFolder> DeclaredFolders(const fs::path& cmakeLists) {
  // Needs the whole declaration on one line, from the first column. rr_game_folder(rr_shell shell
  // DEPENDS rr_state) gives rr_shell, shell and " rr_state"; without DEPENDS the third group is
  // empty.
  static const std::regex kFolder(R"re(^rr_game_folder\((\S+)\s+(\S+)(?:\s+DEPENDS([^)]*))?\))re");
  std::vector<GameFolder> out;
  std::ifstream in(cmakeLists);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_search(line, m, kFolder)) continue;
    GameFolder f{m[1].str(), m[2].str(), {}};
    std::istringstream deps(m[3].str());
    for (std::string d; deps >> d;) f.depends.push_back(d);
    out.push_back(std::move(f));
  }
  return out;
}

// Includes between game folders that their libraries do not declare: the including folder's
// library must build on the included folder's, directly or through the ones it builds on.
std::vector<std::string> UndeclaredIncludes(const std::vector<Include>& includes,
                                            const std::vector<GameFolder>& folders) {
  std::map<std::string, const GameFolder*> byDir, byName;
  for (const GameFolder& f : folders) byDir[f.dir] = byName[f.name] = &f;
  // Collects the libraries f builds on, at any depth. insert reports false for a name already
  // seen, so shared or circular dependencies end the recursion; a name without a game folder is
  // recorded but not followed.
  std::function<void(const GameFolder&, std::set<std::string>&)> reach = [&](const GameFolder& f,
                                                                             std::set<std::string>& seen) {
    for (const std::string& d : f.depends)
      if (seen.insert(d).second && byName.count(d)) reach(*byName[d], seen);
  };
  std::vector<std::string> faults;
  for (const Include& inc : includes) {
    std::string from = FolderOf(inc.file), to = FolderOf(inc.header);
    if (from == to || !byDir.count(from) || !byDir.count(to)) continue;
    std::set<std::string> reachable;
    reach(*byDir[from], reachable);
    // With rr_shell on rr_state and rr_state on rr_data, shell may include data without naming
    // rr_data itself.
    if (!reachable.count(byDir[to]->name))
      faults.push_back(byDir[from]->name + " does not declare " + byDir[to]->name + ": " + inc.file + " -> " +
                       inc.header);
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace

TEST(Layers, TheProductCodeHasNoFolderCycleAndEngineAndGameMeetOnlyAtTheEnginesInterfaces) {
  const fs::path root = fs::path(RR_TESTS_DIR).parent_path();
  std::vector<Include> includes = ProductIncludes(root);
  // An empty scan would yield no faults either, so a wrong root has to fail here instead of
  // passing.
  ASSERT_GT(includes.size(), 100u) << "the product code was not found under " << root;
  std::vector<std::string> faults = LayerFaults(includes);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(Layers, EveryIncludeBetweenGameFoldersIsDeclaredInTheBuild) {
  const fs::path root = fs::path(RR_TESTS_DIR).parent_path();
  std::vector<GameFolder> folders = DeclaredFolders(root / "CMakeLists.txt");
  // If the declarations stopped matching the regex, UndeclaredIncludes would skip the includes and
  // the test would pass without checking anything.
  ASSERT_GT(folders.size(), 5u) << "no rr_game_folder() found in " << root / "CMakeLists.txt";
  std::vector<std::string> faults = UndeclaredIncludes(ProductIncludes(root), folders);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(Layers, TheDeclaredBuildCheckNamesTheFolderAndTheFile) {
  std::vector<GameFolder> folders = {{"rr_data", "data", {}},
                                     {"rr_state", "state", {"rr_data"}},
                                     {"rr_shell", "shell", {"rr_state"}},
                                     {"rr_map", "map", {"rr_state"}}};
  struct Case {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::string> faults;
  } cases[] = {
      {"direct and through another",
       {{"state/s.cpp", "data/t.h"}, {"shell/a.cpp", "data/t.h"}, {"shell/a.cpp", "platform/core/n.h"}},
       {}},
      {"not declared", {{"map/m.cpp", "shell/a.h"}}, {"rr_map does not declare rr_shell: map/m.cpp -> shell/a.h"}},
      {"a folder outside the game's", {{"app/main.cpp", "shell/a.h"}, {"shell/a.cpp", "tools/x.h"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UndeclaredIncludes(c.includes, folders), c.faults);
  }
}

// The fault lines are compared whole and in order. In the case around three, app includes state
// but nothing includes app, so it stays out of the cycle, and the report starts at daily, the
// first by name.
TEST(Layers, TheCheckNamesTheFilesOfEachFault) {
  struct Case {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::string> faults;
  } cases[] = {
      {"one way", {{"shell/a.cpp", "data/t.h"}, {"data/t.cpp", "platform/core/n.h"}, {"shell/a.h", "shell/b.h"}}, {}},
      {"engine includes the game",
       {{"platform/core/n.cpp", "shell/global.h"}},
       {"the engine includes a game header: platform/core/n.cpp -> shell/global.h"}},
      {"the game reaches into a backend",
       {{"shell/a.cpp", "platform/backends/text_layout.h"},
        {"app/main.cpp", "platform/backends/backend.h"},
        {"platform/backends/b.cpp", "platform/core/n.h"},
        {"shell/b.cpp", "platform/core/audio.h"}},
       {"the game includes an engine backend: shell/a.cpp -> platform/backends/text_layout.h"}},
      {"two folders",
       {{"data/t.cpp", "shell/global.h"}, {"shell/global.h", "data/t.h"}},
       {"folders include each other: data -> shell -> data\n    data/t.cpp -> shell/global.h\n    shell/global.h -> "
        "data/t.h"}},
      {"around three",
       {{"state/s.cpp", "daily/d.h"},
        {"daily/d.cpp", "shell/e.h"},
        {"shell/e.cpp", "state/s.h"},
        {"app/m.cpp", "state/s.h"}},
       {"folders include each other: daily -> shell -> state -> daily\n    daily/d.cpp -> shell/e.h\n"
        "    shell/e.cpp -> state/s.h\n    state/s.cpp -> daily/d.h"}},
      {"counted includes",
       {{"data/t.cpp", "shell/a.h"}, {"data/u.cpp", "shell/b.h"}, {"shell/a.cpp", "data/t.h"}},
       {"folders include each other: data -> shell -> data\n    data/t.cpp -> shell/a.h (and 1 more)\n"
        "    shell/a.cpp -> data/t.h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerFaults(c.includes), c.faults);
  }
}
