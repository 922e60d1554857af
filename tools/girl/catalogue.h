// The wardrobe as the generator numbers it: every style and colour variant becomes an item with
// its pieces, icon and mask, and the tables are written from the same list.
#pragma once

#include <string>
#include <vector>

#include "tools/girl/common.h"

namespace girl {

const char* SlotName(int slot);
bool HueSlot(int slot);

struct Piece {
  int id = 0;
  int slot = 0;
  int primp = 0;
  std::string img;  // picture name
  bool remote = false;
  const Style* style = nullptr;
  int layer = 0;
  Rgba colour;  // drawn colour
};

struct Item {
  int id = 0;
  const Style* style = nullptr;
  const Variant* variant = nullptr;
  std::vector<int> pieces;  // one per slot layer, 0 = bare
  std::string icon, mask, backdrop;
  std::string swatch;  // a colour variant's swatch in the colour row (styles of several colours)
  int shopList = 0;
};

struct Catalogue {
  std::vector<Style> styles;
  std::vector<Backdrop> backdrops;
  std::vector<Piece> pieces;
  std::vector<Item> items;
  const Item* Find(int id) const;
  const Piece* FindPiece(int id) const;
  int FirstOf(int slot, const std::string& style, const std::string& variant = "") const;
};

Catalogue BuildCatalogue();
int SlotLayerCount(int slot);
// Writes the wardrobe, theme, level and city tables into `dir`; false with a message on failure.
bool WriteTables(const Catalogue& c, const std::string& dir, std::string* error);

}  // namespace girl
