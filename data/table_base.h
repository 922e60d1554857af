#pragma once
#include <string>
#include <string_view>

#include "data/table_fields.h"
#include "platform/core/object.h"

namespace rr {

// One loaded data table. Each table class names itself once (`kTypeName`, the asset's name
// under Data/) and reads its fields from the parsed asset; the loaded tables live in the run's
// TableStore (`Global::config_datas`) and are found by their exact type.
class TableBase : public Object {
 public:
  ~TableBase() override = default;
  virtual std::string_view TypeName() const = 0;
  // Fills the table from the asset's top-level object; faults go to `fields`.
  virtual void Read(TableFields& fields) = 0;
};

}  // namespace rr

namespace rr {

// The sprite `name` of atlas `atlas`: atlases are folder prefixes of sprite names
// ("city" + "paris" is "city/paris"); an empty atlas means the top level.
inline std::string AtlasSprite(std::string_view atlas, std::string_view name) {
  if (atlas.empty()) return std::string(name);
  return std::string(atlas) + "/" + std::string(name);
}

}  // namespace rr
