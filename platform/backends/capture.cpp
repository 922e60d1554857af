/*
 * Turns the running engine's scene into RGB pixels, those into PNG bytes, and those into a file. A
 * screenshot can be taken at once, or put off to the end of the frame, where the same steps run
 * and a callback gets the bytes. The pixels come from the engine's backend if it has one,
 * otherwise from an offscreen software renderer that is made on first use and kept. A step that
 * fails stops the ones after it.
 */
#include "platform/core/capture.h"

#include <filesystem>

#include <SDL2/SDL.h>
#include <png.h>

#include <memory>
#include <string_view>

#include "platform/backends/offscreen.h"
#include "platform/core/draw_order.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace rr {
namespace {

// Screenshots are written often (every step of a replay): zlib's fastest level with the "up"
// filter encodes a 1080 x 1920 frame several times faster than the library default, and the
// files stay lossless and a little larger (bench/capture_bench.cpp).
constexpr int kPngLevel = 1;
constexpr int kPngFilter = PNG_FILTER_UP;

bool WritePng(const CapturedImage& image, int level, int filter, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, so a failure in one of the png calls
  // below ends up in this branch, which frees both structs. By then out may hold part of a stream,
  // which EncodePng clears.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
  png_write_info(png, info);
  // Rows are packed without padding: in a picture 4 pixels wide, row 2 starts at byte 24.
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.rgb.data() + size_t(y) * size_t(image.width) * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool CaptureFrame(CapturedImage& out) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("capture: no engine is running");
    return false;
  }
  if (Backend* b = engine->Find<Backend>()) return b->CaptureFrame(*engine, out);
  static std::unique_ptr<OffscreenTarget> target;
  if (!target) target = std::make_unique<OffscreenTarget>(int(kReferenceWidth), int(kReferenceHeight));
  if (!target->Ok()) return false;
  target->Render(engine->SceneRoot(), engine->GetTime().realtimeSinceStartup);
  return target->ReadRgb(out);
}

bool EncodePng(const CapturedImage& image, std::vector<uint8_t>& png) {
  png.clear();
  // The size has to match exactly because WritePng walks the buffer by width and height alone: 2 x
  // 2 pixels need 12 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != size_t(image.width) * image.height * 3) {
    Log::Error("capture: no picture to encode");
    return false;
  }
  if (!WritePng(image, kPngLevel, kPngFilter, png)) {
    Log::Error("capture: PNG encoding failed");
    png.clear();
    return false;
  }
  return true;
}

bool SavePng(const std::vector<uint8_t>& png, const std::string& path) {
  if (png.empty()) return false;
  // A screenshot into a folder that is not there yet (out/, the photo folder) makes it.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty() && !Files::MakeDirs(folder)) return false;
  return Files::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

bool CaptureScreenshot(const std::string& pngPath) {
  CapturedImage img;
  std::vector<uint8_t> png;
  if (!CaptureFrame(img) || !EncodePng(img, png)) {
    Log::Error("capture: no screenshot for " + pngPath);
    return false;
  }
  return SavePng(png, pngPath);
}

void RequestCapture(const std::string& pngPath, CaptureDone done) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("capture: no engine is running");
    // Here the callback runs before RequestCapture returns, and the empty bytes tell it of the
    // failure.
    if (done) done(pngPath, {});
    return;
  }
  engine->GetScheduler().EndOfFrame(ObjectID{}, [pngPath, done = std::move(done)] {
    CapturedImage img;
    std::vector<uint8_t> png;
    // Clearing the bytes makes an empty vector the one sign of failure, even when encoding worked
    // and only the save did not.
    if (!CaptureFrame(img) || !EncodePng(img, png) || !SavePng(png, pngPath)) png.clear();
    if (done) done(pngPath, png);
  });
}

}  // namespace rr
