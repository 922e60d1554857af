/*
 * Turns a pattern and its arguments into the text to show, in one pass from left to right.
 * FormatMessage hands a pattern that has a '{' to a Parser, whose Message copies plain text and
 * calls Argument at a brace, while Argument calls Message again for the bodies of a plural. Both
 * move the shared position i forward and report trouble through the shared flag failed, after
 * which the partial output is dropped and the pattern itself is returned.
 */
#include "platform/core/message_format.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/core/log.h"

namespace rr {
namespace {

// Whole numbers go through long long because %g keeps six digits: 1500000 would print as 1.5e+06.
// Below 9e15 a double holds whole numbers exactly, so the cast loses nothing; 2.5 goes through %g
// and stays 2.5.
std::string Digits(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The plural rules of a language, made once per tag.
const icu::PluralRules* RulesFor(std::string_view tag) {
  static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> cache;
  if (auto it = cache.find(tag); it != cache.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), int32_t(tag.size())), status);
  std::unique_ptr<icu::PluralRules> rules;
  if (U_SUCCESS(status)) rules.reset(icu::PluralRules::forLocale(locale, status));
  if (U_FAILURE(status)) {
    Log::Error("text: no plural rules for '" + std::string(tag) + "': " + u_errorName(status));
    // The null is cached too, so a bad tag is looked up and logged once, and Keyword answers
    // "other" for it from then on.
    rules.reset();
  }
  return cache.emplace(std::string(tag), std::move(rules)).first->second.get();
}

std::string Keyword(std::string_view tag, double n) {
  const icu::PluralRules* rules = RulesFor(tag);
  if (!rules) return "other";
  std::string out;
  rules->select(n).toUTF8String(out);
  return out;
}

struct Parser {
  std::string_view s;
  const std::vector<TextArg>& args;
  std::string_view tag;
  size_t i = 0;
  bool failed = false;

  void SkipSpace() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
  }
  std::string_view Word() {
    SkipSpace();
    size_t a = i;
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != '{' && s[i] != ' ' && s[i] != '\t' && s[i] != '\n')
      ++i;
    return s.substr(a, i - a);
  }

  // Text up to the closing brace of this level (or the end at the top); `count` replaces #.
  std::string Message(bool nested, const std::string* count) {
    std::string out;
    while (i < s.size()) {
      char c = s[i];
      // Inside a plural body the brace is left unread for Argument to step over; at the top level
      // it has no partner and fails the text.
      if (c == '}') {
        if (nested) return out;
        failed = true;
        return out;
      }
      if (c == '\'') {
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          out += '\'';
          i += 2;
          continue;
        }
        // A quote opens literal text only before a brace, or before # where # has a meaning, so
        // "don't" needs no care and '{0}' gives {0}. A quote left open runs to the end.
        if (i + 1 < s.size() && (s[i + 1] == '{' || s[i + 1] == '}' || (count && s[i + 1] == '#'))) {
          size_t close = s.find('\'', i + 1);
          if (close == std::string_view::npos) close = s.size();
          out.append(s.substr(i + 1, close - i - 1));
          i = close + 1;
          continue;
        }
        out += c;
        ++i;
        continue;
      }
      if (c == '#' && count) {
        out += *count;
        ++i;
        continue;
      }
      if (c == '{') {
        out += Argument();
        if (failed) return out;
        continue;
      }
      out += c;
      ++i;
    }
    if (nested) failed = true;
    return out;
  }

  // At '{': a placeholder, plain or plural.
  std::string Argument() {
    size_t start = i++;
    std::string_view num = Word();
    SkipSpace();
    bool numbered = !num.empty() && num.find_first_not_of("0123456789") == std::string_view::npos;
    size_t index = numbered ? std::stoul(std::string(num)) : 0;
    const TextArg* arg = numbered && index < args.size() ? &args[index] : nullptr;
    if (i < s.size() && s[i] == '}') {
      ++i;
      if (!arg) return std::string(s.substr(start, i - start));
      return arg->number ? Digits(*arg->number) : arg->text;
    }
    if (i >= s.size() || s[i] != ',') {
      failed = true;
      return {};
    }
    ++i;
    std::string_view kind = Word();
    SkipSpace();
    if (kind != "plural" || i >= s.size() || s[i] != ',') {
      failed = true;
      return {};
    }
    ++i;
    double offset = 0;
    bool haveNumber = arg && arg->number;
    double value = haveNumber ? *arg->number : 0;
    std::string chosen, other;
    bool haveChosen = false, haveOther = false, haveExact = false;
    std::string exactKey = haveNumber ? "=" + Digits(value) : "";
    std::string keyword;
    for (;;) {
      std::string_view sel = Word();
      SkipSpace();
      if (sel.empty() && i < s.size() && s[i] == '}') {
        ++i;
        break;
      }
      // The offset is taken off before the keyword and # are worked out, but not before the "=N"
      // match. With offset:1 and the value 2 in English, "=2" matches the raw count, while the
      // keyword is "one" and # prints 1. It has to stand ahead of the forms, since the keyword is
      // computed at the first one.
      if (sel.substr(0, 7) == "offset:") {
        offset = std::atof(std::string(sel.substr(7)).c_str());
        continue;
      }
      if (sel.empty() || i >= s.size() || s[i] != '{') {
        failed = true;
        return {};
      }
      ++i;
      if (keyword.empty() && haveNumber) keyword = Keyword(tag, value - offset);
      std::string count = haveNumber ? Digits(value - offset) : (arg ? arg->text : std::string("#"));
      // Bodies that will not be used are parsed as well, because that is how their end is found;
      // an error in one fails the whole text.
      std::string body = Message(true, &count);
      if (failed) return {};
      ++i;  // the closing brace
      if (sel == "other") {
        other = body;
        haveOther = true;
      }
      if (haveNumber && sel == exactKey && !haveExact) {  // an exact count wins over a keyword
        chosen = std::move(body);
        haveChosen = haveExact = true;
      } else if (!haveChosen && haveNumber && sel[0] != '=' && sel == keyword) {
        chosen = std::move(body);
        haveChosen = true;
      }
    }
    // "other" is required even when another form was chosen; a text argument has no number and
    // falls back to it.
    if (!haveOther) {
      failed = true;
      return {};
    }
    if (!arg) return std::string(s.substr(start, i - start));
    return haveChosen ? chosen : other;
  }
};

}  // namespace

TextArg::TextArg(double v) : text(Digits(v)), number(v) {}

std::string FormatMessage(std::string_view pattern, const std::vector<TextArg>& args, std::string_view languageTag) {
  if (pattern.find('{') == std::string_view::npos) return std::string(pattern);
  Parser p{pattern, args, languageTag};
  std::string out = p.Message(false, nullptr);
  if (p.failed) {
    Log::Error("text: cannot read the placeholders of \"" + std::string(pattern) + "\"");
    return std::string(pattern);
  }
  return out;
}

}  // namespace rr
