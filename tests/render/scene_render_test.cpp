/*
 * Builds small scenes from blocks and pictures of known colours, draws them in software and
 * compares pixels, counts of changed pixels, texture counts and logged errors with values worked
 * out by hand. A test adds nodes under canvas_, Render draws the tree into target_, and At or
 * InkIn reads the frame just drawn, so a change to a node shows only after another Render. Sample
 * points are in reference pixels with y down, while anchored positions count y up from the
 * parent's centre. The sprite store is shared by the whole process, which is why the fixture
 * empties it around each test.
 */
#include "render_fixture.h"

#include <cstdio>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/material.h"
#include "platform/core/world.h"

using namespace rr;
using namespace rr::test;

using SceneRender = RenderTest;

// The box spans x 200 to 400 and y 350 to 450. Two samples sit a pixel or two inside opposite
// corners and two sit five pixels outside, so a shifted or wrongly sized rect fails.
TEST_F(SceneRender, ImageWithoutSpriteFillsItsRectWithItsColour) {
  ColourBox(canvas_, "red", 300, 400, 200, 100, kRed);
  Render();
  EXPECT_THAT(At(300, 400), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(201, 351), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(398, 448), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(195, 400), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
  EXPECT_THAT(At(300, 455), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
}

TEST_F(SceneRender, SpritePixelsLandWhereTheRectIsAndUpIsUp) {
  // Top half red, bottom half blue.
  WriteSprite("halves", 40, 40, [](int, int y) { return y < 20 ? 0xFFFF0000u : 0xFF0000FFu; });
  // The 40 x 40 picture is drawn ten times larger, over y 760 to 1160. Row 860 therefore reads
  // source row 10, which is red, and row 1060 reads row 30, which is blue; an upside-down draw
  // would swap them.
  Box(canvas_, "pic", 540, 960, 400, 400)->AddComponent<Image>()->sprite = "halves";
  Render();
  EXPECT_THAT(At(540, 860), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540, 1060), Rgb(0, 0, 255, 0));
}

// Pictures decoded ahead are made into textures at the end of the frames before one draws
// them, each once, so that frame makes none; they draw as a picture made when first drawn.
TEST_F(SceneRender, PicturesDecodedAheadBecomeTexturesBeforeTheFrameThatDrawsThem) {
  auto halves = [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF00FF00u; };
  WriteSprite("ahead", 40, 40, halves);
  WriteSprite("drawn", 40, 40, halves);
  WriteSprite("drawnFirst", 40, 40, halves);
  // This picture takes the ordinary path, decoded when first drawn, and serves as the pattern the
  // prefetched one is compared with below.
  Box(canvas_, "plain", 300, 700, 200, 200)->AddComponent<Image>()->sprite = "drawn";
  Render();
  // The count must be read after a frame has drawn "drawn", so that the picture's own texture is
  // already in it. It is a running total: it stays at before + 1 below even in a frame that makes
  // no texture.
  const size_t before = target_.Scene()->LastStats().textures;
  SpriteStore::Shared().SetPrefetching(true);
  SpriteStore::Shared().Prefetch({"ahead", "ahead", "no-such-picture"});
  // Decoding finishes in its own time and textures are made at the end of a frame, so the loop has
  // to keep rendering while it waits. The bound of 500 rounds makes a picture that never arrives
  // fail the next check instead of hanging the run.
  for (int i = 0; i < 500 && target_.Scene()->LastStats().textures == before; ++i) {
    usleep(1000);
    Render();
  }
  EXPECT_EQ(target_.Scene()->LastStats().textures, before + 1);  // named twice, made once
  // Nothing may be left waiting: the second "ahead" was not queued again and the missing name
  // produced no picture.
  EXPECT_FALSE(SpriteStore::Shared().TakeDecoded());
  Box(canvas_, "pic", 700, 700, 200, 200)->AddComponent<Image>()->sprite = "ahead";
  Render();
  EXPECT_EQ(target_.Scene()->LastStats().textures, before + 1);  // the frame drawing it made none
  // The boxes are centred 400 pixels apart, so x and x + 400 show the same texel of both pictures.
  // At 220 that is column 4 of 40, in the red half, and at 380 it is column 36, in the green half.
  for (int x : {220, 380}) {
    SCOPED_TRACE(x);
    EXPECT_THAT(At(x + 400, 700), Rgb(At(x, 700).r, At(x, 700).g, At(x, 700).b, 0));
  }
  EXPECT_THAT(At(620, 700), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(780, 700), Rgb(0, 255, 0, 0));

  // One drawn before its turn came is not handed out again.
  SpriteStore::Shared().Prefetch({"drawnFirst"});
  Box(canvas_, "early", 540, 1200, 200, 200)->AddComponent<Image>()->sprite = "drawnFirst";
  // Asking for the picture by name stands for a draw that comes before the prefetched copy is
  // collected. It has to run before TakeDecoded, which must then find nothing to hand out.
  SpriteStore::Shared().Find("drawnFirst");
  EXPECT_FALSE(SpriteStore::Shared().TakeDecoded());
  Render();
  EXPECT_THAT(At(490, 1200), Rgb(255, 0, 0, 0));
}

// A frame is addressed as page name, slash, frame name. The samples at 345 and 555 lie five pixels
// from the edge where the two frames meet on the page, so a source rect that reaches into the
// neighbour shows the wrong colour.
TEST_F(SceneRender, AtlasFramesDrawTheirOwnPartOfThePage) {
  WriteSprite("kit", 20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF00FF00u; });
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the first render looks for it.
  std::ofstream(dir_ / "Sprites" / "kit.atlas.json")
      << R"({"image": "kit.png", "frames": {"red": {"x": 0, "y": 0, "w": 10, "h": 10}, "green": {"x": 10, "y": 0, "w": 10, "h": 10}}})";
  Box(canvas_, "a", 300, 300, 100, 100)->AddComponent<Image>()->sprite = "kit/red";
  Box(canvas_, "b", 600, 300, 100, 100)->AddComponent<Image>()->sprite = "kit/green";
  Render();
  EXPECT_THAT(At(300, 300), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(345, 300), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(600, 300), Rgb(0, 255, 0, 0));
  EXPECT_THAT(At(555, 300), Rgb(0, 255, 0, 0));
}

