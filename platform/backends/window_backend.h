#pragma once
#include <memory>

#include "platform/backends/backend.h"

namespace rr {

// The desktop window (see CreateBackend). Null, with one error line, when no window opens.
std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options);

}  // namespace rr
