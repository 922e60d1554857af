// Screenshot budget: encoding one 1080 x 1920 frame of the renderer's showcase as PNG, with the
// library default (SDL_image, zlib level 6) beside the game's encoder for comparison.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/capture.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "tests/render/showcase_scene.h"

namespace {

const rr::CapturedImage& ShowcaseFrame() {
  static rr::CapturedImage image = [] {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rr_capture_bench_" + std::to_string(::getpid()));
    rr::showcase::PaintSprites(root);
    rr::Engine engine;
    rr::showcase::Build(engine, root);
    rr::OffscreenTarget target(1080, 1920);
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
    target.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
    rr::CapturedImage out;
    target.ReadRgb(out);
    std::filesystem::remove_all(root);
    return out;
  }();
  return image;
}

void BM_ScreenshotPng(benchmark::State& state) {
  const rr::CapturedImage& image = ShowcaseFrame();
  std::vector<uint8_t> png;
  for (auto _ : state) {
    if (!rr::EncodePng(image, png)) state.SkipWithError("the encoder failed");
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["kB"] = double(png.size()) / 1024;
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

// What the frame that takes a battle photo adds on the main thread: the stage drawn once more at
// 1080 x 1920 and read back (the PNG encoding and the write run on a loader thread).
void BM_PhotoCaptureOnTheFrame(benchmark::State& state) {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("rr_photo_bench_" + std::to_string(::getpid()));
  rr::showcase::PaintSprites(root);
  rr::Engine engine;
  rr::showcase::Build(engine, root);
  rr::OffscreenTarget target(1080, 1920);
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
  for (auto _ : state) {
    target.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
    rr::CapturedImage out;
    target.ReadRgb(out);
    benchmark::DoNotOptimize(out.rgb.data());
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_PhotoCaptureOnTheFrame)->Unit(benchmark::kMillisecond);

void BM_ScreenshotPngLibraryDefault(benchmark::State& state) {
  const rr::CapturedImage& image = ShowcaseFrame();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.width, image.height,
                                                      24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  Sint64 bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> buffer(size_t(image.width) * image.height * 4);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    if (IMG_SavePNG_RW(s, rw, 0) != 0) state.SkipWithError(IMG_GetError());
    bytes = SDL_RWtell(rw);
    SDL_RWclose(rw);
  }
  SDL_FreeSurface(s);
  state.counters["kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_ScreenshotPngLibraryDefault)->Unit(benchmark::kMillisecond);

}  // namespace
