// A downloaded or cached picture, through the checks and the decoder the picture loader uses.
#include <vector>

#include "fuzz_input.h"
#include "pictures/texture_tool.h"
#include "platform/backends/sprite_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::fuzz::Quiet();
  std::vector<uint8_t> bytes(data, data + size);
  if (rr::TextureTool::RefusePicture(bytes, 4096)) return 0;
  std::string error;
  (void)rr::SpriteStore::DecodePngBytes(bytes, &error);
  return 0;
}
