#pragma once
#include <functional>
#include <string_view>

namespace rr {

class Engine;

// The one place the program, the test harness and the benchmarks put the game on a scene: it
// creates the start-up behaviour (GameHub) under the scene root. Until the game has one the
// scene stays empty. What the run then holds belongs to the engine's GameRun and goes with the
// engine, so the next engine in the same process starts fresh.
void StartGame(Engine& engine);

// Starts decoding the pictures of the first screen (the loading screen) in the background, so
// the window's first frame does not wait for them, and switches on such decoding ahead for the
// rest of the run (the menu's and map's pictures while the loading bar runs); the program calls
// it before it opens the window.
void PrefetchFirstScreen(Engine& engine);

// Whether the view of this class name is open; replays' "waitview" asks it.
std::function<bool(std::string_view viewName)> ViewOpenQuery();

}  // namespace rr
