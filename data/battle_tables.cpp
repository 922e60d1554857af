/*
 * Loads the themes, briefs, levels and city icon atlas for battles and answers lookups by id. Each
 * Read fills its table's own members, and the lookups hand out pointers into those rows, so a
 * pointer holds just as long as the row vector is left unchanged.
 */
#include "data/battle_tables.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace rr {

void ThemeConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, ThemeData& row) {
        // The quoted names are the keys looked up in the table data, so renaming a member does not
        // allow renaming its key.
        r.Int("ID", row.ID);
        r.String("ThemeName", row.ThemeName);
        r.String("ThemeImage", row.ThemeImage);
        r.IntList("ThemeTask", row.ThemeTask);
        r.Int("ThemeType", row.ThemeType);
        r.Int("UnlockLevel", row.UnlockLevel);
        r.String("ShopListName", row.ShopListName);
        r.EnumList("IncludeType", row.IncludeType);
        r.Bool("IsVip", row.IsVip);
        r.Int("BgMusic", row.BgMusic);
      },
      true);
  f.String("themeIcons", themeIcons);
}

// Scans from the front, so the first of two rows with the same id wins; null when there is none.
const ThemeData* ThemeConfig::GetThemeData(int id) const {
  for (const ThemeData& row : data_cache)
    if (row.ID == id) return &row;
  return nullptr;
}

int ThemeConfig::GetRandTask(int id) const {
  const ThemeData* theme = GetThemeData(id);
  if (!theme) {
    Log::Error("ThemeConfig: no theme " + std::to_string(id) + " to draw a brief from");
    return -1;
  }
  if (theme->ThemeTask.empty()) {
    Log::Error("ThemeConfig: theme " + std::to_string(id) + " has no briefs");
    return -1;
  }
  // The upper bound has to be exclusive for this index: three briefs give 0, 1 or 2. The empty
  // case has already returned above.
  return theme->ThemeTask[Random::Range(0, static_cast<int>(theme->ThemeTask.size()))];
}

void ThemeTaskConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, ThemeTaskData& row) {
        r.Int("ID", row.ID);
        r.String("TitleTextID", row.TitleTextID);
        r.String("IntroTextID", row.IntroTextID);
        r.String("ImgPath", row.ImgPath);
        r.Int("BgDressid", row.BgDressid);
      },
      true);
}

const ThemeTaskData* ThemeTaskConfig::GetData(int taskid) const {
  for (const ThemeTaskData& row : data_cache)
    if (row.ID == taskid) return &row;
  return nullptr;
}

void LevelConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, LevelData& row) {
        r.Int("ID", row.ID);
        r.String("LevelName", row.LevelName);
        r.String("ImgPath", row.ImgPath);
        r.Int("bodyDressid", row.bodyDressid);
        r.IntList("MustIncludeTheme", row.MustIncludeTheme);
      },
      true);
}

// Goes by the ID field and not by row position, so it does not depend on the order of the rows.
const LevelData* LevelConfig::GetData(int levelid) const {
  for (const LevelData& row : data_cache)
    if (row.ID == levelid) return &row;
  return nullptr;
}

void CityIconConfig::Read(TableFields& f) { f.String("CityIconSpriteAtlas", CityIconSpriteAtlas); }

}  // namespace rr
