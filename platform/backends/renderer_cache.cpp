// Cached subtrees (DrawCache): the draws a subtree makes are recorded; runs at its start and
// end that draw exactly what they drew the frame before become pictures, drawn as one each,
// while what changes between them is drawn as usual.
#include <algorithm>
#include <cmath>

#include "platform/backends/renderer.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"

namespace rr {
namespace {

// A run shorter than this is not worth a picture of its own (unless it is everything).
constexpr size_t kMinRun = 3;

// Where an ownSpace subtree draws into its picture: no clip of the screen's.
constexpr SDL_Rect kPictureClip{-16384, -16384, 32768, 32768};

// A scale quantised so that a turn, which changes the matrix's last bits, keeps the picture's.
float Steady(float s) { return std::round(s * 1024) / 1024; }

}  // namespace

bool SceneRenderer::Cmd::operator==(const Cmd& o) const {
  auto sameF = [](const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  };
  auto sameV = [](const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
  };
  return kind == o.kind && texture == o.texture && blend == o.blend && color.r == o.color.r && color.g == o.color.g &&
         color.b == o.color.b && color.a == o.color.a && flip == o.flip && angle == o.angle &&
         SDL_RectEquals(&clip, &o.clip) && SDL_RectEquals(&src, &o.src) && sameF(dst, o.dst) && indices == o.indices &&
         std::equal(verts.begin(), verts.end(), o.verts.begin(), o.verts.end(), sameV);
}

SDL_FRect SceneRenderer::Cmd::Reach() const {
  if (kind == Kind::Geometry) {
    if (verts.empty()) return {0, 0, 0, 0};
    float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : verts) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  if (angle == 0) return dst;
  // The turned rect's bounds, and a pixel around for rounding.
  double r = angle * M_PI / 180, cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  float w = float(dst.w * cs + dst.h * sn) + 2, h = float(dst.w * sn + dst.h * cs) + 2;
  return {dst.x + dst.w / 2 - w / 2, dst.y + dst.h / 2 - h / 2, w, h};
}

void SceneRenderer::DropPiece(Piece& piece) {
  DestroyTexture(piece.picture);
  piece = Piece{};
}

void SceneRenderer::ShowPiece(const Piece& piece, const SDL_Rect& clip) {
  if (!piece.picture) return;
  Cmd show;
  show.kind = Cmd::Kind::Copy;
  show.texture = piece.picture;
  show.src = {0, 0, piece.box.w, piece.box.h};
  show.dst = {float(piece.box.x), float(piece.box.y), float(piece.box.w), float(piece.box.h)};
  show.clip = clip;
  ++stats_.cachedDraws;
  Submit(std::move(show));
}

// The cached subtree has been visited and its draws recorded.
void SceneRenderer::EndCache() {
  Cache& cache = *recordingCache_;
  std::vector<Cmd> cmds = std::move(recorded_);
  SDL_Rect around = recordingClip_;
  recordingOwner_ = nullptr;
  recordingCache_ = nullptr;
  recorded_.clear();

  // What is drawn the same as last frame, from the start and from the end (not overlapping).
  // Textures are named by pointer, which is only safe frame to frame: a subtree left out for a
  // frame starts again.
  size_t n = cmds.size(), m = cache.last.size(), same = 0, sameEnd = 0;
  if (cache.lastFrame == frame_ - 1) {
    while (same < n && same < m && cmds[same] == cache.last[same]) ++same;
    while (sameEnd < n - same && sameEnd < m - same && cmds[n - 1 - sameEnd] == cache.last[m - 1 - sameEnd]) ++sameEnd;
  }
  cache.lastFrame = frame_;
  if (cache.head.count > same) DropPiece(cache.head);
  if (cache.tail.count > sameEnd) DropPiece(cache.tail);

  // Runs that held still for a frame become pictures; a longer still run replaces a shorter one.
  size_t head = 0;
  while (head < same && cmds[head].Composable()) ++head;
  if (picturesFailed_) head = 0;
  if (head > cache.head.count && (head == n || head - cache.head.count >= kMinRun)) {
    DropPiece(cache.head);
    if (BuildPiece(cache.head, cmds.data(), head)) ++stats_.cacheBuilds;
  }
  size_t tail = 0, room = n - cache.head.count;
  while (!picturesFailed_ && tail < sameEnd && tail < room && cmds[n - 1 - tail].Composable()) ++tail;
  if (tail > cache.tail.count && tail - cache.tail.count >= kMinRun) {
    DropPiece(cache.tail);
    if (BuildPiece(cache.tail, cmds.data() + n - tail, tail)) ++stats_.cacheBuilds;
  }

  ShowPiece(cache.head, around);
  for (size_t i = cache.head.count; i < n - cache.tail.count; ++i) Submit(Cmd(cmds[i]));
  ShowPiece(cache.tail, around);
  cache.last = std::move(cmds);
}

// Draws a run into a picture just big enough for it. Drawing over transparent black leaves
// colours multiplied by alpha; they are divided back out, so the picture blends like any other.
bool SceneRenderer::BuildPiece(Piece& piece, const Cmd* first, size_t count) {
  SDL_Rect box{0, 0, 0, 0};
  bool any = false;
  for (const Cmd* c = first; c != first + count; ++c) {
    if (c->kind == Cmd::Kind::Geometry && c->verts.empty()) continue;
    SDL_FRect reach = c->Reach();
    float x0 = reach.x, y0 = reach.y, x1 = reach.x + reach.w, y1 = reach.y + reach.h;
    SDL_Rect r{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
    r.w = int(std::ceil(x1)) + 1 - r.x, r.h = int(std::ceil(y1)) + 1 - r.y;
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &c->clip, &cut)) continue;
    if (any)
      SDL_UnionRect(&box, &cut, &box);
    else
      box = cut, any = true;
  }
  piece.count = count;
  piece.box = box;
  if (!any) return true;  // draws nothing: an empty piece

