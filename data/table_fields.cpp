/*
 * Reads typed values out of one parsed JSON object. Each reader looks its key up through Find,
 * checks the JSON type before converting, and writes the caller's variable only once the whole
 * value has passed. Nested readers get a longer path but share the same fault, so a failure deep
 * inside also silences the readers around it. The JSON and the fault are held by reference and
 * must outlive the reader.
 */
#include "data/table_fields.h"

#include <limits>

namespace rr {
namespace {

// The range is checked in 64 bits before narrowing: 2147483647 passes, 2147483648 does not. A
// value written as 3.0 is parsed as a float and refused.
bool IsInt(const TableJson& v) {
  if (v.is_number_integer()) {
    // Compared as unsigned, because in the signed test below 18446744073709551615 would become -1
    // and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
  }
  return false;
}

bool IsByte(const TableJson& v) { return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 255; }

}  // namespace

TableFields::TableFields(const TableJson& object, std::string path, TableFault& fault)
    : object_(object), path_(std::move(path)), fault_(fault) {}

// Integers outside int's range are called "an integer" too, so a fault reading "expected a whole
// number, found an integer" means the number was too large or too small.
std::string TableFields::Kind(const TableJson& v) {
  switch (v.type()) {
    case TableJson::value_t::null:
      return "null";
    case TableJson::value_t::object:
      return "an object";
    case TableJson::value_t::array:
      return "a list";
    case TableJson::value_t::string:
      return "a string";
    case TableJson::value_t::boolean:
      return "a boolean";
    case TableJson::value_t::number_integer:
    case TableJson::value_t::number_unsigned:
      return "an integer";
    case TableJson::value_t::number_float:
      return "a number with a fraction";
    default:
      return "an unreadable value";
  }
}

std::string TableFields::Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void TableFields::Fail(const char* key, std::string what) {
  if (fault_.failed) return;
  fault_ = {true, Join(key), std::move(what)};
}

// Null means an absent key or an earlier fault; callers stop on both. An explicit JSON null counts
// as present, so it fails the type check instead of keeping the default.
const TableJson* TableFields::Find(const char* key) {
  if (!Ok()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void TableFields::Int(const char* key, int& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!IsInt(*v)) return Fail(key, "expected a whole number, found " + Kind(*v));
  out = v->get<int>();
}

void TableFields::Float(const char* key, float& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Fail(key, "expected a number, found " + Kind(*v));
  out = v->get<float>();
}

void TableFields::Bool(const char* key, bool& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Fail(key, "expected true or false, found " + Kind(*v));
  out = v->get<bool>();
}

void TableFields::String(const char* key, std::string& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_string()) return Fail(key, "expected a string, found " + Kind(*v));
  out = v->get<std::string>();
}

// Starts from the caller's value so a missing part keeps its default: {"x": 0.2} read over (0.5,
// 0.5) gives (0.2, 0.5).
void TableFields::Vector2(const char* key, Vec2& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_object()) return Fail(key, "expected an object with x and y, found " + Kind(*v));
  Vec2 r = out;
  TableFields inner(*v, Join(key), fault_);
  inner.Float("x", r.x);
  inner.Float("y", r.y);
  if (Ok()) out = r;
}

void TableFields::Colour(const char* key, Color32& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_object()) return Fail(key, "expected an object with r, g, b and a, found " + Kind(*v));
  Color32 c = out;
  for (auto [name, channel] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
    auto it = v->find(name);
    if (it == v->end()) continue;
    // Checked before the cast to one byte, which would turn 256 into 0.
    if (!IsByte(*it)) return Fail(key, std::string("channel ") + name + " must be a whole number from 0 to 255");
    *channel = static_cast<uint8_t>(it->get<int>());
  }
  out = c;
}

void TableFields::IntList(const char* key, std::vector<int>& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return Fail(key, "expected a list of whole numbers, found " + Kind(*v));
  std::vector<int> r;
  r.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!IsInt((*v)[i])) {
      // Written directly because Fail adds a key but no index. No earlier fault is lost: Find
      // returned a value, so none was recorded yet.
      fault_ = {true, Join(key) + "[" + std::to_string(i) + "]", "expected a whole number, found " + Kind((*v)[i])};
      return;
    }
    r.push_back((*v)[i].get<int>());
  }
  // An empty JSON list replaces the defaults; an absent key leaves them.
  out = std::move(r);
}

void TableFields::FloatList(const char* key, std::vector<float>& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return Fail(key, "expected a list of numbers, found " + Kind(*v));
  std::vector<float> r;
  r.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_number()) {
      fault_ = {true, Join(key) + "[" + std::to_string(i) + "]", "expected a number, found " + Kind((*v)[i])};
      return;
    }
    r.push_back((*v)[i].get<float>());
  }
  out = std::move(r);
}

void TableFields::StringList(const char* key, std::vector<std::string>& out) {
  const TableJson* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return Fail(key, "expected a list of strings, found " + Kind(*v));
  std::vector<std::string> r;
  r.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) {
      fault_ = {true, Join(key) + "[" + std::to_string(i) + "]", "expected a string, found " + Kind((*v)[i])};
      return;
    }
    r.push_back((*v)[i].get<std::string>());
  }
  out = std::move(r);
}

void TableFields::Object(const char* key, TableJson& out, bool required) {
  const TableJson* v = Find(key);
  if (!v) {
    // Find is null after an earlier fault as well, so Ok() tells a missing object from a skipped
    // read.
    if (required && Ok()) Fail(key, "missing; expected an object");
    return;
  }
  if (!v->is_object()) return Fail(key, "expected an object, found " + Kind(*v));
  out = *v;
}

}  // namespace rr
