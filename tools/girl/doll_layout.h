// Where every picture layer of the model girl sits. All pieces of a layer are drawn into that
// layer's box of the 600 x 1500 doll canvas (origin top-left, y down), at the box's density, so
// the character view can place a layer once and swap its pictures freely. The generator writes
// the character prefab from this table, so the pictures and the scene cannot disagree.
#pragma once

#include <string>
#include <vector>

#include "data/goods_type_list.h"

namespace girl {

inline constexpr int kDollW = 600, kDollH = 1500;

struct Box {
  double x, y, w, h;
  double density;  // picture pixels per doll pixel
};

inline constexpr Box kFull{0, 0, 600, 1500, 1};
inline constexpr Box kHair{40, 10, 520, 840, 1};
inline constexpr Box kHead{140, 10, 320, 380, 2};
inline constexpr Box kFace{190, 110, 220, 240, 3};
inline constexpr Box kRobe{110, 300, 380, 330, 2};
inline constexpr Box kTorso{90, 320, 420, 580, 1};
inline constexpr Box kDress{40, 320, 520, 1080, 1};
inline constexpr Box kLegs{120, 560, 360, 860, 1};
inline constexpr Box kFeet{160, 960, 280, 500, 1};
inline constexpr Box kArms{60, 360, 480, 560, 1};
inline constexpr Box kNeck{190, 290, 220, 300, 1};
inline constexpr Box kEars{180, 180, 240, 200, 2};
inline constexpr Box kBag{10, 360, 580, 820, 1};
inline constexpr Box kProp{0, 480, 600, 640, 1};
inline constexpr Box kHat{40, 0, 520, 380, 1};
inline constexpr Box kWing{0, 240, 600, 900, 1};

// Slot numbers as the wardrobe tables use them: the game's own list.
enum Slot : int {
#define RR_GOODS_TYPE_SLOT(name, number) name = number,
  RR_GOODS_TYPES(RR_GOODS_TYPE_SLOT)
#undef RR_GOODS_TYPE_SLOT
};
inline constexpr int kSlotCount = rr::goods_type_list::kCount;

// One entry of the model's draw order, back to front: a picture layer, or a mask layer whose
// children are the layers it clips.
struct LayerNode {
  std::string name;  // "Top_0" for layer 0 of the top; "MaskTop_2" for mask layer 2
  Box box;
  std::vector<LayerNode> children;
};

inline std::vector<LayerNode> DollLayers() {
  auto L = [](const char* n, Box b) { return LayerNode{n, b, {}}; };
  return {
      L("Light_0", kFull),
      L("Wing_0", kWing),
      {"MaskHair_0", kHair, {L("Hair_0", kHair)}},
      L("Body_4", kArms),  // right arm
      L("Body_5", kArms),  // left arm
      L("Body_0", kFull),
      L("Body_1", kFace),
      L("Eyes_0", kFace),
      L("Eyeshadow_0", kFace),
      L("Eyeliner_0", kFace),
      L("Eyelash_0", kFace),
      L("Eyebrow_0", kFace),
      L("Blusher_0", kFace),
      L("Lipstick_0", kFace),
      L("Sticker_0", kFace),
      L("Socks_0", kLegs),
      {"MaskUnderwear_0", kTorso, {L("Underwear_0", kTorso)}},
      {"MaskUnderwear_1", kTorso, {L("Underwear_1", kTorso)}},
      L("Shoes_0", kFeet),
      {"MaskPants_0", kLegs, {L("Pants_0", kLegs)}},
      {"MaskPants_1", kLegs, {L("Pants_1", kLegs)}},
      // Boot shafts go over the trousers tucked into them (the boot's mask cuts the legs off below
      // the shafts' top, so wide legs do not show beside them); a hem goes over a plain shoe.
      L("Shoes_1", kFeet),
      L("Skirts_0", kLegs),
      L("Dress_0", kDress),
      // The tuck (mask layer 2) clips the top's body; the sleeves hang free.
      {"MaskTop_0", kTorso, {{"MaskTop_1", kTorso, {{"MaskTop_2", kTorso, {L("Top_0", kTorso)}}}}}},
      L("Top_1", kArms),
      L("Belt_0", kTorso),
      L("Oversleeve_0", kArms),
      L("Gloves_0", kArms),
      L("Bracelet_0", kArms),
      L("Necklace_0", kNeck),
      L("Body_3", kRobe),
      L("Body_2", kHead),
      L("Bag_0", kBag),
      L("Prop_0", kProp),
      {"MaskHair_1", kHair, {L("Hair_1", kHair)}},
      L("Earrings_0", kEars),
      L("Glasses_0", kFace),
      L("Hat_0", kHat),
  };
}

// The box of a slot's picture layer ("Top", 1 -> kArms); false when the slot has no such layer.
inline bool FindLayerBox(const std::string& slotName, int layer, Box& out) {
  std::string want = slotName + "_" + std::to_string(layer);
  std::vector<const LayerNode*> stack;
  auto nodes = DollLayers();
  for (auto& n : nodes) stack.push_back(&n);
  while (!stack.empty()) {
    const LayerNode* n = stack.back();
    stack.pop_back();
    if (n->name == want) {
      out = n->box;
      return true;
    }
    for (auto& c : n->children) stack.push_back(&c);
  }
  return false;
}

}  // namespace girl
