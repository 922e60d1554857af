/*
 * Checks the time, calendar and text-scanning helpers and the curve function against values worked
 * out by hand. Most are pure functions fed from small tables of cases, with dates given as text.
 * Only the new-day and elapsed-time checks need a harness, because those functions read the engine
 * clock, which the test sets and then moves forward.
 */
#include <gtest/gtest.h>

#include "shell/bezier_tool.h"
#include "shell/utils.h"
#include "support/game_harness.h"

using namespace rr;

namespace {
// The parsed value is dereferenced without a check, so the text must be a valid date and time.
DateTime At(const char* text) { return *DateTime::Parse(text); }
}  // namespace

TEST(Utils, TimeTextsMatchTheWorkedValues) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"},
               {59, "00:59"},
               {60, "01:00"},
               {3599, "59:59"},
               {3600, "01:00:00"},
               {3725, "01:02:05"},
               {86399, "23:59:59"},
               {86400, "01:00:00"},
               {90061, "01:01:01:01"},
               {86400 * 12 + 59, "12:00:59"},
               {86400 * 3 + 7200, "03:02:00:00"}};
  // A zero hour field is left out even when there are days. So 3600 s and 86400 s both read
  // "01:00:00", and 12 days and 59 s read "12:00:59", while 3 days and 2 hours keep all four
  // fields.
  for (const Case& c : cases) EXPECT_EQ(Utils::FormatTimep(c.seconds), c.text) << c.seconds;
}

TEST(Utils, OffsetTimeKeepsTheLastFieldsAndNothingForThePast) {
  const DateTime now = At("2026-03-02 10:00:00");
  struct Case {
    const char* future;
    int pos;
    std::optional<std::string> text;
  } cases[] = {
      {"2026-03-02 15:09:30", 3, "05:09:30"},    {"2026-03-02 15:09:30", 2, "09:30"},
      {"2026-03-04 15:09:30", 4, "02:05:09:30"}, {"2026-03-04 15:09:30", 3, "05:09:30"},
      {"2026-04-12 10:00:01", 4, "41:00:00:01"}, {"2026-03-02 10:00:00", 3, std::nullopt},
      {"2026-03-01 23:00:00", 3, std::nullopt},
  };
  // The position is the number of fields kept, counted from the seconds: 5:09:30 ahead gives
  // "09:30" for 2. Days are not folded into months, so 2 March to 12 April is 41. An equal or
  // earlier time gives no text.
  for (const Case& c : cases)
    EXPECT_EQ(Utils::Offset_Time(now, At(c.future), c.pos), c.text) << c.future << " " << c.pos;
}

TEST(Utils, DayAndSecondDifferencesFollowTheCalendar) {
  EXPECT_EQ(Utils::GetLeftSecond(At("2026-03-03 00:00:10"), At("2026-03-02 23:59:50")), 20);
  // The result is the first time minus the second, so it turns negative when the first is earlier.
  EXPECT_EQ(Utils::GetLeftSecond(At("2026-03-02 10:00:00"), At("2026-03-03 10:00:01")), -86401);
  // Only full days count: 2 days and 23 hours give 2, although the dates are three apart.
  EXPECT_EQ(Utils::GetLeftDays(At("2026-03-05 09:00:00"), At("2026-03-02 10:00:00")), 2);
  EXPECT_EQ(Utils::GetLeftDays(At("2024-03-01 00:00:00"), At("2024-02-28 00:00:00")), 2);  // leap day
}

TEST(Utils, NewDayAndEpochFollowTheEngineClock) {
  GameHarness h;
  h.SetNow("2026-03-02 23:59:59");
  EXPECT_FALSE(Utils::IsNewDayWithDay(At("2026-03-02 00:00:00")));
  EXPECT_TRUE(Utils::IsNewDayWithDay(At("2026-03-01 23:59:59")));
  int64_t before = Utils::GetCurDateTimep();
  // Moves the clock from 23:59:59 to 1.5 s past midnight, so a moment on 2 March now belongs to an
  // earlier day. The 2.5 s elapsed are reported as 2 whole seconds.
  h.RunFor(2.5);
  EXPECT_TRUE(Utils::IsNewDayWithDay(At("2026-03-02 12:00:00")));
  EXPECT_EQ(Utils::GetLeftTimeSinceTimep(before), 2);
}

TEST(Utils, NumbersAndDigitsAreFoundInText) {
  struct Case {
    const char* text;
    float number;
    const char* withoutDigits;
  } cases[] = {{"x12.5y", 12.5f, "x.y"}, {"Level 7", 7, "Level "}, {"no digits", -1, "no digits"}, {"", -1, ""},
               {"3.", 3, "."},           {"a.5b", 5, "a.b"},       {"价格 99元", 99, "价格 元"}};
  for (const Case& c : cases) {
    // The first number in the text is taken, and -1 means there is none. A point counts only after
    // a digit: "a.5b" gives 5, not 0.5.
    EXPECT_FLOAT_EQ(Utils::FindFloat(c.text), c.number) << c.text;
    // Only the digits are removed; a decimal point stays behind, so "x12.5y" becomes "x.y".
    EXPECT_EQ(Utils::FindStr(c.text), c.withoutDigits) << c.text;
  }
}

TEST(BezierTool, PathHasFivePointsEndingAtTheEnd) {
  Vec3 s{0, 0, 0}, c{100, 200, 0}, e{200, 0, 0};
  // At the middle the weights are 0.25, 0.5 and 0.25: x is 0.5 * 100 + 0.25 * 200 = 100 and y is
  // 0.5 * 200 = 100.
  EXPECT_EQ(BezierTool::Bezier2(s, c, e, 0.5f), Vec3(100, 100, 0));
  std::vector<Vec3> path = BezierTool::Bezier2Path(s, c, e);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path.back(), e);
  // The path begins one step along the curve, at 0.2, and does not contain the start point, so a
  // mover must already stand there.
  EXPECT_EQ(path[0], BezierTool::Bezier2(s, c, e, 0.2f));
}
