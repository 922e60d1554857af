#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "data/game_run.h"
#include "data/table_base.h"

namespace rr {

// The loaded tables of a run, in the order their loads completed (empty slots are allowed),
// and the display language their texts are read in. Tables are read-only for the run.
struct TableStore {
  std::vector<std::unique_ptr<TableBase>> tables;
  // A LangID; English until the start-up reads the device locale.
  int langID = 2;

  // This run's store; without an engine, the process-wide one (which takes no tables).
  static TableStore& Current() { return RunPart<TableStore>(); }

  // The first loaded table whose type is exactly T, or null.
  template <class T>
  T* Find() const {
    for (const std::unique_ptr<TableBase>& table : tables) {
      if (!table) continue;
      const TableBase& loaded = *table;  // typeid of a plain reference: nothing to evaluate
      if (typeid(loaded) == typeid(T)) return static_cast<T*>(table.get());
    }
    return nullptr;
  }
};

inline std::vector<std::unique_ptr<TableBase>>& RunTables() { return TableStore::Current().tables; }
inline int& RunLangID() { return TableStore::Current().langID; }

// A row of a loaded table, held with a weak handle to its table: it reads as null once the
// table is gone (the run that loaded it ended), never as freed memory.
template <class Row>
class RowRef {
 public:
  RowRef() = default;
  RowRef(std::nullptr_t) {}  // NOLINT(implicit)
  RowRef(const TableBase* table, const Row* row) : table_(table ? table->GetID() : ObjectID{}), row_(row) {}
  const Row* get() const { return row_ && ObjectDB::Get(table_) ? row_ : nullptr; }
  const Row* operator->() const { return get(); }
  const Row& operator*() const { return *get(); }
  operator const Row*() const { return get(); }  // NOLINT(implicit)
  explicit operator bool() const { return get() != nullptr; }

  // For reading many rows of one table with a single check: the table's id, whether that
  // table is still loaded, and the row without the check (valid only while TableAlive()).
  ObjectID Table() const { return table_; }
  bool TableAlive() const { return ObjectDB::Get(table_) != nullptr; }
  const Row* UncheckedRow() const { return row_; }

 private:
  ObjectID table_;
  const Row* row_ = nullptr;
};

}  // namespace rr
