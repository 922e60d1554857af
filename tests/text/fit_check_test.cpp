// Every text of the language table, in every language, in every prefab box that shows it: the
// boxes are the fixed texts of every prefab under assets/Prefabs (TextTool) and the boxes code
// declares with RR_TEXT_BOX. A text that does not fit after best fit fails, naming the id, the
// language, the prefab and the box.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "platform/backends/text_fit.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/text_language.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "shell/text_tool.h"
#include "shell_services/booted_game.h"

using namespace rr;

namespace {

constexpr int kLanguages = 17;

struct Box {
  std::string prefab, path;
  Text* text = nullptr;
  std::set<std::pair<std::string, std::string>> ids;  // id, and the suffix shown after it
};

std::string PathFrom(const Node* root, const Node* n) {
  std::string path;
  for (; n && n != root; n = n->Parent()) path = path.empty() ? n->Name() : n->Name() + "/" + path;
  return path;
}

void CollectTexts(const Node* root, const Node* n, std::vector<const Node*>& out) {
  if (n->GetComponent<Text>()) out.push_back(n);
  for (size_t i = 0; i < n->ChildCount(); ++i) CollectTexts(root, n->Child(i), out);
}

// Every placeholder of a text gets a sample argument as wide as the game's counts get.
std::vector<TextArg> SampleArgs(const std::string& text) {
  static const std::regex kArg(R"(\{(\d+)\s*[},])");
  int most = -1;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kArg); it != std::sregex_iterator(); ++it)
    most = std::max(most, std::stoi((*it)[1].str()));
  return std::vector<TextArg>(size_t(most + 1), TextArg(888));
}

}  // namespace

TEST(FitCheck, EveryTextFitsEveryBoxThatShowsItInEveryLanguage) {
  auto start = std::chrono::steady_clock::now();
  auto h = BootPastLoading();
  const LanguageConfig* table = Global::GetData<LanguageConfig>();
  ASSERT_NE(table, nullptr);
  Resources& res = h->GetEngine().Get<Resources>();

  // One screen-sized parent, so stretched rects get their real size.
  Node* screen = h->Root()->CreateChild("fitScreen");
  screen->SetAnchors({0, 0}, {0, 0});
  screen->SetRectSize(Global::ScreenSize);
  std::map<std::string, Node*> instances;
  auto instance = [&](const std::string& prefab) -> Node* {
    if (auto it = instances.find(prefab); it != instances.end()) return it->second;
    PrefabPtr p = res.LoadPrefab("Prefabs/" + prefab);
    Node* n = p ? p->Instantiate(screen) : nullptr;
    return instances[prefab] = n;
  };

  std::map<std::pair<std::string, std::string>, Box> boxes;
  // Fixed texts: every prefab, so a new one is checked as soon as it is added.
  std::filesystem::path folder = std::filesystem::path(RR_SOURCE_ASSETS_DIR) / "Prefabs";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::string prefab = entry.path().stem().string();
    Node* root = instance(prefab);
    ASSERT_NE(root, nullptr) << "prefab " << prefab << " does not load";
    std::vector<const Node*> texts;
    CollectTexts(root, root, texts);
    for (const Node* n : texts) {
      auto* tool = n->GetComponent<TextTool>();
      if (!tool || tool->strCode.empty()) continue;
      Box& b = boxes[{prefab, PathFrom(root, n)}];
      b.prefab = prefab, b.path = PathFrom(root, n), b.text = n->GetComponent<Text>();
      b.ids.insert({tool->strCode, ""});
    }
  }
  // Texts code shows, as declared.
  for (const TextBoxUse& use : TextBoxes::Declared()) {
    Node* root = instance(use.prefab);
    if (!root) {
      ADD_FAILURE() << "RR_TEXT_BOX names prefab " << use.prefab << ", which does not load";
      continue;
    }
    Node* n = use.box.empty() ? root : root->Find(use.box);
    Text* t = n ? n->GetComponent<Text>() : nullptr;
    if (!t) {
      ADD_FAILURE() << "RR_TEXT_BOX names " << use.prefab << " '" << use.box << "', which has no Text";
      continue;
    }
    Box& b = boxes[{use.prefab, use.box}];
    b.prefab = use.prefab, b.path = use.box, b.text = t;
    for (const std::string& id : use.ids()) b.ids.insert({id, use.suffix});
  }
  ASSERT_FALSE(boxes.empty());

  int laidOut = 0;
  for (int lang = 0; lang < kLanguages; ++lang) {
    Global::langID = lang;
    ApplyTextLanguage();
    for (auto& [key, b] : boxes) {
      Vec2 size{b.text->node()->LocalRect().w, b.text->node()->LocalRect().h};
      for (const auto& [id, suffix] : b.ids) {
        std::string raw = table->Get_Text(id);
        if (raw == "NA") {
          ADD_FAILURE() << "text " << id << " has no " << LanguageTag(lang) << " text (" << b.prefab << " '" << b.path
                        << "')";
          continue;
        }
        b.text->text = FormatMessage(raw, SampleArgs(raw), LanguageTag(lang)) + suffix;
        b.text->layoutText.clear();
        const Text::Fitted& f = LayOutText(*b.text, size);
        ++laidOut;
        bool fits = f.fits && !(f.bestFit && f.cutWord);
        EXPECT_TRUE(fits) << "text " << id << suffix << ", " << LanguageTag(lang) << ", prefab " << b.prefab
                          << ", box '" << b.path << "' (" << size.x << " x " << size.y << ", " << b.text->fontSize
                          << " px): "
                          << (f.ellipsis  ? "cut with an ellipsis"
                              : f.cutWord ? "a word broken"
                                          : "overflows")
                          << " at " << f.fontSize << " px, " << f.lines.size() << " lines, " << f.width << " x "
                          << f.height;
      }
    }
  }
  Global::langID = 2;
  ApplyTextLanguage();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fit check: %d layouts in %zu boxes, %.2f s\n", laidOut, boxes.size(), seconds);
}
