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
    if (c < 0) {
      out.cut = true;
      continue;
    }
    s.append(c);
  }
  // White space (any script's, tabs too) trimmed at both ends; control characters left inside dropped.
  auto trim = [](icu::UnicodeString& t) {
    int32_t begin = 0, end = t.length();
    while (begin < end && u_isUWhiteSpace(t.char32At(begin))) begin = t.moveIndex32(begin, 1);
    while (end > begin && u_isUWhiteSpace(t.char32At(t.moveIndex32(end, -1)))) end = t.moveIndex32(end, -1);
    t = icu::UnicodeString(t, begin, end - begin);
  };
  trim(s);
  icu::UnicodeString kept;
  for (int32_t k = 0; k < s.length(); k = s.moveIndex32(k, 1)) {
    UChar32 c = s.char32At(k);
    if (IsControl(c))
      out.cut = true;
    else
      kept.append(c);
  }
  s = kept;
  trim(s);

  if (limit > 0 && !s.isEmpty()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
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
