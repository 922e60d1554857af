#include <cmath>
#include <optional>
#include <vector>

#include "dress_up_fixture.h"
#include "dressup/row_snap.h"
#include "platform/core/input.h"

using namespace rr;
using namespace rr::test;

namespace {

class RowSnapTest : public DressUpTest {
 protected:
  // A finger on the row, moved `step` a frame for `frames` frames, then lifted.
  void Drag(const std::string& rowPath, Vec2 step, int frames) {
    Node* row = h->Find(rowPath);
    ASSERT_NE(row, nullptr) << rowPath;
    std::optional<Vec2> centre = ScreenCentreOf(row);
    ASSERT_TRUE(centre.has_value());
    h->Drag(*centre, step, frames);
  }
  RowSnap* Snap(const std::string& rowPath) {
    Node* row = h->Find(rowPath);
    return row ? row->GetComponent<RowSnap>() : nullptr;
  }
  // Whether `offset` is a rest place of the row: a whole number of lines or either end.
  static bool AtRest(const RowSnap& s, float offset, float pitch) {
    float lines = offset / pitch;
    return std::fabs(lines - std::round(lines)) < 0.01f || std::fabs(offset - s.Range()) < 0.5f ||
           std::fabs(offset) < 0.5f;
  }
};

}  // namespace

// The rest places of a row: every whole line that fits, and the far end.
std::vector<float> RestPlaces(const RowSnap& s, float pitch) {
  std::vector<float> out;
  for (float at = 0; at <= s.Range() + 0.01f; at += pitch) out.push_back(at);
  out.push_back(s.Range());
  return out;
}

float Nearest(const std::vector<float>& places, float offset) {
  float best = places.front();
  for (float p : places)
    if (std::fabs(p - offset) < std::fabs(best - offset)) best = p;
  return best;
}

// The hair's colour row is longer than its view in this theme: dragged slowly by different
// lengths and let go, it eases to the rest place nearest to where the finger left it.
TEST_F(RowSnapTest, ASlowlyDraggedRowSettlesOnTheNearestEntryLine) {
  OpenAt(2);
  const std::string row = std::string(kDressBar) + "goColorBar/colorBar";
  RowSnap* snap = Snap(row);
  ASSERT_NE(snap, nullptr);
  const float pitch = 100 + 10;  // a clothes colour entry and the gap
  ASSERT_GT(snap->Range(), pitch) << "the hair colour row must scroll for this test";
  std::vector<float> places = RestPlaces(*snap, pitch);
  for (int frames : {6, 10, 14, 20, 26, 40}) {
    SCOPED_TRACE(frames);
    Drag(row, {-5, 0}, frames);  // 300 px a second: slow enough to settle at once
    float released = snap->Offset();
    h->RunFor(0.5);
    EXPECT_FALSE(snap->Settling());
    EXPECT_NEAR(snap->Offset(), Nearest(places, released), 0.01f) << "released at " << released;
    Drag(row, {5, 0}, 60);  // back to the start
    h->RunFor(0.5);
    EXPECT_NEAR(snap->Offset(), 0, 0.01f);
  }
}

// A quick flick glides on first and then rests on a line or an end, never between entries.
TEST_F(RowSnapTest, AFlickGlidesOnAndThenRestsOnALine) {
  OpenAt(2);
  const std::string row = std::string(kDressBar) + "goColorBar/colorBar";
  RowSnap* snap = Snap(row);
  ASSERT_NE(snap, nullptr);
  std::vector<float> places = RestPlaces(*snap, 110);
  Drag(row, {-25, 0}, 3);
  float released = snap->Offset();
  h->RunFor(1.5);
  float rest = snap->Offset();
  EXPECT_GT(rest, released);  // it went on after the finger
  EXPECT_NEAR(rest, Nearest(places, rest), 0.01f);
}

// Code that places a row (not a finger) is left alone.
TEST_F(RowSnapTest, ARowPlacedByCodeStaysWhereItIsPut) {
  OpenAt(2);
  const std::string row = std::string(kDressBar) + "goColorBar/colorBar";
  RowSnap* snap = Snap(row);
  ASSERT_NE(snap, nullptr);
  h->Find(row)->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(0.4f);
  float placed = snap->Offset();
  ASSERT_GT(placed, 1);
  h->RunFor(1);
  EXPECT_NEAR(snap->Offset(), placed, 0.01f);
}

// The slot rows scroll by the tutorial step: the clothes tabs up and down only after the first
// dress-up, the face tabs sideways except during the first make-up.
TEST_F(RowSnapTest, TheSlotRowsScrollByTheTutorialStep) {
  struct Case {
    int step;
    bool clothesVertical, faceHorizontal;
  } cases[] = {{0, false, true}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    h.reset();
    OpenAt(c.step);
    EXPECT_EQ(h->Find(std::string(kDressBar) + "typeBar")->GetComponent<ScrollRect>()->vertical, c.clothesVertical);
    EXPECT_EQ(h->Find(std::string(kFaceBar) + "typeBar")->GetComponent<ScrollRect>()->horizontal, c.faceHorizontal);
  }
}
