#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/object.h"

namespace rr {

// How the character view asks for an item picture: `name` and whether it ships with the game
// (the item's IsLocalRes); `done` runs on the main thread in a later frame with the sprite name
// to show, or nothing when the picture cannot be had. `owner` gone = `done` is dropped.
using RolePictureLoader =
    std::function<void(const std::string& name, bool isLocal, ObjectID owner, std::function<void(std::optional<std::string>)> done)>;

// The loader in use. The default resolves shipped sprites by name and reads pictures the
// resource server would send from the assets' remote/ folder; the picture service replaces it.
RolePictureLoader& RoleBodyPictureLoader();
void DefaultRolePictureLoader(const std::string& name, bool isLocal, ObjectID owner,
                              std::function<void(std::optional<std::string>)> done);

}  // namespace rr
