#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_base.h"

namespace rr {

// The twenty tables, in the order the loading screen requests them.
const std::vector<std::string_view>& TableTypeNames();

// A new, empty table of that class; null for a name that is no table.
std::unique_ptr<TableBase> CreateTable(std::string_view typeName);

// Appends table `typeName` to the current run's tables (Global::config_datas), read from `parsed` (the asset's parsed
// JSON, or null when the asset could not be loaded: the loader has reported that already).
// A table of the wrong shape logs one error line naming the file and the field, and is
// appended empty, so lookups on it find nothing. Returns whether the table read cleanly.
// A name that is no table logs an error and appends nothing.
bool LoadTable(std::string_view typeName, const TableJson* parsed);

// Synchronous form: reads "<dataDir>/<typeName>.json" (a missing or malformed file logs one
// error line and appends an empty table).
bool LoadTableFile(std::string_view typeName, const std::string& dataDir);

// Loads all twenty in load order; returns how many read cleanly.
int LoadAllTables(const std::string& dataDir);

// The shipped tables: assets/Data of the source tree.
std::string ShippedDataDir();

}  // namespace rr
