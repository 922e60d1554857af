// A table file, read as each of the twenty tables (a shipped table is a seed for all of them).
#include "data/table_loader.h"
#include "fuzz_input.h"
#include "platform/core/json_util.h"
#include "shell/global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  std::string error;
  auto parsed = rr::ParseJson(rr::fuzz::Text(data, size), "Data/Fuzz.json", &error);
  if (!parsed) return 0;
  for (std::string_view name : rr::TableTypeNames()) rr::LoadTable(name, &*parsed);
  rr::Global::config_datas.clear();
  return 0;
}
