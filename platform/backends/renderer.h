#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/soft_draw.h"
#include "platform/backends/surface.h"
#include "platform/core/draw_order.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace rr {

class Image;
class Text;
class ParticleEffect;
class LineRenderer;

// Draws the scene graph through any SDL renderer (a window's, or a software renderer on a
// surface): the world through the main camera, then the canvases, letterboxed into the output.
// Pictures, colour-shifted and masked variants and laid-out texts are kept as textures of
// this renderer; those not drawn for a while are let go.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // One frame into the renderer's current target of outWidth x outHeight pixels; `seconds`
  // drives the moving shine. Does not present.
  void Render(Node* sceneRoot, int outWidth, int outHeight, double seconds);

  struct Stats {
    int draws = 0;        // draws the scene made in the last frame
    int cachedDraws = 0;  // of those, cached subtrees shown as their picture
    int cacheBuilds = 0;  // cached subtrees drawn into a new picture this frame
    int strips = 0;       // thin triangles drawn in strips (a software shortcut)
    int fills = 0;        // pictures of one colour filled instead of copied (a software shortcut)
    int covered = 0;      // draws left out beneath an opaque draw over the whole screen
    int still = 0;        // draws shown as the picture of the frame's still start
    int turned = 0;       // turned pictures copied turned, not drawn as triangles (a software shortcut)
    int onPixels = 0;     // draws done on the output surface's pixels, not by SDL (a software shortcut)
    size_t textures = 0;
    size_t textureBytes = 0;
  };
  const Stats& LastStats() const { return stats_; }
  // Shortcuts for SDL's software renderer that draw the same pixels as the plain calls in less
  // time; on whenever the renderer draws in software. Tests switch them off to compare.
  void SetSoftwareShortcuts(bool on) { shortcuts_ = on && software_; }
  // The pixel format of what the renderer draws into when no texture is its target; the frame's
  // still start is kept as a picture only when it is known (a picture of another format would
  // blend differently).
  void SetOutputFormat(uint32_t format) { outputFormat_ = format; }
  // The surface the software renderer draws into when no texture is its target (32-bit ARGB):
  // with it the slow blends of SDL's software renderer are done on its pixels directly.
  void SetOutputSurface(SDL_Surface* surface);
  const Viewport& LastViewport() const { return viewport_; }
  void DropTextures();

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
    int64_t keepFrames = 120;
    int padTop = 0, padBottom = 0;  // texts: see TextBlock
    bool opaque = false;            // no see-through pixel: drawn by copying
    bool uniform = false;           // every pixel is `pixel` (0xAARRGGBB)
    uint32_t pixel = 0;
  };
  struct SpriteMask {
    SurfacePtr pixels;
    std::string key;  // sprite name and version
    Rect rect;
    Affine toOut;  // mask node space -> output pixels
  };
  struct Clip {
    Node* owner;
    SDL_Rect rect;
    std::vector<SpriteMask> masks;
  };
  // One call to SDL, as drawing a node makes it. Kept as data so a cached subtree can tell
  // whether this frame draws exactly what the last one did.
  struct Cmd {
    enum class Kind : uint8_t { Fill, Copy, Geometry } kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    int flip = 0;
    double angle = 0;  // a copy turned clockwise by this many degrees about the centre of dst
    SDL_Rect clip{};
    SDL_Rect src{};
    SDL_FRect dst{};
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    bool operator==(const Cmd& o) const;
    // Added light (the shine) does not survive being drawn into a picture first.
    bool Composable() const { return blend != SDL_BLENDMODE_ADD; }
    // The output pixels the draw can touch (before its clip).
    SDL_FRect Reach() const;
  };
  // A picture of a run of a cached subtree's draws, the run's first or last `count` of them.
  struct Piece {
    SDL_Texture* picture = nullptr;  // null when the run draws nothing
    SDL_Rect box{};                  // where the picture goes, output pixels
    size_t count = 0;
  };
  // A DrawCache subtree: what it drew last frame, and pictures of the runs at its start and
  // end that held still (between them, what moves is drawn as usual).
  struct Cache {
    std::vector<Cmd> last;
    int64_t lastFrame = -1;
    Piece head, tail;
  };

  // An ownSpace DrawCache subtree: what it drew in its own space last frame, and the picture of it.
  struct Whole {
    std::vector<Cmd> last;
    int64_t lastFrame = -1;
    Piece picture;
  };

  void DrawBatch(const rr::DrawBatch& batch);
  bool VisitNode(const DrawVisit& v);
  void PushMask(Node* n, const Affine& toOut);
  void ApplyClip();

  // The frame's draws and what the one before drew; its still start kept as one picture.
  struct Still {
    SDL_Texture* picture = nullptr;
    std::vector<Cmd> cmds;  // what the picture shows, drawn from the frame's first visible draw
    int64_t texturesGone = 0;
    int w = 0, h = 0;
  };

  // Every draw goes through Emit: recorded while a cached subtree is being visited, else
  // submitted for the frame.
  void Emit(Cmd&& cmd);
  void Submit(Cmd&& cmd) {
    ++stats_.draws;
    stats_.turned += cmd.kind == Cmd::Kind::Copy && cmd.angle != 0;
    frameCmds_.push_back(std::move(cmd));
  }
  void DrawFrame(int outWidth, int outHeight);
  size_t FirstVisible() const;
  bool BuildStill(size_t from, size_t count, int outWidth, int outHeight);
  void DropStill();
  void DestroyTexture(SDL_Texture* t);
  void Run(const Cmd& cmd, int dx = 0, int dy = 0);
  bool RunOnPixels(const Cmd& cmd);
  bool TurnOnTarget(const Cmd& cmd, int dx, int dy);
  bool LockPicture(const Cmd& cmd, soft::Pixels& pic);
  SDL_Texture* Upload(SDL_Surface* pixels);
  void SetSdlClip(const SDL_Rect& clip);
  void RunGeometry(const Cmd& c, const SDL_Rect& clip, int dx, int dy);
  bool Strips(const SDL_Vertex* t, const SDL_Rect& clip);
  bool FillInstead(Cmd& cmd, const Tex& tex) const;
  bool TurnedCopy(const Tex& tex, Rect uv, Vec2 tl, Vec2 tr, Vec2 bl, SDL_Color c);
  void EndCache();
  void DrawWhole(const DrawVisit& v);
  void DrawDirectly(const DrawVisit& v);
  bool BuildPiece(Piece& piece, const Cmd* first, size_t count);
  void DropPiece(Piece& piece);
  void ShowPiece(const Piece& piece, const SDL_Rect& clip);

  void DrawImage(Image& img, const DrawVisit& v, const Affine& toOut);
  void DrawText(Text& text, const DrawVisit& v, const Affine& toOut);
  void DrawParticles(ParticleEffect& fx, const DrawVisit& v, const Affine& toOut);
  void DrawLine(LineRenderer& line, const DrawVisit& v, const Affine& toOut);
  void DrawShine(SDL_Texture* silhouette, Rect local, const Affine& toOut, float alpha);

  // A quad of the node's space; uv is (u0, v0, u1 - u0, v1 - v0) with v down.
  void Quad(const Tex* tex, Rect local, Rect uv, const Affine& toOut, SDL_Color c);
  void Triangles(const Tex* tex, std::vector<SDL_Vertex> verts, std::vector<int> indices,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

  // The texture under `key`, made by `make` when missing; make may also set the pads.
  const Tex* Texture(const std::string& key, int64_t keepFrames, const std::function<SurfacePtr(Tex&)>& make);
  // Pictures decoded ahead (SpriteStore::Prefetch) are made into textures at the end of a frame,
  // for up to this long a frame, so the frame that first draws them (the map's tiles as loading
  // hands over) does not make them.
  static constexpr int kDecodedTexturesMicros = 2000;
  void MakeDecodedTextures();
  void Sweep();

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Tex> textures_;
  std::vector<Clip> clips_;
  SDL_Rect baseClip_{};
  SDL_Rect clip_{};                             // the clip draws are made under now
  SDL_Rect sdlClip_{-1, -1, -1, -1};            // the clip last given to SDL
  std::unordered_map<uint64_t, Cache> caches_;  // by the owner node's id
  Node* recordingOwner_ = nullptr;              // the cached subtree being visited
  Cache* recordingCache_ = nullptr;
  std::vector<Cmd> recorded_;
  SDL_Rect recordingClip_{};                    // the clip around that subtree
  std::unordered_map<uint64_t, Whole> wholes_;  // by the owner node's id
  bool inPicture_ = false;                      // an ownSpace subtree is being drawn into pictureCmds_
  std::vector<Cmd> pictureCmds_;
  Node* directly_ = nullptr;     // the ownSpace subtree drawn layer by layer now
  Affine space_;                 // the visit's matrices -> the pixels drawn into (the output's, or a picture's)
  bool picturesFailed_ = false;  // this renderer cannot make cached pictures
  Affine toOutput_;              // reference screen -> output pixels
  Viewport viewport_;
  double seconds_ = 0;
  int64_t frame_ = 0;
  Stats stats_;
  bool software_ = false;   // SDL draws in software (no graphics card)
  bool shortcuts_ = false;  // see SetSoftwareShortcuts
  std::vector<SDL_Vertex> moved_;
  std::vector<SDL_Rect> strips_;
  std::vector<Cmd> frameCmds_, lastCmds_;
  size_t lastFirst_ = 0;  // lastCmds_'s first visible draw
  Still still_;
  int64_t texturesGone_ = 0;  // textures destroyed so far (a pointer may come back as another)
  uint32_t outputFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Surface* outputSurface_ = nullptr;
  bool onOutput_ = false;  // the frame's draws are being run into the output
};

}  // namespace rr
