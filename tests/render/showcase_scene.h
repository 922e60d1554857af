#pragma once
// The renderer showcase: every widget kind, colour shifts, masks and texts of all seventeen
// languages, from tests/showcase/Showcase.json, with pictures painted here.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"

namespace rr::showcase {

inline std::filesystem::path PrefabFile() {
  return std::filesystem::path(RR_SOURCE_ASSETS_DIR).parent_path() / "tests" / "showcase" / "Showcase.json";
}

inline bool Paint(const std::filesystem::path& file, int w, int h, const std::function<uint32_t(float, float)>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = argb((x + 0.5f) / w, (y + 0.5f) / h);
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline uint32_t Argb(float a, float r, float g, float b) {
  auto c = [](float f) { return uint32_t(std::fmin(1.f, std::fmax(0.f, f)) * 255 + 0.5f); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Writes the pictures under root/Sprites/showcase/.
inline bool PaintSprites(const std::filesystem::path& root) {
  std::filesystem::path dir = root / "Sprites" / "showcase";
  std::filesystem::create_directories(dir);
  bool ok = true;
  // A dress: a bodice and a flared skirt, pink to red, with a soft edge.
  ok &= Paint(dir / "dress.png", 128, 160, [](float u, float v) {
    float half = v < 0.35f ? 0.16f + v * 0.2f : 0.23f + (v - 0.35f) * 0.42f;
    float edge = half - std::fabs(u - 0.5f);
    if (v < 0.05f || v > 0.97f || edge < 0) return 0u;
    return Argb(std::fmin(1.f, edge * 40), 0.95f, 0.35f + 0.3f * (1 - v), 0.55f - 0.3f * v);
  });
  ok &= Paint(dir / "star.png", 96, 96, [](float u, float v) {
    float x = u - 0.5f, y = v - 0.5f, r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
    float limit = 0.22f + 0.22f * std::pow(std::fabs(std::cos(a * 2.5f)), 3.f);
    return r < limit ? Argb(1, 1, 0.85f, 0.3f) : 0u;
  });
  ok &= Paint(dir / "ring.png", 128, 128, [](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f);
    return r > 0.3f && r < 0.48f ? Argb(1, 0.3f, 0.6f, 1) : 0u;
  });
  // A frame with 24-pixel borders for the 9-slice panel.
  ok &= Paint(dir / "frame.png", 96, 96, [](float u, float v) {
    float d = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v)) * 96;
    if (d < 2) return 0u;
    return d < 12 ? Argb(1, 0.95f, 0.8f, 0.4f) : Argb(0.9f, 0.25f, 0.18f, 0.4f);
  });
  ok &= Paint(dir / "heart.png", 128, 128, [](float u, float v) {
    float x = (u - 0.5f) * 2.4f, y = (0.45f - v) * 2.4f;
    float f = std::pow(x * x + y * y - 1, 3.f) - x * x * y * y * y;
    return f < 0 ? Argb(1, 1, 1, 1) : 0u;
  });
  ok &= Paint(dir / "stripes.png", 128, 128, [](float u, float v) {
    int band = int((u + v) * 8);
    return band % 2 ? Argb(1, 1, 0.42f, 0.42f) : Argb(1, 0.3f, 0.8f, 0.47f);
  });
  return ok;
}

// Paints the pictures into `pictureRoot`, adds it to the engine's loader and puts the
// showcase on the scene. Null (with an error line) when the prefab cannot be read.
inline Node* Build(Engine& engine, const std::filesystem::path& pictureRoot) {
  if (!PaintSprites(pictureRoot)) {
    Log::Error("showcase: cannot write its pictures under " + pictureRoot.string());
    return nullptr;
  }
  engine.Get<Resources>().AddRootFirst(pictureRoot);
  std::string error;
  auto text = Files::ReadFile(PrefabFile().string(), &error);
  if (!text) {
    Log::Error("showcase: " + error);
    return nullptr;
  }
  auto json = ParseJson(*text, "Showcase.json", &error);
  if (!json) {
    Log::Error(error);
    return nullptr;
  }
  auto prefab = Prefab::Build(*json, "Showcase", &engine.Get<Resources>());
  if (!prefab) return nullptr;
  SpriteStore::Shared().SetBorder("showcase/frame", 24, 24, 24, 24);
  return prefab->Instantiate(engine.SceneRoot());
}

}  // namespace rr::showcase
