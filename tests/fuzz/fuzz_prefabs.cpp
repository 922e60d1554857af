// A prefab file: parsed, built into a template and cloned, as the loader and a view would.
#include "fuzz_input.h"
#include "platform/core/engine.h"
#include "platform/core/json_util.h"
#include "platform/core/prefab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  static rr::Engine* engine = new rr::Engine();  // components look for the running engine
  (void)engine;
  std::string error;
  auto json = rr::ParseJson(rr::fuzz::Text(data, size), "Prefabs/Fuzz.json", &error);
  if (!json) return 0;
  auto prefab = rr::Prefab::Build(*json, "Prefabs/Fuzz");
  if (prefab) {
    std::unique_ptr<rr::Node> copy = prefab->Template().Clone();
    (void)rr::WritePrefab(*copy);
  }
  return 0;
}
