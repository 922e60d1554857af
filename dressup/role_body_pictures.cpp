/*
 * Keeps one replaceable picture loader, created on first use and handed out by reference, so
 * assigning to it changes the loader for later callers; the default forwards to TextureTool.
 */
#include "dressup/role_body_pictures.h"

#include "pictures/texture_tool.h"

namespace rr {

RolePictureLoader& RoleBodyPictureLoader() {
  static RolePictureLoader loader = TextureToolPictureLoader;
  return loader;
}

void TextureToolPictureLoader(Image* layer, const std::string& name, bool isLocal,
                              std::function<void(std::optional<std::string>)> done) {
  TextureTool::getInstance().LoadSprite(layer, name, isLocal,
                                        [done](Image*, std::optional<std::string> sprite) { done(sprite); });
}

}  // namespace rr
