#include "shell/player_name.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace rr {

namespace {
bool IsControl(UChar32 c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }
}  // namespace

CleanedName CleanPlayerName(std::string_view typed, int limit) {
  CleanedName out;
  // Decode by hand so a broken byte is dropped on its own, never turned into U+FFFD and stored.
  icu::UnicodeString s;
  const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
  int32_t length = int32_t(typed.size()), i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || IsControl(c)) {
      out.cut = true;
      continue;
    }
    s.append(c);
  }
  // Trim white space (any script's) at both ends.
  int32_t begin = 0, end = s.length();
  while (begin < end && u_isUWhiteSpace(s.char32At(begin))) begin = s.moveIndex32(begin, 1);
  while (end > begin && u_isUWhiteSpace(s.char32At(s.moveIndex32(end, -1)))) end = s.moveIndex32(end, -1);
  s = icu::UnicodeString(s, begin, end - begin);

  if (limit > 0 && !s.isEmpty()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
      clusters->setText(s);
      int count = 0;
      for (int32_t p = clusters->next(); p != icu::BreakIterator::DONE; p = clusters->next()) {
        if (++count == limit) {
          if (p < s.length()) {
            s.truncate(p);
            out.cut = true;
          }
          break;
        }
      }
    } else if (s.countChar32() > limit) {
      // Without the break rules, count code points.
      s.truncate(s.moveIndex32(0, limit));
      out.cut = true;
    }
    // The cut may have left white space at the end.
    int32_t e = s.length();
    while (e > 0 && u_isUWhiteSpace(s.char32At(s.moveIndex32(e, -1)))) e = s.moveIndex32(e, -1);
    s.truncate(e);
  }
  s.toUTF8String(out.text);
  return out;
}

}  // namespace rr