  // A renderer that cannot draw into textures says so once; its cached subtrees are drawn
  // layer by layer from then on.
  auto fail = [&](const char* what) {
    Log::Error(std::string("render: cannot ") + what +
               " a cached picture; drawing layer by layer from now on: " + SDL_GetError());
    picturesFailed_ = true;
    piece = Piece{};
    return false;
  };
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
    DestroyTexture(target);
    return fail("draw");
  }
  sdlClip_ = {-1, -1, -1, -1};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  for (const Cmd* c = first; c != first + count; ++c) Run(*c, -box.x, -box.y);
  SurfacePtr pixels = NewArgbSurface(box.w, box.h);
  bool read =
      pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  DestroyTexture(target);
  sdlClip_ = {-1, -1, -1, -1};
  if (!read) return fail("read back");
  for (int y = 0; y < box.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < box.w; ++x) {
      uint32_t p = row[x], a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
  piece.picture = Upload(pixels.get());
  if (!piece.picture) return fail("keep");
  SDL_SetTextureBlendMode(piece.picture, SDL_BLENDMODE_BLEND);
  return true;
}

// An ownSpace subtree is drawn in its own space, upright and unmirrored, at the size it has on
// the output and with the fraction of a pixel its origin sits at there; what that draws does not
// change while the subtree turns or moves by whole pixels. While it draws what it drew the frame
// before, the picture of it is shown with the node's matrix (one turned copy for a turning
// wheel); new or changed after holding still, it gets a new picture; changing frame after
// frame, it is drawn layer by layer.
void SceneRenderer::DrawWhole(const DrawVisit& v) {
  Affine toOut = space_ * v.toScreen;
  float sx = Steady(std::hypot(toOut.a, toOut.b)), sy = Steady(std::hypot(toOut.c, toOut.d));
  bool sheared = std::fabs(toOut.a * toOut.c + toOut.b * toOut.d) > 1e-3f * sx * sy;
  if (picturesFailed_ || sheared || sx <= 0 || sy <= 0) return DrawDirectly(v);
  float fx = toOut.tx - std::floor(toOut.tx), fy = toOut.ty - std::floor(toOut.ty);
  Affine upright{sx, 0, 0, -sy, fx, fy};

  Affine space = space_;
  SDL_Rect base = baseClip_, clip = clip_;
  std::vector<Clip> clips = std::move(clips_);
  clips_.clear();
  baseClip_ = clip_ = kPictureClip;
  space_ = {};
  inPicture_ = true;
  pictureCmds_.clear();
  DrawVisit at = v;
  at.toScreen = upright;
  VisitSubtree(at, [this](const DrawVisit& c) { return VisitNode(c); });
  inPicture_ = false;
  space_ = space;
  baseClip_ = base, clip_ = clip;
  clips_ = std::move(clips);

  Whole& whole = wholes_[v.node->GetID().Raw()];
  std::vector<Cmd> cmds = std::move(pictureCmds_);
  pictureCmds_.clear();
  // Textures are named by pointer, which is only safe frame to frame.
  bool continues = whole.lastFrame == frame_ - 1, same = continues && cmds == whole.last;
  whole.lastFrame = frame_;
  bool composable = std::all_of(cmds.begin(), cmds.end(), [](const Cmd& c) { return c.Composable(); });
  if (!same || !composable) DropPiece(whole.picture);
  if (!whole.picture.picture && composable && (same || !continues) &&
      BuildPiece(whole.picture, cmds.data(), cmds.size()) && whole.picture.picture)
    ++stats_.cacheBuilds;
  whole.last = std::move(cmds);
  if (whole.last.empty()) return;
  if (!whole.picture.picture) return DrawDirectly(v);
  // The picture's rect in the node's space: its pixel box taken back through the upright matrix.
  const SDL_Rect& box = whole.picture.box;
  Rect local{(float(box.x) - fx) / sx, (fy - float(box.y + box.h)) / sy, float(box.w) / sx, float(box.h) / sy};
  Tex picture{whole.picture.picture, box.w, box.h, frame_, 0};
  ++stats_.cachedDraws;
  Quad(&picture, local, {0, 0, 1, 1}, toOut, {255, 255, 255, 255});
}

void SceneRenderer::DrawDirectly(const DrawVisit& v) {
  Node* outer = directly_;
  directly_ = v.node;
  VisitSubtree(v, [this](const DrawVisit& c) { return VisitNode(c); });
  directly_ = outer;
}

}  // namespace rr
