#pragma once
#include <string>
#include <string_view>

namespace rr {

// The few words the phone's own system and SDK screens show (the ad cards, the permission
// dialog). They follow the device locale, not the game's language table.
enum class DeviceText {
  AdBadge,
  RewardIn,  // "{0}" = whole seconds left
  RewardGranted,
  PermissionAsk,  // "{0}" = the application's name
  Allow,
  Deny,
  DenyDontAsk,
};

class DeviceTexts {
 public:
  // The text in the language of this locale tag ("de-DE", "zh-Hant-TW"); English when unknown.
  static std::string Get(DeviceText which, std::string_view localeTag);
  // The same with "{0}" replaced.
  static std::string Format(DeviceText which, std::string_view localeTag, std::string_view arg);
  // The text in the device's current locale.
  static std::string Current(DeviceText which);
};

}  // namespace rr
