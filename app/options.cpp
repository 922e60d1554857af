/*
 * Turns the command-line words into AppOptions, or into one message about the first thing wrong.
 * Each word is split at an inline "=", matched against the flags and then against the options that
 * take a value, and its value is checked before it is stored. The one rule between options,
 * --seconds against --frames, is tested after the loop, so their order does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace rr {
namespace {

// The whole text must be the number: "12x", " 12" and "+12" fail, as does a value too large for T.
// For the unsigned seed, "-1" fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

const char* UsageText() {
  return "usage: runway-rivals [options]\n"
         "  --headless             run without a window (virtual clock, 1/60 s per frame)\n"
         "  --seconds N            stop after N seconds of game time\n"
         "  --frames N             stop after N frames\n"
         "  --seed N               seed the game's random source\n"
         "  --data-dir DIR         the player's data folder\n"
         "  --now YYYY-MM-DDTHH:MM:SS  set the wall clock\n"
         "  --set key=value        override a setting (repeatable)\n"
         "  --script FILE          play a replay file\n"
         "  --screenshot FILE      write a PNG of the last frame\n"
         "  --frame-log FILE       headless: write each frame's time in milliseconds to FILE\n"
         "  --lang CODE            display language (en, zh-Hans, zh-Hant, ja, fil, ...) instead of\n"
         "                         the system locale\n"
         "  --version              the product name and version\n"
         "  --help                 this text\n";
}

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
  AppOptions o;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::optional<std::string> inlineValue;  // --name=value
    // Splits at the first "=" only, so --set=volume=3 becomes --set with the value volume=3. Words
    // that do not start with "--" are left whole.
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a.resize(eq);
    }
    if (a == "--headless" || a == "--help" || a == "-h" || a == "--version") {
      if (inlineValue) return fail(a + " takes no value");
      (a == "--headless" ? o.headless : a == "--version" ? o.version : o.help) = true;
      continue;
    }
    // Each name here needs a branch in the chain below; without one the option would be accepted
    // and its value ignored.
    static const char* kWithValue[] = {"--seconds", "--frames", "--seed",       "--data-dir", "--now",
                                       "--set",     "--script", "--screenshot", "--lang",     "--frame-log"};
    bool known = false;
    for (const char* k : kWithValue) known = known || a == k;
    // Tested before the value is looked for, so a mistyped last option is called unknown rather
    // than said to need a value.
    if (!known) return fail("unknown option '" + a + "'");
    if (!inlineValue && i + 1 >= args.size()) return fail(a + " needs a value");
    // The next word is taken whatever it looks like, so "--frames -5" reaches the number check and
    // gets its message.
    const std::string v = inlineValue ? *inlineValue : args[++i];
    if (a == "--seconds") {
      double s = 0;
      // A year at most: the headless loop counts frames in 64 bits, and 1e300 s has no frame count.
      constexpr double kMaxSeconds = 365.0 * 24 * 3600;
      // from_chars also reads "inf" and "nan", so the finite test is needed beside the range test.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxSeconds)
        return fail("--seconds needs a positive number up to 31536000 (a year), not '" + v + "'");
      o.seconds = s;
    } else if (a == "--frames") {
      int64_t f = 0;
      if (!ParseNumber(v, f) || f <= 0) return fail("--frames needs a positive whole number, not '" + v + "'");
      o.frames = f;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!ParseNumber(v, s)) return fail("--seed needs a whole number, not '" + v + "'");
      o.seed = s;
    } else if (a == "--now") {
      o.now = DateTime::Parse(v);
      if (!o.now) return fail("--now needs a date-time like 2026-12-31T23:59:50, not '" + v + "'");
    } else if (a == "--set") {
      // Only the key must be non-empty: "key=" sets an empty value, and later "=" signs belong to
      // the value.
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0)
        return fail("--set needs key=value");  // the text may hold a secret: not echoed
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (v.empty()) {
      // An empty string in AppOptions means that the option was not given, so an explicit empty
      // value is refused for the text options below.
      return fail(a + " needs a value");
    } else if (a == "--data-dir") {
      o.dataDir = v;
    } else if (a == "--script") {
      o.script = v;
    } else if (a == "--screenshot") {
      o.screenshot = v;
    } else if (a == "--lang") {
      o.lang = v;
    } else if (a == "--frame-log") {
      o.frameLog = v;
    }
  }
  if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
  return o;
}

}  // namespace rr
