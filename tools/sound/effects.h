#pragma once
#include <vector>

#include "synth.h"

namespace snd {

constexpr int kEffectRate = 44100;

// One sound effect of the game: the clip's name (a member of the game's Audio list) and how to
// make it.
struct Effect {
  const char* name;
  Sound (*render)();
};
const std::vector<Effect>& Effects();

}  // namespace snd
