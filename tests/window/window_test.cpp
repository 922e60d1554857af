#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/prompt_box_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/game_harness.h"
#include "support/xvfb.h"

// SDL's video driver starts a D-Bus connection that libdbus keeps until the process ends; the
// sanitizer build's leak check would count it against this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using namespace rr;
using rr::testing::Child;
using rr::testing::Xvfb;
using Clock = std::chrono::steady_clock;

namespace {

// Runs a command to its end while the game keeps running frames (it answers the X server
// meanwhile); the command's exit code, or -1 when it took longer than 10 s.
int RunWhileStepping(GameHarness& h, const std::vector<std::string>& args, std::string* out = nullptr) {
  std::string file = std::string(::testing::TempDir()) + "rr-window-" + std::to_string(getpid()) + ".out";
  Child child;
  if (!child.Start(args, file)) return -1;
  const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
  std::optional<int> code;
  while (!(code = child.Poll())) {
    if (Clock::now() > until) {
      child.Stop();
      return -1;
    }
    h.RunFrames(1);
  }
  if (out) {
    FILE* f = fopen(file.c_str(), "r");
    char buf[256];
    while (f && fgets(buf, sizeof buf, f)) *out += buf;
    if (f) fclose(f);
  }
  unlink(file.c_str());
  return *code;
}

// Where a point of the 1080 x 1920 canvas lands in a window of this size: the canvas is scaled
// to fit whole and centred, with bars on the two other sides.
Vec2 CanvasToWindow(Vec2 p, int w, int h) {
  float scale = std::min(w / 1080.0f, h / 1920.0f);
  return {(w - 1080 * scale) / 2 + p.x * scale, (h - 1920 * scale) / 2 + p.y * scale};
}

std::shared_ptr<PromptBoxViewData> Question(std::vector<std::string>* answers) {
  auto d = std::make_shared<PromptBoxViewData>();
  d->Content = "Which one?";
  d->btn1Text = "left";
  d->btn2Text = "right";
  d->Callback = [answers](const std::string& label) { answers->push_back(label); };
  return d;
}

}  // namespace

// The game in a real window on an X server: the loading screen hands over, then real pointer
// clicks at the window position of each button of the prompt box reach that button, through the
// window backend's mapping of window points to the canvas, at three window sizes whose canvas
// is letterboxed (bars left and right, then top and bottom) and after the window is resized.
TEST(RealWindow, ClicksAtWindowPointsReachTheButtonsDrawnThere) {
  Xvfb x;
  if (std::optional<std::string> why = x.Start()) GTEST_SKIP() << "no X server for a real window: " << *why;
  setenv("DISPLAY", x.Display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);

  GameHarness h;
  BackendOptions options;
  options.windowWidth = 600;
  options.windowHeight = 900;
  options.vsync = false;
  options.title = "Runway Rivals window test " + std::to_string(getpid());
  std::unique_ptr<Backend> window = CreateBackend(BackendKind::Window, options);
  ASSERT_NE(window, nullptr) << h.Logs().Dump();
  ASSERT_EQ(window->Kind(), BackendKind::Window);
  h.GetEngine().Install<Backend>(std::move(window));
  h.BootGame();
  // Loading hands over to the map, whose tutorial would cover the dialog this test clicks.
  Storage::SetIsGuideOver(true);
  ASSERT_TRUE(h.RunUntil(
      [] {
        ViewManager* vm = ViewManager::Instance();
        auto* lv =
            vm && vm->isCreated("LoadingView") ? dynamic_cast<LoadingView*>(vm->GetView("LoadingView")) : nullptr;
        return lv && lv->GetStatu() == ViewStatu::关闭;
      },
      6.0));
  // The map's first card grows (with the input blocker up) before the dialogs are opened.
  h.RunFor(1.5);

  std::string id;
  ASSERT_EQ(RunWhileStepping(h, {"xdotool", "search", "--sync", "--name", options.title}, &id), 0)
      << "xdotool (scripts/packages.txt) did not find the window";
  id = id.substr(0, id.find('\n'));

  struct Size {
    int w, h;
  } sizes[] = {{600, 900}, {1000, 700}, {450, 1300}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    if (size.w != options.windowWidth || size.h != options.windowHeight) {
      ASSERT_EQ(
          RunWhileStepping(h, {"xdotool", "windowsize", "--sync", id, std::to_string(size.w), std::to_string(size.h)}),
          0);
      h.RunFrames(3);
    }
    for (const char* button : {"btn1", "btn2"}) {
      SCOPED_TRACE(button);
      std::vector<std::string> answers;
      Global::VM->OpenView<PromptBoxView>(Question(&answers));
      h.RunFor(0.7);  // the dialog's opening animation
      std::optional<Vec2> centre = ScreenCentreOf(h.Find(std::string("PromptBoxView:BG/") + button));
      ASSERT_TRUE(centre);
      Vec2 at = CanvasToWindow(*centre, size.w, size.h);
      ASSERT_EQ(
          RunWhileStepping(h, {"xdotool", "mousemove", "--sync", "--window", id, std::to_string(int(std::lround(at.x))),
                               std::to_string(int(std::lround(at.y))), "click", "1"}),
          0);
      const Clock::time_point until = Clock::now() + std::chrono::seconds(3);
      while (answers.empty() && Clock::now() < until) h.RunFrames(1);
      EXPECT_EQ(answers, (std::vector<std::string>{button == std::string("btn1") ? "left" : "right"}))
          << "clicked the window at (" << at.x << ", " << at.y << ") for canvas (" << centre->x << ", " << centre->y
          << ")";
      if (Global::VM->IsViewOpened<PromptBoxView>()) Global::VM->CloseView<PromptBoxView>();
      h.RunFrames(1);
    }
  }
}