// The squares cover 400 to 600 and 460 to 660 on both axes, so (530, 530) lies in both and shows
// whichever is drawn last.
TEST_F(SceneRender, LaterSiblingsDrawOverEarlierOnes) {
  ColourBox(canvas_, "a", 500, 500, 200, 200, kRed);
  Image* b = ColourBox(canvas_, "b", 560, 560, 200, 200, kGreen);
  Render();
  EXPECT_THAT(At(530, 530), Rgb(0, 255, 0, 0));
  // Becoming the first sibling puts b beneath a without moving it, so the same pixel turns red.
  b->node()->SetAsFirstSibling();
  Render();
  EXPECT_THAT(At(530, 530), Rgb(255, 0, 0, 0));
}

// The orders are 5, 0 and -1, and the squares shrink from 500 to 400 to 300 as the order rises,
// leaving a ring of each lower one visible. In scene order the blue square, on the canvas created
// last, would cover the other two.
TEST_F(SceneRender, CanvasesDrawBySortingOrderNotSceneOrder) {
  Node* top = CanvasNode("top", 5);
  Node* bottom = CanvasNode("bottom", -1);
  ColourBox(top, "t", 540, 960, 300, 300, kGreen);
  ColourBox(bottom, "b", 540, 960, 500, 500, kBlue);
  ColourBox(canvas_, "c", 540, 960, 400, 400, kRed);
  Render();
  EXPECT_THAT(At(540, 960), Rgb(0, 255, 0, 0));
  // 175 is past the green square's half width of 150 but within the red one's 200; the next
  // sample, at 225, is past red and within blue's 250.
  EXPECT_THAT(At(540 + 175, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540 + 225, 960), Rgb(0, 0, 255, 0));
}

