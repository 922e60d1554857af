#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rr {

// Named commands that the game offers to replays and tests ("game NAME ARGS..." in a replay):
// a way to reach a state a player would need a long time for (a won battle, a forced ad
// outcome) without a back door in the screens themselves. The engine knows no command; the
// game registers its own with RR_REGISTER_GAME_COMMAND.
class GameCommands {
 public:
  // true when done; false with *error ("why") when the command cannot run now.
  using Fn = std::function<bool(const std::vector<std::string>& args, std::string* error)>;

  static GameCommands& Instance();
  bool Register(const std::string& name, Fn fn);
  bool Has(const std::string& name) const { return commands_.count(name) != 0; }
  // false with *error for an unknown name or a failing command.
  bool Run(const std::string& name, const std::vector<std::string>& args, std::string* error) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Fn> commands_;
};

#define RR_GAME_COMMAND_CONCAT2(a, b) a##b
#define RR_GAME_COMMAND_CONCAT(a, b) RR_GAME_COMMAND_CONCAT2(a, b)
#define RR_REGISTER_GAME_COMMAND(name, fn)                                                         \
  [[maybe_unused]] static const bool RR_GAME_COMMAND_CONCAT(rr_registered_command_, __COUNTER__) = \
      ::rr::GameCommands::Instance().Register(name, fn)

}  // namespace rr
