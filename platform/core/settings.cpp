/*
 * Keeps one JSON object of settings that starts as the program's defaults and is overwritten key
 * by key by the build's file, the player's file and the command line, in that order. Values from
 * all three pass through Accept, which refuses unknown keys, wrong kinds and numbers out of range,
 * so the keys and their kinds stay those of the defaults. Folder placeholders stay in the stored
 * text and are filled in on each read.
 */
#include "platform/core/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/app_identity.h"
#include "platform/core/files.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"

namespace rr {
namespace {

// Both ends are allowed. A number whose key has no entry in kRanges is accepted at any size.
struct Range {
  std::string_view key;
  double min, max;
};
constexpr Range kRanges[] = {{"ad_load_latency_seconds", 0.0, 60.0},
                             {"ad_fill_rate", 0.0, 1.0},
                             {"ad_seed", 0.0, 4294967295.0},
                             {"ad_rewarded_seconds", 1.0, 120.0},
                             {"picture_max_size", 1.0, 16384.0}};

const char* KindName(const nlohmann::ordered_json& v) {
  if (v.is_string()) return "text";
  if (v.is_number()) return "number";
  if (v.is_boolean()) return "true or false";
  return "value";
}

// Whole and fractional numbers count as one kind, so 3 may replace 0.5. Null, arrays and objects
// match nothing, not even their own kind.
bool SameKind(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
  return (a.is_string() && b.is_string()) || (a.is_number() && b.is_number()) || (a.is_boolean() && b.is_boolean());
}

// Outside text in a warning: one printable line, short.
std::string Shown(std::string_view text) {
  std::string out;
  for (unsigned char c : text.substr(0, 80)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return text.size() > 80 ? out + "..." : out;
}

// Percent-encodes each byte outside the plain set: a space (0x20) becomes %20. The bytes are read
// as unsigned, so 0xC3 indexes kHex with 12 and 3.
std::string FileUrl(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// Text from the command line need not be valid UTF-8; show it rather than throw.
std::string Dump(const nlohmann::ordered_json& v) {
  return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Goes on after the inserted text, so a replacement that contains `from` is not replaced again.
// `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// The program's defaults (see AppIdentity): every key with its type, used as they are when the
// build's settings file is missing or broken.
nlohmann::ordered_json Settings::BuiltInDefaults() {
  // With exceptions off, broken JSON parses to a discarded value, which the is_object test catches
  // too.
  nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(CurrentAppIdentity().defaultSettings, nullptr, false);
  if (!defaults.is_object()) {
    Log::Error("settings: the program's default settings are not a JSON object; no setting is known");
    return nlohmann::ordered_json::object();
  }
  return defaults;
}

Settings::Settings() : values_(BuiltInDefaults()), assetsFolder_(RR_SOURCE_ASSETS_DIR) {}

// Built on the first call from the defaults alone; the files and the command line count only after
// Load.
Settings& Settings::Current() {
  static Settings settings;
  return settings;
}

// The order sets the precedence. With picture_max_size 2048 in the build's file, 1024 in the
// player's and --set picture_max_size=512, the value is 512; were the last one refused, 1024 would
// stay.
std::vector<std::string> Settings::Load(const std::string& assetsFolder, const std::string& dataFolder,
                                        const std::vector<std::string>& args) {
  SetFolders(assetsFolder, dataFolder);
  ApplyFile(assetsFolder + "/" + std::string(kBuildFileName), true);
  if (!dataFolder.empty()) ApplyFile(dataFolder + "/" + std::string(kUserFileName), false);
  return ApplyCommandLine(args);
}

bool Settings::ApplyFile(const std::string& path, bool mustExist) {
  if (!Files::Exists(path)) {
    if (mustExist) Log::Error("settings file " + path + " is missing; using the built-in defaults");
    return false;
  }
  std::string error;
  auto text = Files::ReadFile(path, &error);
  if (!text) {
    Log::Error("settings file cannot be read: " + error + "; its values are not used");
    return false;
  }
  return ApplyJson(*text, path);
}

// The text is parsed whole before anything is stored. After that each key stands alone: a refused
// one is skipped and the result is still true.
bool Settings::ApplyJson(std::string_view text, std::string_view sourceName) {
  std::string error;
  auto doc = ParseJson(text, sourceName, &error);
  if (!doc) {
    Log::Error("settings: " + error + "; its values are not used");
    return false;
  }
  if (!doc->is_object()) {
    Log::Error("settings: " + std::string(sourceName) + " must hold one JSON object; its values are not used");
    return false;
  }
  for (const auto& [key, value] : doc->items()) Accept(key, value, sourceName);
  return true;
}

// The one place that writes into values_ after construction. It replaces entries and never adds
// any.
bool Settings::Accept(const std::string& key, const nlohmann::ordered_json& value, std::string_view source) {
  auto current = values_.find(key);
  if (current == values_.end()) {
    Log::Warning("settings: " + std::string(source) + ": unknown key \"" + Shown(key) + "\" ignored");
    return false;
  }
  // Values are not repeated in these lines: a secret must not reach the log by a typo.
  if (!SameKind(*current, value)) {
    Log::Warning("settings: " + std::string(source) + ": \"" + key + "\" must be " + KindName(*current) +
                 "; kept the previous value");
    return false;
  }
  if (value.is_number()) {
    double v = value.get<double>();
    for (const Range& r : kRanges) {
      // Written as "not inside the range", so NaN is refused as well.
      if (r.key == key && !(v >= r.min && v <= r.max)) {
        Log::Warning("settings: " + std::string(source) + ": \"" + key + "\" must lie in [" + std::to_string(r.min) +
                     ", " + std::to_string(r.max) + "]; kept the previous value");
        return false;
      }
    }
  }
  *current = value;
  return true;
}

// With a number setting a and a text setting b, {"--set", "a=1", "run", "--set=b=x=y"} sets a to 1
// and b to x=y and returns {"run"}. The split is at the first '=', so a value may hold more of
// them.
std::vector<std::string> Settings::ApplyCommandLine(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view pair;
    if (arg == "--set") {
      if (i + 1 >= args.size()) {
        Log::Error("--set needs key=value");
        break;
      }
      pair = args[++i];
    } else if (arg.rfind("--set=", 0) == 0) {
      pair = arg.substr(6);
    } else {
      rest.push_back(args[i]);
      continue;
    }
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      Log::Warning("--set needs key=value, got \"" + Shown(pair.substr(0, eq)) + "\"; ignored");
      continue;
    }
    Set(pair.substr(0, eq), pair.substr(eq + 1));
  }
  return rest;
}

bool Settings::Set(std::string_view key, std::string_view text, std::string_view source) {
  auto current = values_.find(std::string(key));
  if (current == values_.end()) return Accept(std::string(key), text, source);
  nlohmann::ordered_json value;
  if (current->is_string()) {
    value = std::string(text);
  } else if (current->is_number()) {
    std::string s(text);
    char* end = nullptr;
    // strtod must use up the whole text: 1e3 gives 1000, while 12px stops at the p and is refused,
    // as are inf, nan and an overflowing 1e999. Empty text is tested first, because `end` is still
    // null then.
    double v = s.empty() ? NAN : std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) {
      Log::Warning("settings: " + std::string(source) + ": \"" + std::string(key) +
                   "\" must be a number; kept the previous value");
      return false;
    }
    value = v;
  } else {
    if (text == "true" || text == "1")
      value = true;
    else if (text == "false" || text == "0")
      value = false;
    else
      value = std::string(text);  // refused below as the wrong kind
  }
  return Accept(std::string(key), value, source);
}

void Settings::SetFolders(std::string assetsFolder, std::string dataFolder) {
  assetsFolder_ = std::move(assetsFolder);
  dataFolder_ = std::move(dataFolder);
}

std::string Settings::Expand(const std::string& value) const {
  if (value.find("${") == std::string::npos) return value;
  std::string out = value;
  const std::string& data = dataFolder_.empty() ? Files::DataFolder() : dataFolder_;
  // The closing brace is part of each pattern, so ${assets} does not match inside ${assets_url}.
  ReplaceAll(out, "${assets_url}", FileUrl(assetsFolder_));
  ReplaceAll(out, "${generated_url}", FileUrl(RR_GEN_DIR));
  ReplaceAll(out, "${assets}", assetsFolder_);
  ReplaceAll(out, "${data}", data);
  return out;
}

bool Settings::Has(std::string_view key) const { return values_.contains(key); }

// Expanding on each read lets a later SetFolders reach values that are already loaded.
std::string Settings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return {};
  return Expand(it->get<std::string>());
}

double Settings::GetNumber(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool Settings::GetBool(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() && it->get<bool>();
}

// Compares the end of the name, in lower case and with the underscore: ad_sdk_key matches, a bare
// "key" does not.
bool Settings::IsSecretKey(std::string_view key) {
  for (std::string_view suffix : {"_key", "_token", "_secret", "_password"})
    if (key.ends_with(suffix)) return true;
  return false;
}

std::string Settings::Describe() const {
  std::string out;
  for (const auto& [key, value] : values_.items()) {
    out += key + " = ";
    // The mask has a fixed length, so it does not give away the secret's own; an empty secret is
    // told apart.
    if (IsSecretKey(key))
      out += value.is_string() && value.get<std::string>().empty() ? "(empty)" : "********";
    else if (value.is_string())
      out += Dump(nlohmann::ordered_json(Expand(value.get<std::string>())));
    else
      out += Dump(value);
    out += '\n';
  }
  return out;
}

}  // namespace rr