TEST_F(SceneRender, CanvasGroupAlphaFadesTheWholeSubtree) {
  Camera* cam = engine_->SceneRoot()->CreateChild("cam")->AddComponent<Camera>();
  // Over black, a faded white pixel reads as its alpha times 255, which lets the checks below
  // measure alpha directly.
  cam->backgroundColor = {0, 0, 0, 1};
  Node* group = Box(canvas_, "group", 540, 960, 600, 600);
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* inner = group->CreateChild("inner");
  inner->SetHasRect(true);
  // This group sits on the same node as the image it fades, so the node's own group has to count
  // as well as the parent's.
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  ColourBox(group, "w", 0, 0, 100, 100, kWhite);
  auto* img = inner->AddComponent<Image>();
  img->color = kWhite;
  inner->SetAnchoredPosition({200, 0});
  Render();
  // One group gives 0.5 x 255, about 128. Both multiply to 0.25 x 255, about 64, and the tolerance
  // of 3 leaves room for rounding at each blend.
  EXPECT_THAT(At(540, 960), Rgb(128, 128, 128, 3));
  EXPECT_THAT(At(740, 960), Rgb(64, 64, 64, 3));
}

// One row of the fill table: the settings given to the image and the points that tell the filled
// half from the empty one.
struct FillCase {
  // Shown in failure messages and, with spaces replaced, used as the test's name, so it must
  // differ between rows.
  const char* name;
  Image::FillMethod method;
  // The meaning depends on the method: 0 is left for Horizontal but bottom for Vertical and
  // Radial360, while 1 is right or top and the radial top is 2.
  int origin;
  // Varied only in the radial rows; the straight ones all pass true.
  bool clockwise;
  // Reference points inside a 400 x 400 image at the centre of the screen that should be
  // filled, and points that should not.
  std::vector<std::pair<int, int>> filled, empty;
};

// Joins the scene fixture to a parameter, so each row of the table runs as its own test with a new
// engine and an empty store.
class FillAmount : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

// The image spans x 340 to 740 and y 760 to 1160, so half a fill ends at x 540 or y 960. Points
// such as 530 and 550 test that edge to within ten pixels.
TEST_P(FillAmount, HalfFillShowsTheHalfOnTheOriginSide) {
  const FillCase& c = GetParam();
  Image* img = ColourBox(canvas_, "fill", 540, 960, 400, 400, kRed);
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->SetFillAmount(0.5f);
  Render();
  for (auto [x, y] : c.filled) EXPECT_THAT(At(x, y), Rgb(255, 0, 0, 0)) << c.name << " at " << x << "," << y;
  for (auto [x, y] : c.empty)
    EXPECT_THAT(At(x, y), Rgb(kBackground.r, kBackground.g, kBackground.b, 0)) << c.name << " at " << x << "," << y;
}

