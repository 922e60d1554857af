#pragma once

namespace rr {

// The player's level as the map shows it: the stored current level, kept inside the level
// table (a damaged store can hold anything; one error line per bad value seen).
class MapLevel {
 public:
  static int Current();
  // Rows of the level table (0 before the tables are loaded).
  static int Count();
};

}  // namespace rr
