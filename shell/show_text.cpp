#include "shell/show_text.h"

#include <set>
#include <tuple>

#include "data/game_run.h"
#include "data/shell_tables.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/text_language.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr {
namespace {

// In LangID order (the columns of the language table).
constexpr std::string_view kTags[] = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "hi", "ru", "pt", "de",
                                      "fr",      "es",      "id", "ms", "th", "vi", "ta", "fil"};

std::vector<TextBoxUse>& DeclaredList() {
  static std::vector<TextBoxUse> list;
  return list;
}
// What this run showed.
struct ShownTexts {
  std::vector<TextBoxes::Shown> list;
};
std::vector<TextBoxes::Shown>& ShownList() { return RunPart<ShownTexts>().list; }

// The declaration of the box that is node `n`, seen from the nearest ancestor that names a
// prefab with a declaration for it; null when none has.
const TextBoxUse* FindDeclaredBox(Node* n, std::string& prefab, std::string& box) {
  std::string path;
  for (Node* a = n; a; a = a->Parent()) {
    for (const TextBoxUse& use : DeclaredList())
      if (use.prefab == a->Name() && use.box == path) {
        prefab = use.prefab, box = path;
        return &use;
      }
    path = path.empty() ? a->Name() : a->Name() + "/" + path;
  }
  prefab.clear();
  box = n ? n->Path() : "";
  return nullptr;
}

}  // namespace

std::string_view LanguageTag(int langID) {
  if (langID < 0 || langID >= int(std::size(kTags))) return "en";
  return kTags[langID];
}

void ApplyTextLanguage() { SetTextLanguage(std::string(LanguageTag(Global::langID))); }

std::string FormatText(std::string_view id, const std::vector<TextArg>& args) {
  const LanguageConfig* lang = Global::GetData<LanguageConfig>();
  std::string text = lang ? lang->Get_Text(id) : "NA";
  return FormatMessage(text, args, LanguageTag(Global::langID));
}

void ShowText(Text* box, std::string_view id, const std::vector<TextArg>& args, std::string_view suffix) {
  if (!box) return;
  // The display language may have been changed by a plain assignment of Global::langID.
  if (TextLanguage() != LanguageTag(Global::langID)) ApplyTextLanguage();
  box->text = FormatText(id, args).append(suffix);
  std::string prefab, path;
  const TextBoxUse* use = FindDeclaredBox(box->node(), prefab, path);
  for (const TextBoxes::Shown& s : ShownList())
    if (s.prefab == prefab && s.box == path && s.id == id) return;
  bool declared = false;
  if (use)  // a box may be declared in several places
    for (const TextBoxUse& u : DeclaredList())
      if (u.prefab == prefab && u.box == path && u.suffix == suffix)
        for (const std::string& d : u.ids()) declared = declared || d == id;
  ShownList().push_back({prefab, path, std::string(id), declared});
  if (!use)
    Log::Error("text: " + std::string(id) + " is shown in '" + path +
               "', a box no RR_TEXT_BOX declares, so the fit check cannot lay it out");
  else if (!declared)
    Log::Error("text: " + std::string(id) + (suffix.empty() ? "" : " + '" + std::string(suffix) + "'") +
               " is shown in " + prefab + " '" + path +
               "', but its RR_TEXT_BOX does not list it, so the fit check cannot lay it out");
}

bool TextBoxes::Declare(TextBoxUse use) {
  DeclaredList().push_back(std::move(use));
  return true;
}

const std::vector<TextBoxUse>& TextBoxes::Declared() { return DeclaredList(); }
const std::vector<TextBoxes::Shown>& TextBoxes::ShownSoFar() { return ShownList(); }

}  // namespace rr
