#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message_format.h"

namespace rr {

class Text;

// The BCP-47 tag of a LangID ("zh-Hans" for 0, "en" for 2, ...); "en" when out of range.
std::string_view LanguageTag(int langID);
// Tells the text system (faces, line breaks, plural rules) the display language Global::langID.
// The start-up calls it; so does anything that changes the language.
void ApplyTextLanguage();

// The text of `id` in the display language with {0}, {1}, ... filled: plain digits for numbers,
// plural forms by the language's rules (see FormatMessage). "NA" for an unknown id, as Get_Text.
std::string FormatText(std::string_view id, const std::vector<TextArg>& args = {});

// Shows text `id` (formatted as FormatText) in `box` and records that the box shows it. Every
// text of the language table that code puts into a prefab's box goes through here, and the box
// is declared once with RR_TEXT_BOX so the fit check lays the text into it in every language.
// `suffix` is a text of the code's own shown after it in every language (" X2"); the box's
// declaration names it (RR_TEXT_BOX_WITH_SUFFIX), so the fit check lays it out too.
void ShowText(Text* box, std::string_view id, const std::vector<TextArg>& args = {}, std::string_view suffix = {});

// Which text ids a prefab's boxes show, as declared by the code that shows them.
struct TextBoxUse {
  std::string prefab;                             // the prefab's file name under Prefabs/ ("PromptBoxView")
  std::string box;                                // path of the Text's node from the prefab root ("BG/txtContent")
  std::function<std::vector<std::string>()> ids;  // run once the tables are loaded
  std::vector<TextArg> sampleArgs;                // what the fit check fills {0}, {1}... with
  std::string suffix = {};                        // shown after each of them (see ShowText)
};
class TextBoxes {
 public:
  static bool Declare(TextBoxUse use);
  static const std::vector<TextBoxUse>& Declared();
  // What ShowText showed in this run: prefab, box, id; each once.
  struct Shown {
    std::string prefab, box, id;
    bool declared;
  };
  static const std::vector<Shown>& ShownSoFar();
};

#define RR_TEXT_BOX_CAT2(a, b) a##b
#define RR_TEXT_BOX_CAT(a, b) RR_TEXT_BOX_CAT2(a, b)
// Declares, at namespace scope in the .cpp file of the code that shows them (so the linker keeps
// it), that the Text at `box` of prefab `prefab` shows these text ids:
//   RR_TEXT_BOX("PromptBoxView", "BG/btn1/text", "10043", "10079");
#define RR_TEXT_BOX(prefab, box, ...)                                           \
  static const bool RR_TEXT_BOX_CAT(rrTextBox_, __COUNTER__) [[maybe_unused]] = \
      ::rr::TextBoxes::Declare({prefab, box, [] { return std::vector<std::string>{__VA_ARGS__}; }, {}})
// The same for texts shown with a suffix of the code's own after them:
//   RR_TEXT_BOX_WITH_SUFFIX("JudgeView", "Dialog2/btnHome/textBtn", " X2", "10048");
#define RR_TEXT_BOX_WITH_SUFFIX(prefab, box, suffix, ...)                       \
  static const bool RR_TEXT_BOX_CAT(rrTextBox_, __COUNTER__) [[maybe_unused]] = \
      ::rr::TextBoxes::Declare({prefab, box, [] { return std::vector<std::string>{__VA_ARGS__}; }, {}, suffix})
// The same with the ids from a function run once the tables are loaded (a table's column):
//   RR_TEXT_BOX_FROM("GuideView", "dialog/txt", [] { ...return ids...; });
#define RR_TEXT_BOX_FROM(prefab, box, ...)                                      \
  static const bool RR_TEXT_BOX_CAT(rrTextBox_, __COUNTER__) [[maybe_unused]] = \
      ::rr::TextBoxes::Declare({prefab, box, __VA_ARGS__, {}})

}  // namespace rr
