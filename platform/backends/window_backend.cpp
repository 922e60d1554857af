/*
 * Shows the scene in an SDL window and feeds the window's input to the engine. Creation starts
 * SDL, opens the window, picks a renderer and hands both to the backend, which owns them until it
 * is destroyed. In each frame's PollEvents phase, waiting SDL events become pointer, text and key
 * entries in the engine's InputQueue, with positions converted to reference pixels; in the Render
 * phase the scene is drawn and presented. Pointer id 0 is the mouse, and fingers count from 1.
 */
#include "platform/backends/window_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/app_identity.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/renderer.h"
#include "platform/core/input_queue.h"
#include "platform/core/log.h"

namespace rr {
namespace {

class WindowBackend : public Backend {
 public:
  WindowBackend(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r), scene_(r) {
    scene_.SetOutputFormat(SDL_GetWindowPixelFormat(w));
  }
  // The order matters: SDL_DestroyRenderer frees the renderer's textures, and scene_ is destroyed
  // only after this body, so it must let go of them first. The renderer goes before its window,
  // and the subsystems last.
  ~WindowBackend() override {
    scene_.DropTextures();
    SDL_StopTextInput();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  BackendKind Kind() const override { return BackendKind::Window; }

  void OnPhase(FramePhase phase, Engine& engine) override {
    if (phase == FramePhase::PollEvents) Poll(engine);
    if (phase == FramePhase::Render) {
      int w = 0, h = 0;
      // Asked for on every frame, so a resized window is drawn at its new size without handling a
      // resize event.
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      scene_.Render(engine.SceneRoot(), w, h, engine.GetTime().realtimeSinceStartup);
      SDL_RenderPresent(renderer_);
      // The start-up benchmark (bench/launch_bench.cpp) waits for this line.
      if (!shownFirstFrame_) Log::Info("window: first frame shown");
      shownFirstFrame_ = true;
    }
  }

 private:
  // Window points -> renderer pixels (they differ on high-DPI screens) -> reference pixels.
  Vec2 ToReference(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Viewport vp = Viewport::Fit(ow, oh);
    // In a window of 540 x 960 points with an output of 1080 x 1920 pixels, the point (270, 480)
    // becomes pixel (540, 960) before the viewport is applied. The tests against 0 avoid a
    // division by zero.
    return vp.WindowToReference({x * ow / float(ww > 0 ? ww : 1), y * oh / float(wh > 0 ? wh : 1)});
  }
  // SDL reports touches as fractions of the window, 0 to 1, so they are turned into window points
  // first.
  Vec2 FingerToReference(float nx, float ny) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ToReference(nx * ww, ny * wh);
  }
  // Gives a finger the smallest free id from 1 up and keeps it until Poll erases the entry. With
  // fingers 1 and 2 down, lifting the first frees 1 for the next touch.
  int FingerId(SDL_FingerID f) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    auto taken = [&](int v) {
      for (auto& [k, used] : fingers_)
        if (used == v) return true;
      return false;
    };
    while (taken(id)) ++id;
    return fingers_[f] = id;
  }

  void Poll(Engine& engine) {
    InputQueue& input = engine.Get<InputQueue>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          engine.RequestQuit();
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Mouse events that SDL derives from touches are skipped; the finger events below
          // already report them, and a tap would otherwise arrive twice.
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
          input.PushPointer({mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                             ToReference(float(e.button.x), float(e.button.y)), 0});
          break;
        case SDL_MOUSEMOTION:
          // Movement counts only while the left button is held, so hovering sends nothing.
          if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
          input.PushPointer({PointerEvent::Type::Move, ToReference(float(e.motion.x), float(e.motion.y)), 0});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          int id = FingerId(e.tfinger.fingerId);
          auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                      : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                               : PointerEvent::Type::Move;
          input.PushPointer({type, FingerToReference(e.tfinger.x, e.tfinger.y), id});
          // Erased only after the event has been pushed, because the Up must carry the same id as
          // its Down.
          if (type == PointerEvent::Type::Up) fingers_.erase(e.tfinger.fingerId);
          break;
        }
        case SDL_TEXTINPUT:
          input.PushText(e.text.text);
          break;
        case SDL_KEYDOWN:
          switch (e.key.keysym.sym) {
            case SDLK_BACKSPACE:
              input.PushKey({KeyEvent::Key::Backspace});
              break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
              input.PushKey({KeyEvent::Key::Enter});
              break;
            case SDLK_ESCAPE:
              input.PushKey({KeyEvent::Key::Escape});
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SceneRenderer scene_;
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
  bool shownFirstFrame_ = false;
};

// Whether the X server drives a graphics card for its clients (DRI2/DRI3, or NVIDIA's own GLX).
// Without one (Xvfb, a remote X display) OpenGL is a software rasteriser that takes longer to
// start than SDL's own software renderer and draws no faster; on other window systems, yes.
bool HasGraphicsHardware(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in beforehand and fails without it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // SDL has loaded libX11 for its X11 driver; this only finds it.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  // If the query function cannot be found, a card is assumed; otherwise at least one of the
  // extensions has to answer.
  bool hardware = !query;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) hardware = true;
  }
  // Gives back only the reference taken by dlopen above; the library stays loaded for SDL.
  dlclose(x11);
  return hardware;
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: cannot open a window (no display?): ") + SDL_GetError());
    return nullptr;
  }
  // Without a display SDL settles for a driver that shows nothing; that is no window.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver named in SDL_VIDEODRIVER was asked for, so even one that shows nothing is accepted
  // then.
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    Log::Error("window: cannot open a window: no display (only the '" + driver + "' video driver is available)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  const std::string& title = options.title.empty() ? CurrentAppIdentity().windowTitle : options.title;
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                   options.windowHeight, flags);
  // From here on each failure undoes what was set up before it, in reverse order, and returns
  // null.
  if (!w) {
    Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* r = nullptr;
  // SDL_RENDER_DRIVER, when set, chooses for itself.
  bool software = !std::getenv("SDL_RENDER_DRIVER") && !HasGraphicsHardware(w);
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, not a GL texture
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  // Reached when hardware is expected or the software renderer could not be made; software is then
  // the last attempt. Vsync is asked for only here.
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("window: cannot draw into the window: ") + SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Makes SDL send the SDL_TEXTINPUT events that Poll reads; the destructor stops it again.
  SDL_StartTextInput();
  return std::make_unique<WindowBackend>(w, r);
}

}  // namespace rr
