#pragma once
#include <string>
#include <vector>

#include "data/battle_tables.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"

namespace rr {

// Small steps the battle screens share.
inline void SetShown(Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
inline void SetShown(Component* c, bool shown) {
  if (c && c->node()) c->node()->SetActive(shown);
}
AudioSource* PlayBattleSound(Audio a);
// The head picture of `headID` into `img` (through the picture tool).
void ShowHeadIcon(Image* img, int headID);
// The name text ids of every theme, for the boxes that show them.
std::vector<std::string> ThemeNameIds();
// Well-formed UTF-8 without control characters.
bool IsCleanUtf8(const std::string& s);

}  // namespace rr
