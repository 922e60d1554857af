#pragma once
#include <string>

namespace rr {

// Who the program is. The engine has no product of its own: the program hands it its names,
// its data-folder name and its settings defaults once, before settings, folders or windows
// are made.
struct AppIdentity {
  std::string windowTitle;
  // The folder under the XDG data home that holds the player's data.
  std::string dataFolderName;
  std::string logFileName;
  // A JSON object naming every setting with the type and value it has by default.
  std::string defaultSettings = "{}";
};

const AppIdentity& CurrentAppIdentity();
void SetAppIdentity(AppIdentity identity);

}  // namespace rr
