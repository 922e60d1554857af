/*
 * Numbers the wardrobe and writes it out as JSON tables. BuildCatalogue gathers the styles from
 * the drawing modules, sorts them by slot and gives out item and piece ids; WriteTables then turns
 * that one Catalogue into tables that refer to one another by those ids. Items and pieces point
 * into the catalogue's own style list, so that list must not grow or be sorted again once
 * numbering has begun, and a copied Catalogue would still point at the original's styles. Ids
 * follow the order of styles within a slot, so inserting a style shifts the ids after it.
 */
#include "tools/girl/catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace girl {

// Slots count from 1 while the name table counts from 0, so slot 1 reads kNames[0]. A number
// outside 1 to kSlotCount gives an empty string instead of reading past the table.
const char* SlotName(int slot) { return slot >= 1 && slot <= kSlotCount ? rr::goods_type_list::kNames[slot - 1] : ""; }

// For slots not listed here WriteTables writes an empty ListHueVal even if the variant has hue
// values, so a new hue slot must be added to this test.
bool HueSlot(int slot) {
  return slot == Top || slot == Pants || slot == Skirts || slot == Dress || slot == Shoes || slot == Hair ||
         slot == Underwear;
}

// Asks for layers 0, 1, 2 and so on until FindLayerBox finds none, so a slot with layers 0 and 1
// gives 2. The count relies on layers being numbered without gaps.
int SlotLayerCount(int slot) {
  int n = 0;
  Box b;
  while (FindLayerBox(SlotName(slot), n, b)) ++n;
  return n;
}

