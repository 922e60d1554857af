// The battle photo: capture, the photo folder and names, the print, the gallery and sharing.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "pictures/texture_tool.h"
#include "platform/core/capture.h"
#include "platform/core/runtime_sprites.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/resources.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "platform/devices/android_bridge.h"
#include "platform/devices/share_sheet.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"

namespace rr {

namespace {
// 1601-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr int64_t kFileTimeOf1970 = 116'444'736'000'000'000;

// Both paths are made canonical first, so ".." and symbolic links cannot fake a match, and a
// folder that does not exist yet can still be tested. The comparison goes component by component
// rather than by string prefix: with root "/data/app", "/data/app/pics" is inside but "/data/app2"
// is not. A path that cannot be resolved counts as outside.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  std::error_code ec;
  auto f = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  auto r = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  auto fi = f.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
    if (ri->empty()) continue;  // a trailing "/"
    if (fi == f.end() || *fi != *ri) return false;
  }
  return true;
}
}  // namespace

// Gives the folder photos go to, making it on first use, or "" when there is none to write to.
// Callers must test for "" before they build a path from it.
std::string TextureTool::DCIMUrl() {
#ifdef __ANDROID__
  std::string folder = "/storage/emulated/0/DCIM/Game";
#else
  std::string folder = Settings::Current().PhotoFolder();
  // Tests and the demo write photos too: never outside the game's own data folder.
  if (folder.empty() || !Inside(folder, Files::DataFolder())) {
    Log::Error("photo: the photo_folder \"" + folder + "\" is not inside the data folder; no photo is written");
    return "";
  }
#endif
  if (Files::Exists(folder) && !Files::IsDirectory(folder)) {
    Log::Error("photo: " + folder + " is not a folder; no photo is written");
    return "";
  }
  if (!Files::IsDirectory(folder) && !Files::MakeDirs(folder)) return "";  // MakeDirs said why
  return Files::IsDirectory(folder) ? folder : "";
}

std::string TextureTool::GetFileNameToTime() {
  Engine* engine = Engine::Current();
  int64_t ticks = engine ? engine->Clock().NowTicks() : WallClock().NowTicks();
  // Two photos in one tick (or a clock set back) still get names of their own.
  int64_t& last = getInstance().lastPhotoTicks_;
  // With last at 500, a clock reading of 500 or 420 gives 501, so names keep rising within a run
  // and no photo overwrites an earlier one of that run.
  if (ticks <= last) ticks = last + 1;
  last = ticks;
  return "gm" + std::to_string(ticks + kFileTimeOf1970) + ".jpg";
}

// The capture and the write finish after this returns, and the outcome comes through finishcb. Its
// path argument is filled in even on failure, when the folder part may be empty, so only a
// non-null byte pointer means the file was written.
void TextureTool::ScreenshotStart(ShotCallback finishcb) {
  std::string folder = DCIMUrl();
  std::string path = folder + "/" + GetFileNameToTime();
  Engine* engine = Engine::Current();
  if (folder.empty() || !engine) {
    if (finishcb) finishcb(path, nullptr);
    return;
  }
  struct Shot {
    CapturedImage image;
    std::vector<uint8_t> png;
    bool written = false;
  };
  ObjectID owner = MonoStubTemp() ? MonoStubTemp()->GetID() : ObjectID{};
  // Waits for the end of the frame so that the capture sees a fully drawn screen. The shot is held
  // by a shared pointer because the background step and the finishing step both need it after this
  // lambda has returned.
  engine->GetScheduler().EndOfFrame(owner, [path, finishcb, owner] {
    auto shot = std::make_shared<Shot>();
    if (!CaptureFrame(shot->image)) {
      Log::Error("photo: the screen could not be captured");
      if (finishcb) finishcb(path, nullptr);
      return;
    }
    // Encoding a full screen takes longer than a frame: a loader thread does it and writes the file.
    Engine::Current()->Get<Resources>().RunInBackground(
        [shot, path] {
          shot->written = EncodePng(shot->image, shot->png) && SavePng(shot->png, path);
          // The raw pixels are dropped as soon as the PNG exists; only the much smaller encoded
          // bytes are kept for the callback.
          shot->image = {};
        },
        [shot, path, finishcb] {
          if (!shot->written)
            Log::Error("photo: " + path + " could not be written");
          else
            Log::Info("photo: wrote " + path);
          // The bytes belong to the shot, so finishcb must copy them if it needs them after it
          // returns.
          if (finishcb) finishcb(path, shot->written ? &shot->png : nullptr);
        },
        owner);
  });
}

// The counter goes up even when the bytes are refused, so a sprite name is never handed out twice
// by the same tool.
std::optional<std::string> TextureTool::GetSpriteByFiLeBytes(const std::vector<uint8_t>& bytes) {
  std::string name = "photo:" + std::to_string(++photoCount_);
  if (bytes.empty() || !RuntimeSprites::RegisterPng(name, bytes)) {
    Log::Error("photo: the photo's bytes are not a picture; no print");
    return std::nullopt;
  }
  return name;
}

void TextureTool::SetPhotoNewScale(Image* img) {
  if (!img) return;
  ViewBase* overlay = Global::VM ? Global::VM->GetView(std::string("ClickEffView")) : nullptr;
  float canvas = overlay && overlay->node() ? overlay->node()->RectSize().x : 1080.0f;
  float w = img->node()->RectSize().x;
  // The scaled width comes to 64% of the canvas whatever the picture's own width: for 720 on a
  // 1080 canvas, s = 1080 / 720 * 0.64 = 0.96, and 720 * 0.96 = 691.2. A zero width is left out
  // because it would divide by zero.
  if (w > 0 && w < 1070) {
    float s = canvas / w * 0.64f;
    img->node()->SetLocalScale({s, s, 1});
  }
}

void TextureTool::SaveImageAndUpdate(const std::string& fileName, std::function<void()> cb) {
  Log::Info("SaveImageActivity.ScanFileTest " + fileName + " " + FormatText("10043"));
  if (AndroidBridge::RegisterWithGallery(fileName)) {
    // The desktop's gallery: one line a picture in the data folder's index.
    std::string index = Files::DataFolder() + "/" + kGalleryIndex;
    // The index is read whole and written back with one more line; a missing index counts as
    // empty, so the first photo creates it.
    std::string text = Files::ReadFile(index).value_or("");
    if (!Files::WriteFileAtomic(index, text + fileName + "\n"))
      Log::Error("photo: the gallery index could not be written");
  }
  if (cb) cb();
}

// finishcb runs as soon as ShareFile returns and is not told whether anything was shared.
void TextureTool::ShareImage(const std::string& filepath, std::function<void()> finishcb) {
  ShareSheet::ShareFile(filepath);
  if (finishcb) finishcb();
}

}  // namespace rr
