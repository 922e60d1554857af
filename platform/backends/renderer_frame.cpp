// The frame's draws are held until the scene has been visited, then drawn from the last one
// that covers the whole screen without blending (what lies beneath it cannot show).
//
// On the software renderer the run at the frame's start that drew exactly what it drew the
// frame before is kept as a picture of the screen after it: while that run holds still, the
// frame begins by copying the picture, then draws the rest. The picture starts from the same
// opaque background and is drawn with the same calls into pixels of the screen's own format, so
// it holds exactly the screen's pixels. Textures are named by pointer: when any texture has been
// let go since, the picture is made again.
#include <algorithm>

#include "platform/backends/renderer.h"
#include "platform/core/log.h"

namespace rr {
namespace {

// A still start is kept when it is worth at least this many screens of drawing (one copy of the
// picture costs about one screen of copying), and made again longer when that adds at least
// the second figure.
constexpr double kWorthScreens = 1.5, kLongerScreens = 0.1;

// Pixels a draw touches, as a rough measure of what it costs.
double Weight(const SDL_Rect& clip, const SDL_FRect& dst) {
  float x0 = std::max(dst.x, float(clip.x)), x1 = std::min(dst.x + dst.w, float(clip.x + clip.w));
  float y0 = std::max(dst.y, float(clip.y)), y1 = std::min(dst.y + dst.h, float(clip.y + clip.h));
  return x1 > x0 && y1 > y0 ? double(x1 - x0) * (y1 - y0) : 0;
}

}  // namespace

void SceneRenderer::DestroyTexture(SDL_Texture* t) {
  if (!t) return;
  SDL_DestroyTexture(t);
  ++texturesGone_;
}

void SceneRenderer::DropStill() {
  if (still_.picture) SDL_DestroyTexture(still_.picture);
  still_ = Still{};
}

// The last draw that leaves every pixel of the screen as it says, whatever was there.
size_t SceneRenderer::FirstVisible() const {
  for (size_t i = frameCmds_.size(); i-- > 0;) {
    const Cmd& c = frameCmds_[i];
    if (c.blend != SDL_BLENDMODE_NONE || c.flip || c.angle != 0 || c.kind == Cmd::Kind::Geometry) continue;
    SDL_Rect inside;
    if (!SDL_IntersectRect(&c.clip, &baseClip_, &inside) || !SDL_RectEquals(&inside, &baseClip_)) continue;
    // SDL cuts a draw's rect to whole pixels toward zero.
    int x = int(c.dst.x), y = int(c.dst.y), w = int(c.dst.w), h = int(c.dst.h);
    if (x <= baseClip_.x && y <= baseClip_.y && x + w >= baseClip_.x + baseClip_.w &&
        y + h >= baseClip_.y + baseClip_.h)
      return i;
  }
  return 0;
}

// Draws `count` draws from `from` into a new picture of the screen and keeps it as the still start.
bool SceneRenderer::BuildStill(size_t from, size_t count, int outWidth, int outHeight) {
  SDL_Texture* picture = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, outWidth, outHeight);
  if (!picture || SDL_SetRenderTarget(renderer_, picture) != 0) {
    Log::Error(std::string("render: cannot keep the still start of the frame: ") + SDL_GetError());
    if (picture) SDL_DestroyTexture(picture);
    outputFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // no more tries
    return false;
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  sdlClip_ = {-1, -1, -1, -1};
  for (size_t i = from; i < from + count; ++i) Run(frameCmds_[i]);
  SDL_SetRenderTarget(renderer_, nullptr);
  sdlClip_ = {-1, -1, -1, -1};
  still_.picture = picture;
  still_.cmds.assign(frameCmds_.begin() + long(from), frameCmds_.begin() + long(from + count));
  still_.texturesGone = texturesGone_;
  still_.w = outWidth, still_.h = outHeight;
  return true;
}

void SceneRenderer::DrawFrame(int outWidth, int outHeight) {
  size_t first = FirstVisible(), n = frameCmds_.size();
  stats_.covered = first > 0 ? int(first) - 1 : 0;  // the background is not one of the scene's draws

  // How far this frame draws what the last one drew, from each one's first visible draw.
  size_t same = 0;
  while (first + same < n && lastFirst_ + same < lastCmds_.size() &&
         frameCmds_[first + same] == lastCmds_[lastFirst_ + same])
    ++same;

  bool keep = software_ && shortcuts_ && outputFormat_ != SDL_PIXELFORMAT_UNKNOWN;
  if (still_.picture) {
    bool holds = keep && still_.texturesGone == texturesGone_ && still_.w == outWidth && still_.h == outHeight &&
                 still_.cmds.size() <= n - first &&
                 std::equal(still_.cmds.begin(), still_.cmds.end(), frameCmds_.begin() + long(first));
    if (!holds) DropStill();
  }
  // A longer still start than the kept one, worth drawing again, replaces it.
  size_t kept = still_.picture ? still_.cmds.size() : 0;
  if (keep && same > kept && !picturesFailed_) {
    double weight = 0;
    for (size_t i = first + kept; i < first + same; ++i) {
      const Cmd& c = frameCmds_[i];
      weight += Weight(c.clip, c.Reach());
    }
    if (weight >= (kept ? kLongerScreens : kWorthScreens) * double(baseClip_.w) * baseClip_.h) {
      DropStill();
      BuildStill(first, same, outWidth, outHeight);
    }
  }

  size_t from = first;
  if (still_.picture) {
    Cmd show;
    show.kind = Cmd::Kind::Copy;
    show.texture = still_.picture;
    show.blend = SDL_BLENDMODE_NONE;
    show.src = baseClip_;
    show.dst = {float(baseClip_.x), float(baseClip_.y), float(baseClip_.w), float(baseClip_.h)};
    show.clip = baseClip_;
    Run(show);
    stats_.still = int(still_.cmds.size()) - (first == 0 ? 1 : 0);  // less the background
    from = first + still_.cmds.size();
  }
  onOutput_ = true;
  for (size_t i = from; i < n; ++i) Run(frameCmds_[i]);
  onOutput_ = false;
  lastCmds_.swap(frameCmds_);
  lastFirst_ = first;
  frameCmds_.clear();
}

}  // namespace rr
