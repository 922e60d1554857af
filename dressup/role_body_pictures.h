#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rr {

class Image;

// How the character view asks for an item picture for one of its layers: `name` and whether it
// ships with the game (the item's IsLocalRes); `done` runs on the main thread with the sprite to
// show, or nothing when the picture cannot be had (at once for a shipped picture, in a later
// frame for one that is fetched).
using RolePictureLoader = std::function<void(Image* layer, const std::string& name, bool isLocal,
                                             std::function<void(std::optional<std::string>)> done)>;

// The loader in use: the shared picture tool (TextureTool) unless a test puts another in place.
RolePictureLoader& RoleBodyPictureLoader();
void TextureToolPictureLoader(Image* layer, const std::string& name, bool isLocal,
                              std::function<void(std::optional<std::string>)> done);

}  // namespace rr
