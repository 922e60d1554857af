/*
 * Fills the text, item, head, name and guide tables from their fields and answers lookups on them.
 * Single-row lookups scan data_cache in table order, so the first match wins. Item and guide
 * lookups return pointers into data_cache, which hold only until that vector is refilled or
 * destroyed. Text lookup also depends on the language set in the current TableStore, and the
 * random picks draw from Random.
 */
#include "data/shell_tables.h"

#include <algorithm>

#include "platform/core/random.h"
#include "data/table_store.h"

namespace rr {

void LanguageConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, LanguageData& row) {
        r.String("code", row.code);
        r.StringList("lang_cache", row.lang_cache);
      },
      true);
}

std::string LanguageConfig::Get_Text(std::string_view code) const {
  if (code.empty()) return "NA";
  for (const LanguageData& row : data_cache) {
    if (row.code != code) continue;
    // Read on every call, so a language change shows at the next lookup. The index must fall
    // inside this row's list: langID 2 with two texts gives "NA", with no fallback to another
    // language.
    int lang = TableStore::Current().langID;
    if (lang < 0 || lang >= static_cast<int>(row.lang_cache.size())) return "NA";
    return row.lang_cache[lang];
  }
  return "NA";
}

void ItemConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, ItemData& row) {
        r.Int("_itemId", row._itemId);
        r.String("_itemName", row._itemName);
        r.String("_itemLangId", row._itemLangId);
        r.Int("_itemType", row._itemType);
        r.Int("_itemOrder", row._itemOrder);
        r.Int("_itemMaxNum", row._itemMaxNum);
        r.String("_itemSprite", row._itemSprite);
      },
      true);
}

const ItemData* ItemConfig::GetItem(int id) const {
  for (const ItemData& row : data_cache)
    if (row._itemId == id) return &row;
  return nullptr;
}

std::vector<const ItemData*> ItemConfig::GetItems(int type) const {
  std::vector<const ItemData*> out;
  for (const ItemData& row : data_cache)
    if (row._itemType == type) out.push_back(&row);
  // Items with equal _itemOrder keep their table order: rows A, B, C with orders 2, 1, 1 come out
  // as B, C, A.
  std::stable_sort(out.begin(), out.end(),
                   [](const ItemData* a, const ItemData* b) { return a->_itemOrder < b->_itemOrder; });
  return out;
}

void HeadConfig::Read(TableFields& f) {
  f.String("headSpriteAtlas", headSpriteAtlas);
  f.StringList("headIDs", headIDs);
}

std::string HeadConfig::GetHead(std::string_view name) const { return AtlasSprite(headSpriteAtlas, name); }

// Id 7 asks the atlas for "head_7".
std::string HeadConfig::GetHead(int id) const { return GetHead("head_" + std::to_string(id)); }

std::string HeadConfig::RandHead(int playIconID) const {
  if (headIDs.empty()) return {};
  // Works on a copy, so the player's head stays in the table for later draws.
  std::vector<std::string> others = headIDs;
  std::string own = "head_" + std::to_string(playIconID);
  // Erases one entry at most, and only if headIDs spells it in the same "head_" form.
  if (auto it = std::find(others.begin(), others.end(), own); it != others.end()) others.erase(it);
  // A table holding nothing but the player's own head still gives the rival a face.
  if (others.empty()) return GetHead(own);
  return GetHead(others[Random::Range(0, static_cast<int>(others.size()))]);
}

void GirlNameConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache, [](TableFields& r, GirlNameData& row) { r.StringList("strcache", row.strcache); },
      true);
}

std::string GirlNameConfig::GetOneRandomName() const {
  // Gives both references something lasting to bind to when a row is absent, without copying a
  // list.
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& first = data_cache.size() > 0 ? data_cache[0].strcache : kNone;
  const std::vector<std::string>& second = data_cache.size() > 1 ? data_cache[1].strcache : kNone;
  int a = static_cast<int>(first.size());
  int b = static_cast<int>(second.size());
  if (a == 0) return {};
  // Makes every single name and every pair equally likely. With a = 4 and b = 3 there are 16
  // outcomes: r from 0 to 3 gives one of 4 single names, r from 4 to 15 one of 12 pairs, so each
  // has a chance of 1/16. With b = 0, r stays below a and the empty second list is not drawn from.
  int r = Random::Range(0, a * (b + 1));
  std::string name = first[Random::Range(0, a)];
  if (r < a) return name;
  return name + " " + second[Random::Range(0, b)];
}

void GuideConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, GuideInfoData& row) {
        r.Int("ID", row.ID);
        r.String("Name", row.Name);
        r.Int("TextTipID", row.TextTipID);
        r.Float("DelayNext", row.DelayNext);
        r.Bool("IsShowHand", row.IsShowHand);
        r.Bool("IsArea", row.IsArea);
        r.Vector2("HandPosPercent", row.HandPosPercent);
        r.Int("GuideTp", row.GuideTp);
      },
      true);
}

// Rows can share a Name, so the ID is needed to pick one. The pointer is not const: a write
// through it changes the loaded table.
GuideInfoData* GuideConfig::GetDataByNameNID(std::string_view name, int id) {
  for (GuideInfoData& row : data_cache)
    if (row.Name == name && row.ID == id) return &row;
  return nullptr;
}

std::vector<GuideInfoData*> GuideConfig::GetDataListByName(std::string_view name) {
  std::vector<GuideInfoData*> out;
  for (GuideInfoData& row : data_cache)
    if (row.Name == name) out.push_back(&row);
  return out;
}

}  // namespace rr
