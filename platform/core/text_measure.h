#pragma once
#include <string>

namespace rr {

class Text;

// Width in pixels of `utf8` set on one line in the font, size and weight of `style`, as the
// renderer would draw it.
int MeasureLineWidth(const std::string& utf8, const Text& style);

}  // namespace rr
