/*
 * Holds small helpers shared by the battle screens: sounds, head pictures, theme name ids and a
 * text check.
 */
#include "battle/battle_ui.h"

#include <optional>

#include "pictures/texture_tool.h"
#include "shell/global.h"

namespace rr {

AudioSource* PlayBattleSound(Audio a) { return Global::A ? Global::A->PlaySound(a) : nullptr; }

void ShowHeadIcon(Image* img, int headID) {
  if (!img) return;
  // The picture arrives through a callback, which leaves the old sprite in place if the target or
  // the result is missing.
  TextureTool::getInstance().LoadHeadIcon(img, headID, [](Image* target, std::optional<std::string> sprite) {
    if (target && sprite) target->sprite = *sprite;
  });
}

std::vector<std::string> ThemeNameIds() {
  std::vector<std::string> ids;
  if (const ThemeConfig* themes = Global::GetData<ThemeConfig>())
    for (const ThemeData& t : themes->data_cache) ids.push_back(t.ThemeName);
  return ids;
}

bool IsCleanUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xE4 is 1110 0100, so 3 bytes, while a stray 0x80
    // gives 0 and is refused.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size() || (n == 1 && (c < 0x20 || c == 0x7F))) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

}  // namespace rr
