/*
 * Compares EaseAt with reference formulas computed in double, then checks its end points and its
 * smoothness. A single table pairs each curve with a name for messages and a formula, and the
 * first two tests walk that table, so a new row is covered by both. The inner samples are checked
 * within a tolerance, while the ends and inputs outside 0 to 1 must match exactly. The last test
 * steps through the end of two elastic curves, where the decaying swing meets the fixed end value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/ease.h"

using namespace rr;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Penner's equations in the usual closed forms, written out independently of the library.
double BounceOut(double t) {
  // Since 7.5625 is 2.75 squared, the first arc reaches exactly 1 at t = 1/2.75.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  // The comma operator shifts t before the value is computed. For t = 0.5 the shifted t is about
  // -0.04545, which gives 0.015625 + 0.75 = 0.765625.
  if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
  if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
  return t -= 2.625 / d, n * t * t + 0.984375;
}

struct Curve {
  Ease ease;
  const char* name;
  // std::function lets the table hold both the lambdas and the plain function BounceOut.
  std::function<double(double)> formula;
};

// c3 - c1 is 1, which makes InBack end at 1. These constants stand before the table because its
// formulas read them.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

const Curve kCurves[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InExpo, "InExpo", [](double t) { return std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
    {Ease::InBack, "InBack", [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, "OutBack", [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
       // Both halves give 0.5 at the middle: the first tends to ((c2 + 1) - c2) / 2, the second is
       // (-1 + 2) / 2.
       return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
    {Ease::OutElastic, "OutElastic",
     [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
       // At t = 0.5 the sine's argument is -1.125 * c5, or -pi/2, so both halves meet at 0.5.
       return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                      : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
    {Ease::OutBounce, "OutBounce", BounceOut},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
};

}  // namespace

TEST(Ease, EveryCurveFollowsPennersFormula) {
  for (const Curve& c : kCurves) {
    // The ends are left out because some closed forms miss them: InExpo gives 2^-10, about
    // 0.00098, at t = 0.
    for (double t : {0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97}) {
      EXPECT_NEAR(EaseAt(c.ease, float(t)), c.formula(t), 2e-5) << c.name << " at t = " << t;
    }
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (const Curve& c : kCurves) {
    EXPECT_EQ(EaseAt(c.ease, 0), 0.f) << c.name;
    EXPECT_EQ(EaseAt(c.ease, 1), 1.f) << c.name;
    EXPECT_EQ(EaseAt(c.ease, -0.5f), 0.f) << c.name;
    EXPECT_EQ(EaseAt(c.ease, 1.5f), 1.f) << c.name;
    // NaN fails every ordered comparison, so a plain range clamp could let it through; the result
    // must still be 0.
    EXPECT_EQ(EaseAt(c.ease, std::nanf("")), 0.f) << c.name;
  }
}

TEST(Ease, ElasticCurvesHaveNoJumpNearTheEnd) {
  // Steps of 0.0005 near the end move the value by far less than the overshoot.
  for (Ease e : {Ease::OutElastic, Ease::InOutElastic}) {
    float prev = EaseAt(e, 0.995f);
    for (float t = 0.9955f; t <= 1.0f; t += 0.0005f) {
      float v = EaseAt(e, t);
      // At t = 1 the OutElastic formula gives about 1.0005, so ending on exactly 1 is a step of
      // 0.0005, well within this limit.
      EXPECT_LT(std::fabs(v - prev), 0.002f) << int(e) << " at " << t;
      prev = v;
    }
  }
}
