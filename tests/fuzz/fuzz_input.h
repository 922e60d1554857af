#pragma once
// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput over one kind of outside
// input. libFuzzer drives them in the fuzz build (scripts/fuzz); every other build links them
// with replay_inputs.cpp, which feeds them the seeds and the inputs that once crashed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace rr::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Thousands of inputs a second each log their faults; the lines are not what is tested.
inline void Quiet() {
  static bool once = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)once;
}

}  // namespace rr::fuzz
