/*
 * Checks how ParseJson treats good, broken and very deep text. Success gives a tree with its
 * members in file order; failure gives no value and a one-line message with source, line and
 * column. Nested builds the deep inputs, and each case starts with a fresh error string so no
 * message carries over.
 */
#include "platform/core/json_util.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(ParseJson, KeepsMembersInFileOrder) {
  // The sentinel shows that a successful parse leaves the caller's string alone.
  std::string error = "untouched";
  auto doc = ParseJson(R"({"zeta": 1, "alpha": [true, null], "mid": {"b": 2, "a": 3}})", "order.json", &error);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->dump(), R"({"zeta":1,"alpha":[true,null],"mid":{"b":2,"a":3}})");
  EXPECT_EQ(error, "untouched");
}

struct BrokenCase {
  const char* text;
  const char* where;
};

TEST(ParseJson, NamesSourceAndPositionOfTheFault) {
  // Columns count from 1 and name the character that broke the parse: in {"a": tru} the brace in
  // column 10 stands where the e should be. Text that ends too soon is faulted one past its end,
  // so [1, 2 gives column 6.
  const BrokenCase cases[] = {
      {"{\"a\": tru}", "line 1, column 10"},
      {"{\n  \"a\": 1,\n  \"b\": }", "line 3, column 8"},
      {"[1, 2", "line 1, column 6"},
      {"", "line 1, column 1"},
      {"{\"a\": 1} trailing", "line 1, column 12"},
      {"{\"a\": 1,\r\n\"b\" 2}", "line 2, column 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, "Data/Broken.json", &error).has_value());
    EXPECT_EQ(error.rfind("Data/Broken.json: malformed JSON at ", 0), 0u) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(ParseJson, ErrorNeverQuotesTheText) {
  std::string error;
  // A raw newline breaks the string inside the secret, just where nlohmann's own message would
  // quote the last token read.
  EXPECT_FALSE(ParseJson("{\"sdk_key\": \"s3cr3t-value\n", "settings.json", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
}

std::string Nested(int levels, bool objects) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
  text += "1";
  for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
  return text;
}

TEST(ParseJson, RefusesNestingPastTheCap) {
  struct Case {
    int levels;
    bool objects;
    bool accepted;
  };
  // The cap itself is still accepted; one level more is refused, for lists and objects alike.
  const Case cases[] = {
      {kMaxJsonDepth, false, true}, {kMaxJsonDepth + 1, false, false},
      {kMaxJsonDepth, true, true},  {kMaxJsonDepth + 1, true, false},
      {100000, false, false},       {100000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + (c.objects ? " objects" : " lists"));
    std::string error;
    auto doc = ParseJson(Nested(c.levels, c.objects), "Data/Deep.json", &error);
    EXPECT_EQ(doc.has_value(), c.accepted) << error;
    if (c.accepted) {
      EXPECT_TRUE(error.empty());
      nlohmann::ordered_json copy = *doc;  // the tree can be walked recursively
      EXPECT_EQ(copy, *doc);
    } else {
      EXPECT_EQ(error, "Data/Deep.json: JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
  }
}

TEST(ParseJson, ErrorPointerMayBeNull) { EXPECT_FALSE(ParseJson("{", "x", nullptr).has_value()); }

}  // namespace
}  // namespace rr
