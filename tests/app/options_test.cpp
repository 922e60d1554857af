/*
 * Checks how ParseCommandLine turns arguments into options, and which message it gives when it
 * refuses them. One test reads accepted lines field by field; the other runs a table of bad lines
 * and looks for the expected words in the error.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using namespace rr;

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  // Both forms are used, "--lang=ja" and "--lang ja" style. A setting is split at its first '=',
  // so product_name=X=Y keeps "X=Y" as the value.
  auto o = ParseCommandLine(
      {"--headless", "--frames", "90", "--seed", "42", "--data-dir", "/tmp/rr", "--now", "2026-12-31T23:59:50", "--set",
       "ad_fill_rate=0.5", "--set=product_name=X=Y", "--script", "a.replay", "--screenshot", "out.png", "--lang=ja"},
      &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 90);
  // An option that was not given stays unset, so it can be told from a given one.
  EXPECT_FALSE(o->seconds);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->dataDir, "/tmp/rr");
  ASSERT_TRUE(o->now);
  EXPECT_EQ(o->now->ToString(), "2026-12-31 23:59:50");
  using KV = std::pair<std::string, std::string>;
  EXPECT_EQ(o->settings, (std::vector<KV>{{"ad_fill_rate", "0.5"}, {"product_name", "X=Y"}}));
  EXPECT_EQ(o->script, "a.replay");
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->lang, "ja");

  o = ParseCommandLine({"--seconds", "2.5", "--frame-log", "frames.txt"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->frameLog, "frames.txt");
  EXPECT_FALSE(o->headless);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The upper limit of 31536000 seconds is 365 days, and 31536001 is the first whole number past
  // it. "nan" and "1e300" are valid number spellings, so checking the syntax alone would accept
  // them. 30 February is well formed but is not a day.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "soon"}, "--seconds needs a positive number"},
      {{"--seconds", "-1"}, "--seconds needs a positive number"},
      {{"--seconds", "nan"}, "--seconds needs a positive number"},
      {{"--seconds", "1e300"}, "--seconds needs a positive number up to 31536000"},
      {{"--seconds", "31536001"}, "--seconds needs a positive number up to 31536000"},
      {{"--frames", "1.5"}, "--frames needs a positive whole number"},
      {{"--frames", "0"}, "--frames needs a positive whole number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--now", "2026-02-30T10:00:00"}, "--now needs a date-time"},
      {{"--set", "=1"}, "--set needs key=value"},
      {{"--set", "novalue"}, "--set needs key=value"},
      {{"--script", ""}, "--script needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seconds", "1", "--frames", "60"}, "not both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}
