// Game commands of the picture loader, for replays that check it against real or hostile
// pictures (a picture bomb on the server, a FIFO in the cache) with a frame-time log.
#include "pictures/texture_tool.h"
#include "platform/core/engine.h"
#include "platform/core/game_commands.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"

namespace rr {
namespace {

// pictures.load NAME...: loads each remote item picture (NAME without ".png") into an image of
// its own under the scene root, as a screen would; each result is logged.
bool LoadPictures(const std::vector<std::string>& args, std::string* error) {
  Engine* e = Engine::Current();
  if (args.empty()) {
    *error = "usage: pictures.load NAME...";
    return false;
  }
  if (!e) {
    *error = "no game is running";
    return false;
  }
  Node* host = e->SceneRoot()->FindChild("PictureLoads");
  if (!host) host = e->SceneRoot()->CreateChild("PictureLoads");
  for (const std::string& name : args) {
    Image* img = host->CreateChild(name)->AddComponent<Image>();
    TextureTool::getInstance().LoadSprite(img, name, false, [name](Image*, std::optional<std::string> sprite) {
      Log::Info("pictures.load " + name + ": " + (sprite ? "loaded" : "nothing"));
    });
  }
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("pictures.load", LoadPictures);

}  // namespace rr
