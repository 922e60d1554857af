#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rr {

// An RGB picture, 3 bytes a pixel, rows top to bottom, no padding.
struct CapturedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Screen capture for the command line's --screenshot, the replay's "screenshot FILE" and the
// battle photo. Captures render the running engine's scene at the reference size (1080 x 1920)
// through its backend, or through a private software renderer when no backend is installed
// (the backends implement it).

// The scene as it is now.
bool CaptureFrame(CapturedImage& out);
// PNG bytes of an RGB picture.
bool EncodePng(const CapturedImage& image, std::vector<uint8_t>& png);
// Writes PNG bytes to a file (replacing it as a whole); false with one error line.
bool SavePng(const std::vector<uint8_t>& png, const std::string& path);
// Captures now and writes the PNG; false with one error line.
bool CaptureScreenshot(const std::string& pngPath);

// Captures at the end of this frame (after everything has moved), writes the file and calls
// `done` with the path and the PNG bytes; the bytes are empty when the capture or the write
// failed. The call comes on the main thread, in this frame.
using CaptureDone = std::function<void(const std::string& path, const std::vector<uint8_t>& png)>;
void RequestCapture(const std::string& pngPath, CaptureDone done);

}  // namespace rr
