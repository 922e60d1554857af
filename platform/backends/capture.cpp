#include "platform/backends/capture.h"

#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <string_view>

#include "platform/backends/offscreen.h"
#include "platform/backends/sdl_libs.h"
#include "platform/core/draw_order.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace rr {
namespace {

// An SDL stream that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
    return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? Sint64(v->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
    const auto* b = static_cast<const uint8_t*>(p);
    v->insert(v->end(), b, b + size * n);
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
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
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != size_t(image.width) * image.height * 3) {
    Log::Error("capture: no picture to encode");
    return false;
  }
  EnsureImageLibrary();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.width, image.height, 24,
                                                      image.width * 3, SDL_PIXELFORMAT_RGB24);
  SDL_RWops* rw = s ? VectorWriter(&png) : nullptr;
  bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0 && !png.empty();
  if (!ok) {
    Log::Error(std::string("capture: PNG encoding failed: ") + IMG_GetError());
    png.clear();
  }
  if (s) SDL_FreeSurface(s);
  return ok;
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
    if (done) done(pngPath, {});
    return;
  }
  engine->GetScheduler().EndOfFrame(ObjectID{}, [pngPath, done = std::move(done)] {
    CapturedImage img;
    std::vector<uint8_t> png;
    if (!CaptureFrame(img) || !EncodePng(img, png) || !SavePng(png, pngPath)) png.clear();
    if (done) done(pngPath, png);
  });
}

}  // namespace rr
