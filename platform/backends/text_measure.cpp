/*
 * Measures one line with a Text widget's size, weight and family, dropping any fraction of the
 * size: 36.9 measures as 36.
 */
#include "platform/core/text_measure.h"

#include "platform/backends/text_layout.h"
#include "platform/core/widgets.h"

namespace rr {

int MeasureLineWidth(const std::string& utf8, const Text& style) {
  if (utf8.empty()) return 0;
  TextStyle set;
  set.pixelSize = static_cast<int>(style.fontSize);
  set.bold = style.bold;
  set.font = style.font;
  return MeasureTextWidth(utf8, set);
}

}  // namespace rr
