/*
 * Answers on a desktop what a phone's system would be asked: its locale, runtime permissions,
 * opening a web address and adding a picture to the gallery. Two process-wide values, the locale
 * override and the scripted permission answer, are kept here and cleared by Reset. Lasting
 * permission answers go to PrefStore instead, so Reset leaves them alone. A permission request
 * needs a current Engine, whose main thread queue or PermissionDialog brings the answer.
 */
#include "platform/devices/android_bridge.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/settings.h"
#include "platform/devices/desktop_opener.h"
#include "platform/devices/permission_dialog.h"

namespace rr {

namespace {
// What the player answered, as the phone remembers it: 1 allowed, 2 refused for good.
std::string PermissionKey(const std::string& name) { return "android_permission_state." + name; }
std::optional<PermissionAnswer>& Scripted() {
  static std::optional<PermissionAnswer> answer;
  return answer;
}
bool AskMode() { return Settings::Current().GetString("permission_mode") == "ask"; }
}  // namespace

std::optional<std::string>& AndroidBridge::Override() {
  static std::optional<std::string> tag;
  return tag;
}

void AndroidBridge::SetLocaleOverride(std::optional<std::string> tag) { Override() = std::move(tag); }

void AndroidBridge::SetScriptedAnswer(std::optional<PermissionAnswer> answer) { Scripted() = answer; }
std::optional<PermissionAnswer> AndroidBridge::ScriptedAnswer() { return Scripted(); }

void AndroidBridge::Reset() {
  Scripted().reset();
  Override().reset();
}

bool AndroidBridge::HasPermission(const std::string& name) {
  if (!AskMode()) return true;
  return PrefStore::Instance().GetInt(PermissionKey(name), 0) == 1;
}

// A stored answer is looked at before the scripted one, so a script decides only for a name with
// neither 1 nor 2 stored. With no current engine the request ends at once and the callback is not
// called.
void AndroidBridge::RequestPermission(const std::string& name, std::function<void(PermissionAnswer)> answer) {
  Engine* e = Engine::Current();
  if (!e) return;
  // Shared by the direct answers and the dialog. A plain Denied is not stored, so the next request
  // may ask again. Storing comes before the callback, so a caller that checks HasPermission there
  // sees the new state.
  auto remember = [name, answer = std::move(answer)](PermissionAnswer a) {
    if (a == PermissionAnswer::Granted) PrefStore::Instance().SetInt(PermissionKey(name), 1);
    if (a == PermissionAnswer::DeniedAndDontAskAgain) PrefStore::Instance().SetInt(PermissionKey(name), 2);
    if (answer) answer(a);
  };
  std::optional<PermissionAnswer> now;
  if (!AskMode() || PrefStore::Instance().GetInt(PermissionKey(name), 0) == 1)
    now = PermissionAnswer::Granted;
  else if (PrefStore::Instance().GetInt(PermissionKey(name), 0) == 2)
    now = PermissionAnswer::DeniedAndDontAskAgain;
  else if (Scripted())
    now = *Scripted();
  if (now) {
    e->MainThread().Post([remember, a = *now] { remember(a); });
    return;
  }
  e->Get<PermissionDialog>().Ask(name, remember);
}

bool AndroidBridge::IsWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // one argument, one address: no spaces or controls
  return true;
}

bool AndroidBridge::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("only http and https addresses are opened; this one is refused");
    return false;
  }
  return DesktopOpener::Open(url);
}

bool AndroidBridge::RegisterWithGallery(const std::string& path) {
  if (!Files::Exists(path)) {
    Log::Error("gallery: no picture to register at " + path);
    return false;
  }
  Log::Info("gallery: registered " + path);
  return true;
}

std::string AndroidBridge::TagFromPosixLocale(const std::string& posix) {
  std::string s = posix, modifier;
  // The modifier is taken off first, since cutting at the dot would drop it too.
  // "sr_RS.UTF-8@latin" leaves "sr_RS" and "latin", and ends as "sr-Latn-RS".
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
  // Chinese without a region gets Hans. Other languages get a script only from the two modifiers
  // below; a modifier such as "euro" changes nothing.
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
    // The first variable that is not empty decides, even when it names no language: LC_ALL=C with
    // LANG=de_DE gives en-US.
    return tag.empty() ? "en-US" : tag;
  }
  return "en-US";
}

}  // namespace rr
