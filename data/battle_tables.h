#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/data_enums.h"
#include "data/table_base.h"

namespace rr {

// A theme a fashion battle can be fought on.
struct ThemeData {
  int ID = 0;
  std::string ThemeName;   // text id
  std::string ThemeImage;  // sprite in the theme atlas
  std::vector<int> ThemeTask;
  int ThemeType = 0;
  int UnlockLevel = 0;
  std::string ShopListName;
  std::vector<GoodsType> IncludeType;
  bool IsVip = false;
  int BgMusic = 0;  // Audio
};

class ThemeConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "ThemeConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const ThemeData* GetThemeData(int id) const;
  // One brief of theme `id`, drawn uniformly; -1 (with an error line) when the theme does not
  // exist or has no briefs.
  int GetRandTask(int id) const;
  std::string GetThemeIcon(std::string_view path) const { return AtlasSprite(themeIcons, path); }

  std::vector<ThemeData> data_cache;
  std::string themeIcons;  // atlas of the theme pictures
};

// A brief that dresses a theme with a title, a text and a backdrop.
struct ThemeTaskData {
  int ID = 0;
  std::string TitleTextID;
  std::string IntroTextID;
  std::string ImgPath;
  int BgDressid = 0;
};

class ThemeTaskConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "ThemeTaskConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const ThemeTaskData* GetData(int taskid) const;

  std::vector<ThemeTaskData> data_cache;
};

// One level: one city of the world map. Row i holds level i + 1.
struct LevelData {
  int ID = 0;
  std::string LevelName;  // text id
  std::string ImgPath;    // sprite in the city atlas
  int bodyDressid = 0;
  std::vector<int> MustIncludeTheme;
};

class LevelConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "LevelConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const LevelData* GetData(int levelid) const;

  std::vector<LevelData> data_cache;
};

class CityIconConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "CityIconConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  std::string GetCityIcon(std::string_view name) const { return AtlasSprite(CityIconSpriteAtlas, name); }

  std::string CityIconSpriteAtlas;
};

}  // namespace rr
