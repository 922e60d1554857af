/*
 * A table of named callbacks, built on first use because RR_REGISTER_GAME_COMMAND fills it from
 * static initialisers, whose order across source files is not fixed.
 */
#include "platform/core/game_commands.h"

namespace rr {

GameCommands& GameCommands::Instance() {
  static GameCommands instance;
  return instance;
}

// A name already taken keeps its first function, and the call returns false.
bool GameCommands::Register(const std::string& name, Fn fn) { return commands_.emplace(name, std::move(fn)).second; }

bool GameCommands::Run(const std::string& name, const std::vector<std::string>& args, std::string* error) const {
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    *error = "no game command '" + name + "'";
    return false;
  }
  std::string why;
  if (it->second(args, &why)) return true;
  *error = name + ": " + (why.empty() ? "failed" : why);
  return false;
}

std::vector<std::string> GameCommands::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, fn] : commands_) names.push_back(name);
  return names;
}

}  // namespace rr
