#pragma once
#include <string>

namespace rr {

// Text `id` of the language table in the player's language ("NA" when there is none).
std::string GameText(int id);
// `text` with every "{0}" replaced by `arg`.
std::string FormatText(std::string text, const std::string& arg);

}  // namespace rr
