// A --set value: the first byte picks the setting, the rest is the text after "key=".
#include <vector>

#include "fuzz_input.h"
#include "platform/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  if (size == 0) return 0;
  // Built on the first input only. The extra unknown key sends some inputs down the path for a
  // setting that does not exist.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    const nlohmann::ordered_json defaults = rr::Settings::BuiltInDefaults();
    for (const auto& [key, value] : defaults.items()) k.push_back(key);
    k.push_back("no_such_key");
    return k;
  }();
  // The remainder keeps the index in range for any first byte.
  const std::string& key = keys[data[0] % keys.size()];
  std::string text(rr::fuzz::Text(data + 1, size - 1));
  rr::Settings settings;
  settings.SetFolders("/nonexistent/assets", "/nonexistent/data");
  // Passes the same setting in both accepted spellings, as two arguments and joined by an equals
  // sign.
  settings.ApplyCommandLine({"--set", key + "=" + text, "--set=" + key + "=" + text});
  (void)settings.GetString(key);
  (void)settings.GetNumber(key);
  (void)settings.GetBool(key);
  (void)settings.Describe();
  return 0;
}
