#pragma once
#include <cstdint>

namespace rr {

// Frame time, as the game reads it.
struct Time {
  float deltaTime = 0;  // scaled by timeScale
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace rr
