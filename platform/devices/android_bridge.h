#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rr {

// How a runtime permission request was answered.
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// The stand-in for the phone's Java bridge. On a desktop the locale comes from the usual
// locale variables, given as a BCP-47 tag with a script where a phone gives one
// (zh_CN -> zh-Hans-CN, zh_TW -> zh-Hant-TW, fil_PH -> fil-PH).
class AndroidBridge {
 public:
  static std::string LocaleTag();
  // POSIX locale name ("zh_CN.UTF-8", "en_US@euro") to a tag; "" for C/POSIX/empty.
  static std::string TagFromPosixLocale(const std::string& posix);
  // Tests and the --lang setting replace the device locale.
  static void SetLocaleOverride(std::optional<std::string> tag);

  // Runtime permissions. With the setting permission_mode "held" (the desktop's default) every
  // permission is held; with "ask" a permission is held once allowed, and a request shows the
  // system's permission dialog (PermissionDialog) unless the player asked not to be asked
  // again, which answers DeniedAndDontAskAgain at once. Answers come in a later frame.
  static bool HasPermission(const std::string& name);
  static void RequestPermission(const std::string& name, std::function<void(PermissionAnswer)> answer);
  // Tests and replays answer the next requests without the dialog; nullopt shows it again.
  static void SetScriptedAnswer(std::optional<PermissionAnswer> answer);
  static std::optional<PermissionAnswer> ScriptedAnswer();
  // Forgets the scripted answer and the locale override (a new run in the same process).
  static void Reset();

  // Opens an http or https address in the browser; anything else is refused with one error
  // line. True when the opener was started.
  static bool OpenUrl(const std::string& url);
  static bool IsWebAddress(const std::string& url);

  // Adds a written picture to the device's gallery (logged on a desktop). False when the file
  // does not exist.
  static bool RegisterWithGallery(const std::string& path);

 private:
  static std::optional<std::string>& Override();
};

}  // namespace rr
