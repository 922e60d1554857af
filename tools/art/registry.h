// Named drawings: each art module adds the pictures it knows how to draw.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art {

// Draws one sprite onto a cleared, transparent w x h surface.
using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

class Registry {
 public:
  // A second drawing under the same name is a programming error caught at start-up.
  bool Add(const std::string& name, DrawFn fn);
  const DrawFn* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  const std::vector<std::string>& Duplicates() const { return duplicates_; }

 private:
  std::map<std::string, DrawFn> fns_;
  std::vector<std::string> duplicates_;
};

void AddKit(Registry& r);       // buttons, panels, bars, icons, marks (kit.cpp, icons.cpp)
void AddHeads(Registry& r);     // head_1000 ... head_1018
void AddCities(Registry& r);    // city/<name>
void AddThemes(Registry& r);    // theme/<name>
void AddScenes(Registry& r);    // map background, loading background, wheel
void AddItems(Registry& r);     // item/<ItemID name>
void AddSlots(Registry& r);     // slot/<GoodsType name>
void AddDaily(Registry& r);     // judging, daily tasks, VIP (daily.cpp)
void AddBattle(Registry& r);    // the battle screens' hall, stage, marks and cards
void AddWardrobe(Registry& r);  // the dress-up screen's bars, marks, buttons and store panel
void AddSettings(Registry& r);  // settings, rating prompt, photo flash (settings.cpp)

inline Registry AllArt() {
  Registry r;
  AddKit(r);
  AddHeads(r);
  AddCities(r);
  AddThemes(r);
  AddScenes(r);
  AddItems(r);
  AddSlots(r);
  AddDaily(r);
  AddBattle(r);
  AddWardrobe(r);
  AddSettings(r);
  return r;
}

}  // namespace art
