#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace rr {

using TableJson = nlohmann::ordered_json;

// A colour stored as one byte per channel, as the item icons' tints are authored.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

// The first fault met while reading one table file: where (a field path such as
// "data_cache[3]._itemId") and what was wrong with it.
struct TableFault {
  bool failed = false;
  std::string where;
  std::string what;
};

// Reads the fields of one JSON object into a row. A field that is absent keeps the row's
// default; a field of the wrong type records a fault, and once a fault is recorded every later
// read does nothing, so a table reader can run to its end and check the fault once.
class TableFields {
 public:
  TableFields(const TableJson& object, std::string path, TableFault& fault);

  bool Ok() const { return !fault_.failed; }

  void Int(const char* key, int& out);
  void Float(const char* key, float& out);
  void Bool(const char* key, bool& out);
  void String(const char* key, std::string& out);
  void Vector2(const char* key, Vec2& out);
  void Colour(const char* key, Color32& out);
  void IntList(const char* key, std::vector<int>& out);
  void FloatList(const char* key, std::vector<float>& out);
  void StringList(const char* key, std::vector<std::string>& out);
  // Any JSON object, kept as it is (for records whose typed form lives elsewhere).
  void Object(const char* key, TableJson& out, bool required = false);

  // Int-backed enumerations are stored as their integer value.
  template <class E>
  requires std::is_enum_v<E>
  void Enum(const char* key, E& out) {
    int v = static_cast<int>(out);
    Int(key, v);
    if (Ok()) out = static_cast<E>(v);
  }
  template <class E>
  requires std::is_enum_v<E>
  void EnumList(const char* key, std::vector<E>& out) {
    std::vector<int> v;
    IntList(key, v);
    if (!Ok() || !object_.contains(key)) return;
    out.clear();
    for (int x : v) out.push_back(static_cast<E>(x));
  }

  // A list of row objects; `readRow(TableFields&, Row&)` fills one row. With `required` an
  // absent list is a fault too (a table file without its row list is not that table).
  template <class Row, class ReadRow>
  void Rows(const char* key, std::vector<Row>& out, ReadRow readRow, bool required = false) {
    if (!Ok()) return;
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fail(key, "missing; expected a list of rows");
      return;
    }
    if (!it->is_array()) {
      Fail(key, "expected a list of rows, found " + Kind(*it));
      return;
    }
    out.clear();
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      const TableJson& item = (*it)[i];
      std::string rowPath = Join(key) + "[" + std::to_string(i) + "]";
      if (!item.is_object()) {
        fault_ = {true, rowPath, "expected an object, found " + Kind(item)};
        return;
      }
      Row row{};
      TableFields fields(item, rowPath, fault_);
      readRow(fields, row);
      if (!Ok()) return;
      out.push_back(std::move(row));
    }
  }

  static std::string Kind(const TableJson& value);

 private:
  const TableJson* Find(const char* key);
  void Fail(const char* key, std::string what);
  std::string Join(const char* key) const;

  const TableJson& object_;
  std::string path_;
  TableFault& fault_;
};

}  // namespace rr
