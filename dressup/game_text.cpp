/*
 * Looks texts up by number and fills an argument into them.
 */
#include "dressup/game_text.h"

#include "data/shell_tables.h"
#include "shell/global.h"

namespace rr {

std::string GameText(int id) {
  const LanguageConfig* lang = Global::GetData<LanguageConfig>();
  return lang ? lang->Get_Text(std::to_string(id)) : "NA";
}

std::string FormatText(std::string text, const std::string& arg) {
  // The search resumes behind the inserted text, so an arg containing {0} is not expanded again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size()))
    text.replace(at, 3, arg);
  return text;
}

}  // namespace rr
