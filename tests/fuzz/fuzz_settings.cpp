// A settings file (the build's, or the one in the data folder), then every value read back.
#include "fuzz_input.h"
#include "platform/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  rr::Settings settings;
  settings.SetFolders("/nonexistent/assets", "/nonexistent/data");
  settings.ApplyJson(rr::fuzz::Text(data, size), "settings.json");
  static const nlohmann::ordered_json defaults = rr::Settings::BuiltInDefaults();
  for (const auto& [key, value] : defaults.items()) {
    (void)settings.GetString(key);
    (void)settings.GetNumber(key);
    (void)settings.GetBool(key);
  }
  (void)settings.Describe();
  return 0;
}
