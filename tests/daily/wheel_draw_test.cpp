// The wheel's weighted draw over many spins: each prize wins as often as its weight says, with
// the draw's known lean (the first prize also takes a draw of 0, the last loses its top draw).
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "data/daily_tables.h"
#include "platform/core/random.h"

namespace rr {
namespace {

TEST(WheelDraw, PrizeFrequenciesFollowTheWeightsWithTheDrawsLean) {
  struct Case {
    std::vector<int> weights;
  } cases[] = {
      {{2, 10, 20, 8, 15, 5, 25, 15}},  // a shipped-like spread
      {{1, 1, 1, 1}},                   // equal weights: the lean is largest here
      {{50, 3, 0, 7}},                  // a zero weight in the middle never wins
  };
  constexpr int kDraws = 100000;
  Random::Seed(20261224);
  for (const Case& c : cases) {
    std::vector<TurnTableData> rows;
    for (size_t i = 0; i < c.weights.size(); ++i) rows.push_back({int(i) + 1, 10, 100, c.weights[i], ""});
    std::vector<const TurnTableData*> wheel;
    for (const TurnTableData& r : rows) wheel.push_back(&r);
    std::map<int, int> wins;
    for (int i = 0; i < kDraws; ++i) ++wins[TurnTableConfig::RandItem(wheel)->productid];

    int total = 0;
    for (int w : c.weights) total += w;
    for (size_t i = 0; i < rows.size(); ++i) {
      double weight = c.weights[i] + (i == 0 ? 1 : 0) - (i + 1 == rows.size() ? 1 : 0);
      double p = weight / total;
      double expected = p * kDraws;
      // Five standard deviations of a binomial count: a real fault moves far beyond it.
      double bound = 5 * std::sqrt(kDraws * p * (1 - p)) + 1;
      SCOPED_TRACE("prize " + std::to_string(i + 1) + " of " + std::to_string(rows.size()));
      EXPECT_NEAR(wins[rows[i].productid], expected, bound);
    }
  }
}

}  // namespace
}  // namespace rr