const Item* Catalogue::Find(int id) const {
  for (auto& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

// The 0 that marks a bare layer in Item::pieces gives null here, because no piece is numbered 0.
const Piece* Catalogue::FindPiece(int id) const {
  for (auto& p : pieces)
    if (p.id == id) return &p;
  return nullptr;
}

// Takes the earliest match in item order, and an empty variant accepts the style's first one.
// Backdrop items have no style, so they are passed over. 0 means no match.
int Catalogue::FirstOf(int slot, const std::string& style, const std::string& variant) const {
  for (auto& i : items)
    if (i.style && i.style->slot == slot && i.style->key == style && (variant.empty() || i.variant->key == variant))
      return i.id;
  return 0;
}

Catalogue BuildCatalogue() {
  Catalogue c;
  for (auto* fn : {BodyStyles, HairStyles, WearStyles, FaceStyles, ExtraStyles})
    for (auto& s : fn()) c.styles.push_back(std::move(s));
  // Must come before the loops below, which keep pointers into this vector. The stable sort keeps
  // the order in which styles were gathered within a slot, and ids are counted from that order.
  std::stable_sort(c.styles.begin(), c.styles.end(), [](const Style& a, const Style& b) { return a.slot < b.slot; });
  c.backdrops = Backdrops();
  // Both count per slot from 1: in slot 3 the first item is 3001 and the first piece 3501. The
  // ranges stay apart as long as a slot has no more than 499 of either.
  std::map<int, int> nextItem, nextPiece;
  auto lower = [](std::string s) {
    for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  // Backdrops are BackGround items: one picture each, shipped.
  for (auto& b : c.backdrops) {
    Piece p{
        BackGround * 1000 + 500 + ++nextPiece[BackGround], BackGround, 2, "girl/bg/" + b.key, false, nullptr, 0, {}};
    c.pieces.push_back(p);
    Item it;
    it.id = BackGround * 1000 + ++nextItem[BackGround];
    it.pieces = {p.id};
    it.icon = "girl/icon/" + std::to_string(it.id);
    it.backdrop = b.key;
    c.items.push_back(it);
  }
  for (const Style& s : c.styles) {
    std::string folder = "girl/" + lower(SlotName(s.slot)) + "/";
    std::vector<int> shared;
    // Adds a piece for each drawn layer and returns the ids in layer order. An empty layer still
    // puts a 0 in the list, so the position stays equal to the layer number: a two-layer style
    // with just layer 1 drawn returns 0 and then its id, and the picture name ends in _1.
    auto makePieces = [&](const std::string& stem, Rgba colour) {
      std::vector<int> ids;
      for (size_t l = 0; l < s.layers.size(); ++l) {
        if (!s.layers[l]) {
          ids.push_back(0);
          continue;
        }
        Piece p{s.slot * 1000 + 500 + ++nextPiece[s.slot],
                s.slot,
                s.primp,
                folder + stem + "_" + std::to_string(l),
                s.remote,
                &s,
                int(l),
                colour};
        c.pieces.push_back(p);
        ids.push_back(p.id);
      }
      return ids;
    };
    // Shared pieces are made once, in the base colour, and the variants then differ by their hue
    // values. Without sharing, each variant gets its own pieces in its own colour.
    if (s.shareAcrossVariants) shared = makePieces(s.key, art::Hex(s.base));
    for (const Variant& v : s.variants) {
      Item it;
      it.id = s.slot * 1000 + ++nextItem[s.slot];
      it.style = &s;
      it.variant = &v;
      it.pieces =
          s.shareAcrossVariants ? shared : makePieces(v.key.empty() ? s.key : s.key + "_" + v.key, art::Hex(v.colour));
      it.icon = "girl/icon/" + std::to_string(it.id);
      if (s.variants.size() > 1 && s.slot != Body && s.slot != Light)
        it.swatch = "girl/swatch/" + std::to_string(it.id);
      // The name has no variant part, so the variants of a style share one mask.
      if (s.mask) it.mask = "girl/mask/" + lower(SlotName(s.slot)) + "_" + s.key;
      c.items.push_back(it);
    }
  }
  // Moving a vector hands over its storage, so the style and variant pointers stay good after the
  // return.
  return c;
}

namespace {

using J = nlohmann::ordered_json;

// Table numbers as a designer writes them: 0.2, not 0.20000000298.
std::vector<double> Tidy(const std::vector<float>& v) {
  // Rounding happens after widening to double, so the result is the double nearest to a
  // three-decimal number and prints short. Further digits are lost: 0.1234 becomes 0.123.
  std::vector<double> out;
  for (float f : v) out.push_back(std::round(double(f) * 1000) / 1000);
  return out;
}

// Lays out the outer object by hand and dumps one row per line, with no comma after the last.
// `tail` lands right after the closing bracket, so extra keys passed in it must begin with their
// own comma. `head` and `tail` are written without JSON escaping.
bool WriteRows(const std::string& path, const std::string& head, const std::vector<J>& rows, const std::string& tail,
               std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  f << "{\n  \"" << head << "\": [\n";
  for (size_t i = 0; i < rows.size(); ++i) f << "    " << rows[i].dump() << (i + 1 < rows.size() ? ",\n" : "\n");
  f << "  ]" << tail << "\n}\n";
  return bool(f);
}

bool WriteJson(const std::string& path, const J& j, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  f << j.dump(2) << "\n";
  return bool(f);
}

// `image` is both the picture name and, behind "ShopList_", the name that ties a theme to its shop
// set, so it has to be unique. `tasks` holds Brief ids and `include` holds slots.
struct Theme {
  int id;
  const char* image;
  std::vector<int> tasks;
  int unlockLevel;
  std::vector<int> include;
  bool vip;
  int music;
  std::set<std::string> leaveOut;  // styles that do not suit the theme
};

// WriteTables calls this twice, for the shop sets and for the theme table. The task numbers here
// all have a row in Briefs, so a new task needs an entry in both.
std::vector<Theme> Themes() {
  return {
      {1,
       "party",
       {101, 110, 111},
       0,
       {Hair, Dress, Shoes, Earrings, Bag, Blusher, Eyeshadow, Lipstick},
       false,
       1,
       {"hoodie", "joggers", "sneaker", "backpack"}},
      {2,
       "office",
       {102, 112},
       0,
       {Hair, Top, Pants, Skirts, Shoes, Glasses, Bag, Blusher, Eyebrow, Lipstick},
       false,
       2,
       {"tutu", "crop", "wing"}},
      {3,
       "wedding",
       {103, 113},
       0,
       {Hair, Dress, Shoes, Hat, Necklace, Gloves, Blusher, Eyes, Eyelash, Lipstick},
       false,
       3,
       {"sneaker", "cap", "beanie"}},
      {4,
       "street",
       {104, 114},
       0,
       {Hair, Top, Pants, Skirts, Dress, Shoes, Blusher, Eyes, Eyebrow, Lipstick},
       false,
       4,
       {}},
      {5, "sport", {105, 115}, 0, {Hair, Top, Pants, Shoes, Socks, Hat, Blusher}, false, 5, {"pumps", "gown", "tiara"}},
      {6,
       "school",
       {106, 116},
       0,
       {Hair, Top, Skirts, Shoes, Socks, Bag, Blusher, Lipstick},
       false,
       6,
       {"gown", "wing"}},
      {7,
       "winter",
       {107, 117},
       5,
       {Hair, Top, Pants, Shoes, Hat, Oversleeve, Blusher, Lipstick},
       false,
       7,
       {"sandal", "tank", "sunhat", "crop"}},
      {8,
       "gala",
       {108, 118},
       0,
       {Hair, Dress, Shoes, Necklace, Earrings, Gloves, Blusher, Eyes, Eyeliner, Eyebrow, Lipstick},
       true,
       10,
       {"sneaker", "hoodie", "cap", "backpack"}},
      {9,
       "beach",
       {109, 119},
       0,
       {Hair, Top, Pants, Skirts, Shoes, Hat, Glasses, Blusher, Lipstick},
       false,
       9,
       {"kneeboot", "hoodie", "beanie", "tights", "leggings"}},
  };
}

struct Brief {
  int id;
  int title, text;
  const char* image;
  const char* backdrop;
};

// Title ids run from 10311 to 10329 and each text id is 20 above its title, clear of the theme
// names at 10301 to 10309. Picture and backdrop may differ: brief 112 pairs the office picture
// with the studio backdrop.
std::vector<Brief> Briefs() {
  return {{101, 10311, 10331, "party", "party"},     {110, 10312, 10332, "gala", "gala"},
          {111, 10313, 10333, "party", "party"},     {102, 10314, 10334, "office", "office"},
          {103, 10315, 10335, "wedding", "wedding"}, {104, 10316, 10336, "street", "street"},
          {105, 10317, 10337, "sport", "sport"},     {106, 10318, 10338, "school", "school"},
          {107, 10319, 10339, "winter", "winter"},   {108, 10320, 10340, "gala", "gala"},
          {109, 10321, 10341, "beach", "beach"},     {112, 10322, 10342, "office", "studio"},
          {113, 10323, 10343, "wedding", "party"},   {114, 10324, 10344, "street", "studio"},
          {115, 10325, 10345, "sport", "beach"},     {116, 10326, 10346, "school", "office"},
          {117, 10327, 10347, "winter", "party"},    {118, 10328, 10348, "gala", "wedding"},
          {119, 10329, 10349, "beach", "street"}};
}

// The position sets the level number and its name id: paris is level 1 with 30001, kualalumpur
// level 30 with 30030. Inserting a city renumbers those after it.
const char* kCities[] = {"paris",      "london",       "newyork",    "tokyo",    "rome",      "milan",
                         "sydney",     "dubai",        "moscow",     "beijing",  "cairo",     "rio",
                         "losangeles", "sanfrancisco", "seoul",      "shanghai", "istanbul",  "athens",
                         "barcelona",  "amsterdam",    "venice",     "berlin",   "singapore", "agra",
                         "bangkok",    "toronto",      "mexicocity", "capetown", "seattle",   "kualalumpur"};

}  // namespace

// Returns at the first table that fails, so tables written before it stay on disk.
bool WriteTables(const Catalogue& c, const std::string& dir, std::string* error) {
  std::error_code ec;
  // This form reports failure through `ec` instead of throwing. A directory that could not be made
  // shows up when the first table fails to open.
  std::filesystem::create_directories(dir, ec);
  // Shared by the slot table and the role table. A slot without a case gets 0, and so does one
  // whose style or variant key below no longer exists, because FirstOf raises no error.
  auto defaultOf = [&](int slot) -> int {
    switch (slot) {
      case BackGround:
        return c.FirstOf(BackGround, "") ? 0 : 0;
      case Body:
        return c.FirstOf(Body, "fair");
      case Hair:
        return c.FirstOf(Hair, "long", "chestnut");
      case Underwear:
        return c.FirstOf(Underwear, "basic", "white");
      case Eyes:
        return c.FirstOf(Eyes, "lens", "brown");
      case Eyebrow:
        return c.FirstOf(Eyebrow, "brow_soft", "brown");
      case Eyelash:
        return c.FirstOf(Eyelash, "lash_natural");
      default:
        return 0;
    }
  };
  int studio = 0;
  for (auto& i : c.items)
    if (i.backdrop == "studio") studio = i.id;

  // Slots.
  std::vector<J> types;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // A range test, so it depends on the make-up slots lying together in the slot numbering.
    bool makeUp = slot >= Blusher && slot <= Sticker;
    bool scene = slot == BackGround || slot == Light || slot == ForeGround;
    // Exclusions are listed from both sides: Pants names Dress and Dress names Pants. A new pair
    // needs both entries.
    std::vector<int> excl;
    if (slot == Top) excl = {Dress};
    if (slot == Pants) excl = {Skirts, Dress};
    if (slot == Skirts) excl = {Pants, Dress};
    if (slot == Dress) excl = {Top, Pants, Skirts};
    std::string icon = std::string("slot/") + SlotName(slot);
    // This JSON type keeps keys in the order they are first set, so the order of these lines is
    // the order in the file.
    J t;
    t["ID"] = slot;
    t["Name"] = SlotName(slot);
    t["PrimpTy"] = scene ? 2 : (makeUp ? 1 : 0);
    t["ImgIcon"] = icon;
    t["IsOpen"] = !(scene || slot == Body);
    t["ListExclusion"] = excl;
    t["DefID"] = slot == BackGround ? studio : defaultOf(slot);
    t["ImgBookIcon"] = "";
    t["TextID"] = 10400 + slot;
    t["IsColorful"] = HueSlot(slot);
    t["IsOnlySwitch"] = slot == Body || slot == Hair || slot == Eyes || slot == Eyebrow;
    types.push_back(t);
  }
  if (!WriteRows(dir + "/TypeConfig.json", "data_cache", types, "", error)) return false;

  std::vector<J> pieces;
  for (auto& p : c.pieces) {
    J j;
    j["ID"] = p.id;
    j["Zorder"] = p.layer;
    j["PrimpTy"] = p.primp;
    j["GoodsTy"] = p.slot;
    j["ImgName"] = p.img;
    pieces.push_back(j);
  }
  if (!WriteRows(dir + "/PieceConfig.json", "data_cache", pieces, "", error)) return false;

  // Shop lists: one list per style, its colour variants in the colour bar; a set per theme
  // leaves out what does not suit it, and the basic set has everything.
  struct ListRow {
    const Style* style;
    std::vector<int> ids;
  };
  std::vector<ListRow> lists;
  for (const Style& s : c.styles) {
    // Without a shop list, the items of these two slots end up with FromShoplistID 0.
    if (s.slot == Body || s.slot == Light) continue;
    ListRow r{&s, {}};
    // Compares addresses, not keys, so the items must point into this very catalogue's styles.
    for (auto& i : c.items)
      if (i.style == &s) r.ids.push_back(i.id);
    lists.push_back(r);
  }
  // Builds the rows of one set, passing over styles whose key is in `leaveOut`, whatever their
  // slot. Ids count just the rows kept: if the third list alone is left out, the fourth gets ID 3
  // in that set. A list ID therefore has meaning only together with its set.
  auto listRows = [&](const std::set<std::string>& leaveOut) {
    std::vector<J> rows;
    int id = 0;
    for (auto& l : lists) {
      if (leaveOut.count(l.style->key)) continue;
      J j;
      j["ID"] = ++id;
      j["PrimpTy"] = l.style->primp;
      j["GoodsTy"] = l.style->slot;
      j["ImgIcon"] = c.Find(l.ids[0])->icon;
      j["IsColorful"] = l.ids.size() > 1;
      j["ListDressID"] = l.ids;
      j["IsOpen"] = true;
      j["ItTag"] = 0;
      j["ListExclusionTag"] = J::array();
      rows.push_back(j);
    }
    return rows;
  };
  std::vector<J> sets;
  {
    J s;
    s["name"] = "ShopList_Basic";
    s["datacache"] = listRows({});
    sets.push_back(s);
  }
  for (auto& t : Themes()) {
    J s;
    s["name"] = std::string("ShopList_") + t.image;
    s["datacache"] = listRows(t.leaveOut);
    sets.push_back(s);
  }
  {
    // Rows sit inside named sets here, one level deeper than WriteRows lays out, so the nesting is
    // written by hand.
    std::ofstream f(dir + "/ShopListConfig.json", std::ios::binary | std::ios::trunc);
    f << "{\n  \"shoplist_cache\": [\n";
    for (size_t i = 0; i < sets.size(); ++i) {
      f << "    {\"name\": " << sets[i]["name"].dump() << ", \"datacache\": [\n";
      auto& rows = sets[i]["datacache"];
      for (size_t r = 0; r < rows.size(); ++r) f << "      " << rows[r].dump() << (r + 1 < rows.size() ? ",\n" : "\n");
      f << "    ]}" << (i + 1 < sets.size() ? ",\n" : "\n");
    }
    f << "  ]\n}\n";
    // One check covers both opening and writing, because a failed stream stays failed and ignores
    // later output.
    if (!f) {
      *error = "cannot write ShopListConfig.json";
      return false;
    }
  }

  // Items.
  std::map<int, int> listOf;
  {
    // Counts the lists the way ShopList_Basic does, where nothing is left out. These numbers need
    // not match the IDs in a theme's set.
    int id = 0;
    for (auto& l : lists) {
      ++id;
      for (int item : l.ids) listOf[item] = id;
    }
  }
  std::vector<J> dresses;
  for (auto& i : c.items) {
    const Style* s = i.style;
    const Variant* v = i.variant;
    // An item without a style is a backdrop, hence the fallbacks for a null `s` or `v` in this
    // row.
    int slot = s ? s->slot : BackGround;
    J j;
    j["ID"] = i.id;
    j["PrimpTy"] = s ? s->primp : 0;
    j["GoodsTy"] = slot;
    j["ContainPieceID"] = i.pieces;
    j["SellType"] = v ? v->sell : 0;
    j["SellPrice"] = v ? v->price : 0;
    // What an item's own picture shows is its entry in the colour row: a swatch for a colour
    // variant; lists show their first item's icon.
    j["ImgIcon"] = i.swatch.empty() ? i.icon : i.swatch;
    j["ImgMask"] = i.mask;
    j["IsLocalRes"] = !(s && s->remote);
    j["ListAlpha"] = s ? Tidy(s->alpha) : std::vector<double>{};
    j["SettingStute"] = 0;
    // Outside the hue slots no shift is written, and the colour comes from the drawn pieces.
    j["ListHueVal"] = (v && HueSlot(slot)) ? Tidy(v->hue) : std::vector<double>{};
    j["IsTrck"] = s && s->tuck;
    j["ImgExtraIcon"] = "";
    j["PartIconPos"] = {{"x", 0}, {"y", 0}};
    j["PartIconScale"] = 1;
    j["IconColor"] = {{"r", 255}, {"g", 255}, {"b", 255}, {"a", 255}};
    j["EffIndex"] = s ? s->effIndex : 0;
    j["FromShoplistID"] = listOf.count(i.id) ? listOf[i.id] : 0;
    dresses.push_back(j);
  }
  if (!WriteRows(dir + "/DressConfig.json", "data_cache", dresses, "", error)) return false;

  // The fresh model: every slot listed, dressed in a tee, jeans and sneakers.
  J def;
  def["RoleID"] = 1;
  def["RoleName"] = "Lily";
  J list = J::array();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // defaultOf gives 0 for Top, Pants and Shoes, so the lines below fill them in. This makes the
    // fresh model's outfit differ from the DefID values in the slot table.
    int id = slot == BackGround ? studio : defaultOf(slot);
    if (slot == Top) id = c.FirstOf(Top, "tee", "pink");
    if (slot == Pants) id = c.FirstOf(Pants, "jeans", "blue");
    if (slot == Shoes) id = c.FirstOf(Shoes, "sneaker", "pink");
    list.push_back({{"type", slot}, {"dressid", id}});
  }
  def["defaultdressList"] = list;
  def["defaultmaskList"] = J::array({{{"type", Top}, {"ismask", false}}});
  def["scale"] = 1;
  def["primpType"] = 0;
  if (!WriteJson(dir + "/RoleBodyConfig.json", J{{"default_data", def}}, error)) return false;

  std::vector<J> themes;
  for (auto& t : Themes()) {
    J j;
    j["ID"] = t.id;
    j["ThemeName"] = std::to_string(10300 + t.id);
    j["ThemeImage"] = t.image;
    j["ThemeTask"] = t.tasks;
    j["ThemeType"] = 0;
    j["UnlockLevel"] = t.unlockLevel;
    j["ShopListName"] = std::string("ShopList_") + t.image;
    j["IncludeType"] = t.include;
    j["IsVip"] = t.vip;
    j["BgMusic"] = t.music;
    themes.push_back(j);
  }
  if (!WriteRows(dir + "/ThemeConfig.json", "data_cache", themes, ",\n  \"themeIcons\": \"theme\"", error))
    return false;

  std::vector<J> tasks;
  for (auto& b : Briefs()) {
    int bg = 0;
    for (auto& i : c.items)
      if (i.backdrop == b.backdrop) bg = i.id;
    tasks.push_back({{"ID", b.id},
                     {"TitleTextID", std::to_string(b.title)},
                     {"IntroTextID", std::to_string(b.text)},
                     {"ImgPath", b.image},
                     {"BgDressid", bg}});
  }
  if (!WriteRows(dir + "/ThemeTaskConfig.json", "data_cache", tasks, "", error)) return false;

  std::vector<J> levels;
  // Needs at least one Body item, since the number of bodies is the divisor below.
  std::vector<int> bodies;
  for (auto& i : c.items)
    if (i.style && i.style->slot == Body) bodies.push_back(i.id);
  int n = 0;
  for (const char* city : kCities) {
    ++n;
    // The body changes every few cities so the model's skin tone travels with the map.
    int body = bodies[((n - 1) / 3) % bodies.size()];
    levels.push_back({{"ID", n},
                      {"LevelName", std::to_string(30000 + n)},
                      {"ImgPath", city},
                      {"bodyDressid", body},
                      {"MustIncludeTheme", J::array()}});
  }
  if (!WriteRows(dir + "/LevelConfig.json", "data_cache", levels, "", error)) return false;
  return WriteJson(dir + "/CityIconConfig.json", J{{"CityIconSpriteAtlas", "city"}}, error);
}

}  // namespace girl
