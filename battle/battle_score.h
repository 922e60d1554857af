#pragma once
#include <array>
#include <vector>

#include "data/data_enums.h"

namespace rr {

class RoleBodyData;

// How a battle was decided: the outcome, both scores and the numbers behind them.
struct BattleScore {
  bool isPlayerWin = false;
  int playerScore = 0;
  int comptitorScore = 0;
  float pct = 0;   // share of the theme's wanted slots the outfit fills, 0..100 (NaN for none)
  float rate = 0;  // win rate after the level term
};

// The battle's fixed score tables: win-rate thresholds and the score range (lower inclusive,
// upper exclusive) of each.
struct ScoreBand {
  float threshold;
  int low, high;
};
inline constexpr std::array<ScoreBand, 7> kScoreBands{{{0.30f, 30, 60},
                                                       {0.60f, 60, 75},
                                                       {0.70f, 65, 80},
                                                       {0.75f, 70, 80},
                                                       {0.80f, 75, 85},
                                                       {0.85f, 80, 90},
                                                       {0.90f, 85, 100}}};

// The base win rate of a filled share `pct` (single precision, as the battle computes it).
float BaseWinRate(float pct);

// Decides a battle: `wanted` are the theme's slots, `outfit` the player's, `level` the player's
// current level. Draws through rr::Random in a fixed order: u (0..10), the score draws from
// the widest band down, then E (0..19).
BattleScore DecideBattle(const std::vector<GoodsType>& wanted, RoleBodyData& outfit, int level);

// The three numbers a side's score counts up through during the reveal; the last is `score`.
std::array<int, 3> RevealSteps(int score);

}  // namespace rr
