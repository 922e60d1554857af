// What a player sees while dressing: a top without a colour shift of its own is drawn in its
// own colours, not in those of the top worn before it.
#include "character_fixture.h"

namespace rr::test {
namespace {

TEST_F(CharacterTest, ATopWithoutItsOwnColourShiftIsDrawnUnshifted) {
  ShowDefault();
  const DressData* shifted =
      FindItem(GoodsType::Top, [](const DressData& d) { return d.ListHueVal.size() >= 3 && d.ListHueVal[0] != 0; });
  const DressData* plain = FindItem(GoodsType::Top, [](const DressData& d) { return d.ListHueVal.size() < 3; });
  ASSERT_TRUE(shifted && plain);
  body_->SetDress(shifted->ID);
  Settle();
  body_->SetDress(plain->ID);
  Settle();
  int checked = 0;
  for (CustomImage& layer : body_->Layers(GoodsType::Top)) {
    Image* img = layer.GetImage();
    if (!img || !img->material || img->material->properties.size() < 46) continue;
    ++checked;
    EXPECT_FLOAT_EQ(img->material->properties[43], 0);
    EXPECT_FLOAT_EQ(img->material->properties[44], 1);
    EXPECT_FLOAT_EQ(img->material->properties[45], 1);
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace rr::test
