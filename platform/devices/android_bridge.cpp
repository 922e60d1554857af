#include "platform/devices/android_bridge.h"

#include <cctype>
#include <cstdlib>

namespace rr {

std::optional<std::string>& AndroidBridge::Override() {
  static std::optional<std::string> tag;
  return tag;
}

void AndroidBridge::SetLocaleOverride(std::optional<std::string> tag) { Override() = std::move(tag); }

std::string AndroidBridge::TagFromPosixLocale(const std::string& posix) {
  std::string s = posix, modifier;
  if (size_t at = s.find('@'); at != std::string::npos) {
    modifier = s.substr(at + 1);
    s.resize(at);
  }
  if (size_t dot = s.find('.'); dot != std::string::npos) s.resize(dot);
  if (s.empty() || s == "C" || s == "POSIX") return "";
  std::string lang = s, region;
  if (size_t us = s.find_first_of("_-"); us != std::string::npos) {
    lang = s.substr(0, us);
    region = s.substr(us + 1);
  }
  for (char& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : region) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (lang.empty()) return "";
  std::string script;
  if (lang == "zh") script = (region == "TW" || region == "HK" || region == "MO") ? "Hant" : "Hans";
  if (modifier == "latin") script = "Latn";
  if (modifier == "cyrillic") script = "Cyrl";
  std::string tag = lang;
  if (!script.empty()) tag += "-" + script;
  if (!region.empty()) tag += "-" + region;
  return tag;
}

std::string AndroidBridge::LocaleTag() {
  if (Override()) return *Override();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string tag = TagFromPosixLocale(v);
    return tag.empty() ? "en-US" : tag;
  }
  return "en-US";
}

}  // namespace rr
