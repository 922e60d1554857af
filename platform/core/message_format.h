#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// One value for a numbered placeholder: a count (plural forms choose by it) or a text.
struct TextArg {
  std::string text;
  std::optional<double> number;
  TextArg(int v) : text(std::to_string(v)), number(v) {}
  TextArg(long v) : text(std::to_string(v)), number(double(v)) {}
  TextArg(long long v) : text(std::to_string(v)), number(double(v)) {}
  TextArg(double v);
  TextArg(std::string s) : text(std::move(s)) {}
  TextArg(const char* s) : text(s ? s : "") {}
  TextArg(std::string_view s) : text(s) {}
};

// Fills a text's numbered placeholders, in ICU message syntax: {0} is the first argument, and
// {0, plural, one {# diamond} other {# diamonds}} picks the form the language's plural rules
// (ICU, by `languageTag`) give for the count, `=N {...}` matching an exact count first; # is
// the count. Numbers are written as plain digits (no grouping), so a shown count reads back.
// Apostrophes quote as in ICU ('{' is a brace, '' an apostrophe). A placeholder without an
// argument stays as written; a text that does not parse is one error line and stays as it is.
std::string FormatMessage(std::string_view pattern, const std::vector<TextArg>& args, std::string_view languageTag);

}  // namespace rr
