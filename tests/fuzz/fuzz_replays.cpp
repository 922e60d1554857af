// A replay file, as --script reads it.
#include "app/replay.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  std::string error;
  (void)rr::ParseReplay(rr::fuzz::Text(data, size), "fuzz.replay", &error);
  return 0;
}
