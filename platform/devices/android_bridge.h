#pragma once
#include <optional>
#include <string>

namespace rr {

// The stand-in for the phone's Java bridge. On a desktop the locale comes from the usual
// locale variables, given as a BCP-47 tag with a script where a phone gives one
// (zh_CN -> zh-Hans-CN, zh_TW -> zh-Hant-TW, sr_RS@latin -> sr-Latn-RS, fil_PH -> fil-PH).
// As on POSIX, the first of LC_ALL, LC_MESSAGES and LANG that is set decides; C, POSIX and
// nothing at all read as en-US.
class AndroidBridge {
 public:
  static std::string LocaleTag();
  // POSIX locale name ("zh_CN.UTF-8", "en_US@euro") to a tag; "" for C/POSIX/empty.
  static std::string TagFromPosixLocale(const std::string& posix);
  // Tests stand in for the device's locale with this.
  static void SetLocaleOverride(std::optional<std::string> tag);

 private:
  static std::optional<std::string>& Override();
};

}  // namespace rr
