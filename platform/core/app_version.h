#pragma once
#include <string_view>

namespace rr {

// The application's version ("1.0.0"), set once in the top CMakeLists.txt; what the program's
// --version prints and what analytics events carry.
std::string_view ApplicationVersion();

}  // namespace rr
