/*
 * Helpers for clock time, countdown text, toggles and digits in strings. Date differences all pass
 * through FaceSeconds, which turns a calendar date into days with DaysFromCivil and adds the time
 * of day. The current time comes from the running engine's clock, or from a plain WallClock when
 * there is no engine.
 */
#include "shell/base/utils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"

namespace rr {

namespace {

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round towards zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and doe is 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Seconds on the clock face since 1970: a day is always 86400 s, whatever the clocks did.
int64_t FaceSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string TwoDigits(int64_t v) {
  // Two digits are a minimum: 123 stays "123".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void Utils::Print(const std::string& message) { Log::Info(message); }
void Utils::Error(const std::string& message) { Log::Error(message); }

DateTime Utils::GetNowTime() {
  if (Engine* e = Engine::Current()) return e->Clock().Now();
  return WallClock().Now();
}

int64_t Utils::GetCurDateTimep() {
  if (Engine* e = Engine::Current()) return e->Clock().NowEpoch();
  return WallClock().NowEpoch();
}

void Utils::SetToggle(Toggle* toggle, bool ison, bool isonlyshow) {
  if (!toggle) return;
  if (isonlyshow)
    toggle->SetIsOnWithoutNotify(ison);
  else
    toggle->SetIsOn(ison);
}

void Utils::SetAllChildVisible(Node* parent, bool isvisible) {
  if (!parent) return;
  // Reaches direct children only; deeper nodes keep their own active flag.
  for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->SetActive(isvisible);
}

std::optional<std::string> Utils::Offset_Time(const DateTime& current, const DateTime& future, int pos) {
  int64_t s = FaceSeconds(future) - FaceSeconds(current);
  if (s <= 0) return std::nullopt;
  const int64_t parts[4] = {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
  pos = std::clamp(pos, 1, 4);
  std::string out;
  // Larger units are dropped, not folded in: with 1 day and 2 hours left, pos 3 starts at index 1
  // and gives "02:00:00".
  for (int i = 4 - pos; i < 4; ++i) {
    if (!out.empty()) out += ':';
    out += TwoDigits(parts[i]);
  }
  return out;
}

// Time elapsed since `tmp`: positive for a past moment, negative for a future one.
int64_t Utils::GetLeftTimeSinceTimep(int64_t tmp) { return GetCurDateTimep() - tmp; }

std::string Utils::FormatTimep(int64_t tmp) {
  std::string out;
  if (tmp >= 86400) out += TwoDigits(tmp / 86400) + ":";
  int64_t inDay = tmp % 86400;
  // Tests the rest of the day, not the total: 86405 leaves 5, so the hours are skipped and the
  // text is "01:00:05".
  if (inDay >= 3600) out += TwoDigits(inDay / 3600) + ":";
  out += TwoDigits((inDay % 3600) / 60) + ":" + TwoDigits(inDay % 60);
  return out;
}

int Utils::GetLeftDays(const DateTime& d1, const DateTime& d2) {
  // Counts full 24-hour spans, rounded towards zero: 23:00 to 01:00 the next day is 0.
  return static_cast<int>((FaceSeconds(d1) - FaceSeconds(d2)) / 86400);
}

int64_t Utils::GetLeftSecond(const DateTime& d1, const DateTime& d2) { return FaceSeconds(d1) - FaceSeconds(d2); }

// A later date counts as different too, not just an earlier one.
bool Utils::IsNewDayWithDay(const DateTime& dt) { return !dt.SameDate(GetNowTime()); }

float Utils::FindFloat(const std::string& str) {
  size_t i = 0;
  while (i < str.size() && !IsDigit(str[i])) ++i;
  if (i == str.size()) return -1;
  size_t end = i;
  while (end < str.size() && IsDigit(str[end])) ++end;
  // The point is taken only with a digit after it, so "3." gives 3. A leading minus is skipped:
  // "-5" gives 5.
  if (end + 1 < str.size() && str[end] == '.' && IsDigit(str[end + 1])) {
    ++end;
    while (end < str.size() && IsDigit(str[end])) ++end;
  }
  return std::strtof(str.substr(i, end - i).c_str(), nullptr);
}

std::string Utils::FindStr(const std::string& str) {
  std::string out;
  out.reserve(str.size());
  // Only the digits go, so "x12.5y" becomes "x.y". Bytes of multi-byte UTF-8 characters are never
  // ASCII digits and pass through whole.
  for (char c : str)
    if (!IsDigit(c)) out += c;
  return out;
}

}  // namespace rr