// Starting at the bottom and going anticlockwise, or at the top and going clockwise, both sweep
// the right half, so those two radial rows expect the same points.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillAmount,
    ::testing::Values(
        FillCase{"left", Image::FillMethod::Horizontal, 0, true, {{400, 960}, {530, 800}}, {{550, 960}, {700, 1100}}},
        FillCase{"right", Image::FillMethod::Horizontal, 1, true, {{700, 960}, {550, 800}}, {{530, 960}, {400, 1100}}},
        FillCase{"bottom", Image::FillMethod::Vertical, 0, true, {{540, 1100}, {400, 970}}, {{540, 950}, {700, 800}}},
        FillCase{"top", Image::FillMethod::Vertical, 1, true, {{540, 800}, {400, 950}}, {{540, 970}, {700, 1100}}},
        // From the bottom, clockwise on screen: bottom -> left -> top fills the left half.
        FillCase{
            "radial cw", Image::FillMethod::Radial360, 0, true, {{400, 800}, {400, 1100}}, {{700, 800}, {700, 1100}}},
        FillCase{
            "radial ccw", Image::FillMethod::Radial360, 0, false, {{700, 800}, {700, 1100}}, {{400, 800}, {400, 1100}}},
        FillCase{
            "radial top", Image::FillMethod::Radial360, 2, true, {{700, 800}, {700, 1100}}, {{400, 800}, {400, 1100}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "radial cw" becomes
      // "radial_cw".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(SceneRender, ZeroFillDrawsNothingAndFullFillDrawsAll) {
  Image* img = ColourBox(canvas_, "fill", 540, 960, 400, 400, kRed);
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->SetFillAmount(0);
  Render();
  // This counts over the image's whole rect, so even a stray sliver at the start angle fails.
  EXPECT_EQ(InkIn(340, 760, 740, 1160, kBackground), 0);
  img->SetFillAmount(1);
  Render();
  // The counted area is inset by five pixels a side, from 345 up to but not including 735, which
  // leaves 390 pixels each way clear of the edges. All of them must be red, so a seam where the
  // sweep closes would lower the count.
  EXPECT_EQ(InkIn(345, 765, 735, 1155, kBackground), 390 * 390);
}

// The view covers x 440 to 640 and y 860 to 1060, and its red content is wider but shorter, x 240
// to 840 and y 910 to 1010. So x 690 tests the clip, and y 1050 lies inside the view but below the
// content, where the hidden blue graphic would show.
TEST_F(SceneRender, RectMaskClipsItsSubtree) {
  Node* view = Box(canvas_, "view", 540, 960, 200, 200);
  view->AddComponent<Image>()->color = kBlue;
  view->AddComponent<Mask>()->showMaskGraphic = false;
  Node* content = view->CreateChild("content");
  content->SetHasRect(true);
  content->SetSizeDelta({600, 100});
  content->AddComponent<Image>()->color = kRed;
  // A later sibling outside the view, whose sample at x 790 would vanish if the clip stayed set
  // after the masked subtree.
  ColourBox(canvas_, "after", 540, 1200, 600, 50, kGreen);
  Render();
  EXPECT_THAT(At(540, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540 + 150, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));  // clipped
  EXPECT_THAT(At(540, 1050), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));       // mask graphic hidden
  EXPECT_THAT(At(540 + 250, 1200), Rgb(0, 255, 0, 0));                                   // the clip ended
}

TEST_F(SceneRender, SpriteMaskKeepsOnlyThePartUnderOpaqueMaskPixels) {
  // Mask: opaque left half, transparent right half.
  WriteSprite("mask", 20, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  WriteSprite("solid", 8, 8, [](int, int) { return 0xFFFF0000u; });
  // The mask is 20 pixels wide and the picture 8, yet both are stretched over the same 400-pixel
  // box. The cut must therefore fall at the box's middle, x 540, between the samples at 420 and
  // 660.
  Node* m = MaskedPicture(canvas_, "mask", 540, 960, 400, "mask", "solid");
  Render();
  EXPECT_THAT(At(420, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(660, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
  // Moving the whole masked figure keeps the cut (the cached variant still fits).
  m->SetAnchoredPosition({-200, 0});
  // The centre moves from 540 to 340, so both samples move left by the same 200 pixels.
  Render();
  EXPECT_THAT(At(220, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(460, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
}

// The picture stays plain red on disk and only the material changes between frames, so each result
// must come from the material's current values and not from an earlier shifted copy.
TEST_F(SceneRender, HueShiftTurnsRedTowardTheTargetHue) {
  WriteSprite("red", 8, 8, [](int, int) { return 0xFFFF0000u; });
  auto* img = Box(canvas_, "pic", 540, 960, 200, 200)->AddComponent<Image>();
  img->sprite = "red";
  img->material = std::make_shared<Material>();
  img->material->EnableKeyword("HSV_ON");
  img->material->SetFloat(43, 120);
  img->material->SetFloat(44, 1);
  img->material->SetFloat(45, 1);
  Render();
  // Red with 43 at 120 comes out green; with 43 at 240 and 45 at 0.5 it comes out as blue at half
  // strength, 128.
  EXPECT_THAT(At(540, 960), Rgb(0, 255, 0, 2));
  img->material->SetFloat(43, 240);
  img->material->SetFloat(45, 0.5f);
  Render();
  EXPECT_THAT(At(540, 960), Rgb(0, 0, 128, 2));
  // The floats keep their last values here, so the keyword alone decides whether the shift
  // applies.
  img->material->DisableKeyword("HSV_ON");
  Render();
  EXPECT_THAT(At(540, 960), Rgb(255, 0, 0, 0));
}

TEST_F(SceneRender, ShineBrightensPartOfThePictureOverTime) {
  WriteSprite("grey", 8, 8, [](int, int) { return 0xFF404040u; });
  auto* img = Box(canvas_, "pic", 540, 960, 400, 400)->AddComponent<Image>();
  img->sprite = "grey";
  img->material = std::make_shared<Material>();
  img->material->EnableKeyword("SHINE_ON");
  int brighter = 0;
  for (int frame = 0; frame < 6; ++frame) {
    // Six steps of a sixth of a second cover one second of engine time. Render passes the engine's
    // clock to the target, so without a step the shine would have no new time to move by.
    engine_->Step(1.0 / 6);
    Render();
    // Adds one per frame with a brightened pixel, not the number of pixels. The picture is (64,
    // 64, 64) and InkIn needs a summed difference above 60, so an even brightening has to exceed
    // 20 per channel.
    brighter += InkIn(340, 760, 740, 1160, {64, 64, 64, 255}) > 0;
  }
  EXPECT_GE(brighter, 3);
  EXPECT_THAT(At(100, 100), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
}

// Turned by 90 degrees, the 400 x 40 bar reaches 200 pixels up and down but only 20 sideways, so
// the sample 180 above is red and the one 180 to the right is background.
TEST_F(SceneRender, RotationAndScaleMoveTheCorners) {
  Image* img = ColourBox(canvas_, "bar", 540, 960, 400, 40, kRed);
  img->node()->SetLocalEulerAngles({0, 0, 90});
  Render();
  EXPECT_THAT(At(540, 960 - 180), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540 + 180, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
  img->node()->SetLocalEulerAngles({0, 0, 0});
  img->node()->SetLocalScale({0.5f, 1, 1});
  Render();
  // Halving the x scale brings the half width from 200 to 100, and the samples at 90 and 110 stand
  // on either side of that edge.
  EXPECT_THAT(At(540 + 90, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540 + 110, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
}

// A 40 x 20 picture fitted into 400 x 400 becomes 400 x 200, covering y 860 to 1060. The sample
// 110 above the centre falls in the empty band, and the one near the top right corner shows that
// the full width is used.
TEST_F(SceneRender, PreserveAspectFitsTheSpriteInsideTheRect) {
  WriteSprite("wide", 40, 20, [](int, int) { return 0xFF00FF00u; });
  auto* img = Box(canvas_, "pic", 540, 960, 400, 400)->AddComponent<Image>();
  img->sprite = "wide";
  img->preserveAspect = true;
  Render();
  EXPECT_THAT(At(540, 960), Rgb(0, 255, 0, 0));
  EXPECT_THAT(At(540, 960 - 110), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
  EXPECT_THAT(At(540 + 190, 960 - 90), Rgb(0, 255, 0, 0));
}

// The panel starts at x 240 and y 810, and its borders stay 10 pixels wide. Stretched as a whole,
// the left border would grow to 200 pixels and the top one to 100, so the samples 15 pixels in
// would be red instead of green.
TEST_F(SceneRender, SlicedImageKeepsItsBordersWhenStretched) {
  // A 30 x 30 frame: 10-pixel red border, green middle.
  WriteSprite("frame", 30, 30,
              [](int x, int y) { return x < 10 || y < 10 || x >= 20 || y >= 20 ? 0xFFFF0000u : 0xFF00FF00u; });
  SpriteStore::Shared().SetBorder("frame", 10, 10, 10, 10);
  auto* img = Box(canvas_, "panel", 540, 960, 600, 300)->AddComponent<Image>();
  img->sprite = "frame";
  img->type = Image::Type::Sliced;
  Render();
  EXPECT_THAT(At(240 + 5, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(240 + 15, 960), Rgb(0, 255, 0, 0));
  EXPECT_THAT(At(540, 810 + 5), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540, 810 + 15), Rgb(0, 255, 0, 0));
}

TEST_F(SceneRender, ScaledSlicedImageHasNoGapsBetweenItsPieces) {
  // An all-green frame scaled by awkward factors at fractional places: each piece lands on
  // fractional pixel edges, and no background may show between two of them.
  WriteSprite("plate", 30, 30, [](int, int) { return 0xFF00FF00u; });
  SpriteStore::Shared().SetBorder("plate", 10, 10, 10, 10);
  for (float scale : {1.0f, 1.13f, 1.37f, 0.91f}) {
    SCOPED_TRACE(scale);
    Node* box = Box(canvas_, "plate", 540.3f, 960.6f, 301.7f, 113.3f);
    box->SetLocalScale({scale, scale, 1});
    auto* img = box->AddComponent<Image>();
    img->sprite = "plate";
    img->type = Image::Type::Sliced;
    Render();
    // Half the scaled size less two pixels keeps the outer edge out of the count. At scale 1.13
    // that is 170 - 2 = 168 across and 64 - 2 = 62 down.
    int halfW = int(301.7f * scale / 2) - 2, halfH = int(113.3f * scale / 2) - 2;
    int gaps = 0;
    for (int y = 961 - halfH; y <= 961 + halfH; ++y)
      for (int x = 540 - halfW; x <= 540 + halfW; ++x)
        if (At(x, y).g != 255) ++gaps;
    EXPECT_EQ(gaps, 0);
    // The plate must go before the next round, or the larger one drawn at 1.37 would lie under the
    // one at 0.91 and hide its gaps.
    Node::DestroyImmediate(box);
  }
}

// The red image fills the reference screen, so what lies outside it is the bars alone. The screen
// ends up at about x 359 to 641, and the samples at 100 and 900 must be pure black, not the
// default clear colour.
TEST_F(SceneRender, LetterboxCentresTheReferenceScreenInAWideWindow) {
  OffscreenTarget wide(1000, 500);
  ColourBox(canvas_, "full", 540, 960, 1080, 1920, kRed);
  wide.Render(engine_->SceneRoot(), 0);
  // 500 / 1920 scale: the reference screen is 281 px wide, centred.
  EXPECT_THAT(wide.Pixel(500, 250), Rgb(255, 0, 0, 0));
  EXPECT_THAT(wide.Pixel(100, 250), Rgb(0, 0, 0, 0));
  EXPECT_THAT(wide.Pixel(900, 250), Rgb(0, 0, 0, 0));
}

TEST_F(SceneRender, WorldDrawsThroughTheCameraBeneathTheCanvases) {
  Node* camNode = engine_->SceneRoot()->CreateChild("cam");
  camNode->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  // The camera stands at the same x as the city and the flag, which puts both at the middle of the
  // screen. If its position were ignored, the city would start at x 590 and the sample at 500
  // would miss it.
  camNode->SetLocalPosition({100, 0, 0});
  Node* city = engine_->SceneRoot()->CreateChild("city");
  city->SetSizeDelta({100, 100});
  city->SetLocalPosition({100, 0, 0});
  city->AddComponent<Image>()->color = kBlue;
  // A world picture without a rect shows at its pixel size.
  WriteSprite("flag", 40, 40, [](int, int) { return 0xFF00FF00u; });
  Node* flag = engine_->SceneRoot()->CreateChild("flag");
  flag->SetLocalPosition({100, 300, 0});
  flag->AddComponent<Image>()->sprite = "flag";
  // Canvas positions do not follow the camera: this square stays at x 570 to 590, on top of the
  // city's right end.
  ColourBox(canvas_, "ui", 540 + 40, 960, 20, 20, kRed);
  Render();
  EXPECT_THAT(At(540 - 40, 960), Rgb(0, 0, 255, 0));
  EXPECT_THAT(At(540 + 40, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(540 + 60, 960), Rgb(0, 0, 0, 0));
  // The flag is 300 up, so its centre is at y 660 and it reaches 20 pixels each way: 15 is inside
  // and 25 is outside.
  EXPECT_THAT(At(540 + 15, 960 - 300 + 15), Rgb(0, 255, 0, 0));
  EXPECT_THAT(At(540 + 25, 960 - 300), Rgb(0, 0, 0, 0));
}

TEST_F(SceneRender, ParticlesAndLinesDraw) {
  Camera* cam = engine_->SceneRoot()->CreateChild("cam")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  Node* fxNode = Box(canvas_, "fx", 300, 500, 10, 10);
  auto* fx = fxNode->AddComponent<ParticleEffect>();
  fx->burst = 30;
  fx->rate = 0;
  // With no speed and no later emission the burst stays where it appeared, and the lifetime of 5
  // far outlasts the 0.01 simulated, so the particles are still there to be drawn.
  fx->speedMin = fx->speedMax = 0;
  fx->sizeStart = fx->sizeEnd = 60;
  fx->startColor = fx->endColor = kWhite;
  fx->lifetime = 5;
  fx->Play();
  fx->Simulate(0.01f);
  Node* lineNode = Box(canvas_, "line", 540, 1200, 10, 10);
  auto* line = lineNode->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->width = 20;
  line->color = kGreen;
  line->points = {{-300, 0, 0}, {0, 0, 0}, {0, 300, 0}};
  Render();
  ASSERT_FALSE(fx->Particles().empty());
  // The window is 20 x 20, 400 pixels, and more than 300 must be lit. This leaves room for the
  // particles' shape and for where they appear.
  EXPECT_GT(InkIn(290, 490, 310, 510, {0, 0, 0, 255}), 300);
  EXPECT_THAT(At(540 - 150, 1200), Rgb(0, 255, 0, 0));
  EXPECT_THAT(At(540, 1200 - 150), Rgb(0, 255, 0, 0));
  // This point is the middle of a straight line between the first and last points, so it stays
  // black only if the line really goes round its corner.
  EXPECT_THAT(At(540 - 150, 1200 - 150), Rgb(0, 0, 0, 0));
}

TEST_F(SceneRender, MissingOrBrokenPicturesDrawNothingAndComplainOnce) {
  // Must exist before the first render, since the errors are counted from what it captures.
  LogCapture log;
  std::filesystem::path broken = dir_ / "Sprites" / "broken.png";
  // A sound PNG header (sizes 8 x 8) with nothing decodable after it.
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                 0,    0,   8,   0,   0,    0,    8,    8,    6, 0, 0, 0,  'j', 'u', 'n', 'k'};
  FILE* f = std::fopen(broken.c_str(), "wb");
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  Box(canvas_, "a", 300, 300, 100, 100)->AddComponent<Image>()->sprite = "nowhere";
  Box(canvas_, "b", 600, 300, 100, 100)->AddComponent<Image>()->sprite = "broken";
  // Five frames show that a failed load is remembered: trying again each frame would log five
  // errors per picture.
  for (int i = 0; i < 5; ++i) Render();
  EXPECT_EQ(InkIn(250, 250, 650, 350, kBackground), 0);
  EXPECT_EQ(log.Count("nowhere", LogLevel::Error), 1) << log.Dump();
  EXPECT_EQ(log.Count("broken", LogLevel::Error), 1) << log.Dump();
}

// The renderer's texture is the only copy of a plain picture: the store lets the decoded
// pixels go and decodes again whenever they are wanted (a colour shift, a mask, a new texture).
TEST_F(SceneRender, PlainPicturesKeepOneCopyAndDecodeAgainWhenNeeded) {
  WriteSprite("red", 40, 40, [](int, int) { return 0xFFFF0000u; });
  WriteSprite("half", 40, 40, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  auto* img = Box(canvas_, "pic", 300, 300, 200, 200)->AddComponent<Image>();
  img->sprite = "red";
  Render();
  EXPECT_THAT(At(300, 300), Rgb(255, 0, 0, 0));
  // Once the frame has made the texture, no decoded pixels remain, yet the size must still be
  // known to lay the picture out.
  EXPECT_EQ(SpriteStore::Shared().LoadedBytes(), 0u);
  Vec2 size;
  ASSERT_TRUE(SpriteStore::Shared().Size("red", size));
  EXPECT_EQ(size.x, 40);

  // Textures dropped (a renderer going away): the picture comes back from its file.
  target_.Scene()->DropTextures();
  Render();
  EXPECT_THAT(At(300, 300), Rgb(255, 0, 0, 0));

  // A colour shift needs the pixels: they come back and stay.
  img->material = std::make_shared<Material>();
  img->material->EnableKeyword("HSV_ON");
  img->material->SetFloat(43, 120);
  img->material->SetFloat(44, 1);
  img->material->SetFloat(45, 1);
  Render();
  EXPECT_THAT(At(300, 300), Rgb(0, 255, 0, 2));
  // 40 x 40 pixels at 4 bytes each, 6400 bytes: the red picture alone.
  EXPECT_EQ(SpriteStore::Shared().LoadedBytes(), 40u * 40 * 4);

  // A mask shape drawn plain elsewhere first still cuts after its pixels were let go.
  Box(canvas_, "shown", 800, 300, 100, 100)->AddComponent<Image>()->sprite = "half";
  // This frame draws "half" as a plain picture, so its pixels are already gone when the mask below
  // asks for its shape.
  Render();
  MaskedPicture(canvas_, "mask", 540, 960, 400, "half", "red");
  img->material.reset();
  Render();
  EXPECT_THAT(At(420, 960), Rgb(255, 0, 0, 0));
  EXPECT_THAT(At(660, 960), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
}

// A picture file replaced by one of another size while its pixels were let go is not drawn
// stretched: one error line, nothing drawn.
TEST_F(SceneRender, APictureThatChangedSizeOnDiskIsNotDrawnStretched) {
  LogCapture log;
  WriteSprite("pic", 40, 40, [](int, int) { return 0xFFFF0000u; });
  Box(canvas_, "pic", 300, 300, 200, 200)->AddComponent<Image>()->sprite = "pic";
  Render();
  WriteSprite("pic", 10, 30, [](int, int) { return 0xFF00FF00u; });
  // Without this the texture made from the first file would go on being drawn and the new file
  // would not be read.
  target_.Scene()->DropTextures();
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_EQ(InkIn(200, 200, 400, 400, kBackground), 0);
  EXPECT_EQ(log.Count("changed size", LogLevel::Error), 1) << log.Dump();
}

// Pictures given as PNG bytes (downloads) also keep one copy; pixels given directly stay.
TEST_F(SceneRender, RegisteredPicturesDrawAfterTheirPixelsWereLetGo) {
  SurfacePtr blue = NewArgbSurface(16, 16);
  SDL_FillRect(blue.get(), nullptr, 0xFF0000FFu);
  std::vector<uint8_t> png;
  {
    // The file lies outside Sprites and under another name, so "download" can only be found
    // through the bytes registered below.
    std::filesystem::path f = dir_ / "blue.png";
    ASSERT_EQ(IMG_SavePNG(blue.get(), f.c_str()), 0);
    std::ifstream in(f, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_TRUE(SpriteStore::Shared().RegisterPng("download", png));
  ASSERT_TRUE(SpriteStore::Shared().Register("print", blue));
  Box(canvas_, "a", 300, 300, 100, 100)->AddComponent<Image>()->sprite = "download";
  Box(canvas_, "b", 600, 300, 100, 100)->AddComponent<Image>()->sprite = "print";
  Render();
  // 16 x 16 x 4 is 1024 bytes for "print". Its pixels have no encoded form to be decoded from
  // again, while "download" can be rebuilt from its PNG bytes.
  EXPECT_EQ(SpriteStore::Shared().LoadedBytes(), 16u * 16 * 4);  // only the print's own pixels
  // Forces both textures to be made again, one from the PNG bytes and one from the pixels still
  // held.
  target_.Scene()->DropTextures();
  Render();
  EXPECT_THAT(At(300, 300), Rgb(0, 0, 255, 0));
  EXPECT_THAT(At(600, 300), Rgb(0, 0, 255, 0));
}
