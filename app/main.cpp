#include "platform/core/engine.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  rr::Engine engine;
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
  rr::Log::Info("runway-rivals: empty scene ran 60 frames");
  return 0;
}
