#include "battle/battle_score.h"

#include <algorithm>

#include "dressup/role_body_data.h"
#include "platform/core/random.h"

namespace rr {

float BaseWinRate(float pct) {
  if (pct == 0.f) return 0.30f;
  if (pct > 0.f && pct <= 20.f) return 0.60f;
  if (pct > 20.f && pct <= 40.f) return 0.70f;
  if (pct > 40.f && pct <= 60.f) return 0.75f;
  if (pct > 60.f && pct <= 80.f) return 0.80f;
  if (pct > 80.f && pct <= 99.f) return 0.85f;
  if (pct == 100.f) return 0.90f;
  return 0.f;  // between 99 and 100, or no share at all (a theme that wants nothing)
}

BattleScore DecideBattle(const std::vector<GoodsType>& wanted, RoleBodyData& outfit, int level) {
  BattleScore s;
  int worn = 0;
  for (GoodsType slot : wanted)
    if (outfit.dicBodyID().Get(slot) > 0) ++worn;
  // Division first, then the product, both in float: 3 of 5 gives 60.0000038.
  float share = static_cast<float>(worn) / static_cast<float>(wanted.size());
  s.pct = share * 100.f;
  float levelTerm = static_cast<float>(level) * -0.005f;
  s.rate = BaseWinRate(s.pct) + levelTerm;

  int u = Random::Range(0, 11);
  s.isPlayerWin = s.rate * 10.f >= static_cast<float>(u);
  if (level <= 3) s.isPlayerWin = true;

  for (int k = static_cast<int>(kScoreBands.size()) - 1; k >= 0; --k)
    if (s.rate <= kScoreBands[k].threshold) s.playerScore = Random::Range(kScoreBands[k].low, kScoreBands[k].high);

  int e = Random::Range(0, 20);
  s.comptitorScore = std::min(100, s.isPlayerWin ? s.playerScore - e : s.playerScore + e);
  if (s.comptitorScore == s.playerScore) {
    if (s.isPlayerWin)
      ++s.playerScore;
    else
      ++s.comptitorScore;
  }
  return s;
}

std::array<int, 3> RevealSteps(int score) {
  // From 0 to score / 3 - 1, then from there to 2 * score / 3 - 1 (integer division); a score
  // too small for a range keeps the lower end.
  int s0 = Random::Range(0, std::max(1, score / 3));
  int s1 = Random::Range(s0, std::max(s0 + 1, (score * 2) / 3));
  return {s0, s1, score};
}

}  // namespace rr
