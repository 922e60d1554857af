#include "dressup/role_body_pictures.h"

#include <unordered_set>

#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/resources.h"

namespace rr {

RolePictureLoader& RoleBodyPictureLoader() {
  static RolePictureLoader loader = DefaultRolePictureLoader;
  return loader;
}

void DefaultRolePictureLoader(const std::string& name, bool isLocal, ObjectID owner,
                              std::function<void(std::optional<std::string>)> done) {
  Engine* engine = Engine::Current();
  if (!engine || name.empty()) {
    if (done) done(std::nullopt);
    return;
  }
  Resources& res = engine->Get<Resources>();
  if (isLocal) {
    std::optional<std::string> sprite;
    if (res.FindSprite(name)) sprite = name;
    engine->MainThread().Post([done, sprite] { done(sprite); }, owner);
    return;
  }
  // A remote picture keeps its own sprite name, so a second request finds it in memory.
  std::string key = "remote/" + name;
  static std::unordered_set<std::string> fetched;
  if (fetched.count(key)) {
    engine->MainThread().Post([done, key] { done(key); }, owner);
    return;
  }
  res.LoadBytesAsync(key + ".png", [done, key](std::optional<Bytes> bytes) {
    if (!bytes || !SpriteStore::Shared().RegisterPng(key, *bytes)) {
      Log::Error("item picture not found: " + key);
      done(std::nullopt);
      return;
    }
    fetched.insert(key);
    done(key);
  }, owner);
}

}  // namespace rr
