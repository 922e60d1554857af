/*
 * Checks how FormatMessage turns a pattern, a list of arguments and a language tag into text. One
 * parameterized test runs a table of plural counts, where the tag decides which form is taken. Two
 * plain tests loop over their own tables: one for placeholders and quoting, one for patterns that
 * can't be read, which must come back unchanged with an error in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/message_format.h"

using namespace rr;

namespace {
// Whole counts in Russian use only one, few and many; "other" is for fractions, yet a plural
// pattern without it is rejected, as the broken patterns below show.
const char* kDiamondsRu = "{0, plural, one {# алмаз} few {# алмаза} many {# алмазов} other {# алмаза}}";
}

struct PluralCase {
  const char* tag;
  const char* pattern;
  int count;
  const char* expected;
};
// gtest finds this by argument lookup, so it must stay in the namespace of PluralCase.
void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.tag << " " << c.count << " -> " << c.expected; }

class PluralForms : public ::testing::TestWithParam<PluralCase> {};

TEST_P(PluralForms, TheLanguagesRulesPickTheForm) {
  const PluralCase& c = GetParam();
  EXPECT_EQ(FormatMessage(c.pattern, {c.count}, c.tag), c.expected);
}

// An exact "=1" wins over "one" even when listed after it, and French counts 0 as "one" where
// English does not.
INSTANTIATE_TEST_SUITE_P(
    Counts, PluralForms,
    ::testing::Values(
        PluralCase{"ru", kDiamondsRu, 1, "1 алмаз"}, PluralCase{"ru", kDiamondsRu, 2, "2 алмаза"},
        PluralCase{"ru", kDiamondsRu, 5, "5 алмазов"}, PluralCase{"ru", kDiamondsRu, 21, "21 алмаз"},
        PluralCase{"ru", kDiamondsRu, 11, "11 алмазов"}, PluralCase{"ru", kDiamondsRu, 24, "24 алмаза"},
        // Counts stay plain digits, no grouping, so counters can read them back.
        PluralCase{"ru", kDiamondsRu, 10000, "10000 алмазов"},
        PluralCase{"en", "{0, plural, one {# diamond} other {# diamonds}} at once", 1, "1 diamond at once"},
        PluralCase{"en", "{0, plural, one {# diamond} other {# diamonds}} at once", 1500, "1500 diamonds at once"},
        PluralCase{"en", "{0, plural, =0 {no diamonds} one {# diamond} other {# diamonds}}", 0, "no diamonds"},
        PluralCase{"en", "{0, plural, one {# diamond} =1 {a diamond} other {# diamonds}}", 1, "a diamond"},
        PluralCase{"ja", "{0, plural, other {ダイヤ#個}}", 3, "ダイヤ3個"},
        PluralCase{"fr", "{0, plural, one {# diamant} other {# diamants}}", 0, "0 diamant"},
        PluralCase{"fr", "{0, plural, one {# diamant} other {# diamants}}", 2, "2 diamants"}),
    [](const auto& info) {
      // The index keeps names unique: English with count 1 appears twice, as en1_7 and en1_10.
      return std::string(info.param.tag) + std::to_string(info.param.count) + "_" + std::to_string(info.index);
    });

struct FillCase {
  const char* pattern;
  std::vector<TextArg> args;
  const char* expected;
};

TEST(FormatMessage, FillsPlainPlaceholdersQuotesAndLeavesMissingOnesAsWritten) {
  // In the quoting case, '' gives one apostrophe, '{' and '}' give literal braces around the
  // filled 7, and the lone apostrophe in l'été stays.
  const FillCase cases[] = {
      {"Level {0}", {12}, "Level 12"},
      {"Watch {0} videos to become a VIP for {1} days!", {20, 3}, "Watch 20 videos to become a VIP for 3 days!"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"Unlock for {0}", {}, "Unlock for {0}"},
      {"no placeholders, l'équipe", {5}, "no placeholders, l'équipe"},
      {"It''s '{'{0}'}' and l'été", {7}, "It's {7} and l'été"},
      {"{0, plural, one {# item} other {# items}} in {1}", {1, "Paris"}, "1 item in Paris"},
      {"Big number {0}", {1234567}, "Big number 1234567"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatMessage(c.pattern, c.args, "en"), c.expected);
  }
}

TEST(FormatMessage, ABrokenPatternIsOneErrorLineAndStaysAsWritten) {
  // In order: a plural never closed, a plural without "other", a select, and a placeholder never
  // closed.
  const char* broken[] = {"{0, plural, one {# a}", "{0, plural, one {# a} few {# b}}", "{0, select, x {y} other {z}}",
                          "{0"};
  for (const char* p : broken) {
    SCOPED_TRACE(p);
    // A new capture for each pattern ties the count of 1 to that pattern's own call.
    LogCapture log;
    EXPECT_EQ(FormatMessage(p, {3}, "en"), p);
    EXPECT_EQ(log.Count("cannot read the placeholders", LogLevel::Error), 1) << log.Dump();
  }
}
