/*
 * Converts outfit records to and from JSON, builds their slot and mask dictionaries on demand, and
 * copies them. A record read without dictionaries holds just its authored lists; the first read
 * through an accessor builds the dictionary from its list, and from then on the dictionary is the
 * working state and the list no longer feeds it. JSON is read field by field, stopping at the
 * first bad one with the reason passed out as text. The default outfit ties this together: the
 * table's JSON becomes a cached record, and callers receive clones of it carrying their own scale.
 */
#include "dressup/role_body_data.h"

#include "data/game_data_tool.h"
#include "data/game_run.h"
#include "platform/core/log.h"

namespace rr {
namespace {

using Json = nlohmann::ordered_json;

// The two lists run in parallel: values[i] belongs to keys[i]. Making both arrays up front writes
// an empty dictionary as two empty lists, a form ReadDictionary accepts.
template <class V>
Json DictionaryJson(const SlotDictionary<V>& dict) {
  Json j;
  j["keys"] = Json::array();
  j["values"] = Json::array();
  for (const auto& [slot, value] : dict) {
    j["keys"].push_back(static_cast<int>(slot));
    j["values"].push_back(value);
  }
  return j;
}

// Returns false so that a reader can record the reason and give up in one return statement; a null
// `error` drops the reason.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// An absent key counts as success and leaves `out` untouched, so the caller's initial value serves
// as the default. A number written as 3.0 is refused, because the parser stores it as a float.
bool ReadInt(const Json& j, const char* key, int& out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return Fail(error, std::string(key) + ": expected a whole number");
  out = it->get<int>();
  return true;
}

// An absent key leaves `out` unset, so the accessor can still build the dictionary from the
// authored list. Two empty lists give a made but empty dictionary, and the authored list is then
// ignored. `out` is assigned after the last entry has passed, so a bad entry never leaves it half
// filled.
template <class V>
bool ReadDictionary(const Json& j, const char* key, std::optional<SlotDictionary<V>>& out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  const Json& d = *it;
  if (!d.is_object() || !d.contains("keys") || !d.contains("values") || !d["keys"].is_array() ||
      !d["values"].is_array() || d["keys"].size() != d["values"].size())
    return Fail(error, std::string(key) + ": expected equally long \"keys\" and \"values\" lists");
  SlotDictionary<V> dict;
  for (size_t i = 0; i < d["keys"].size(); ++i) {
    const Json& k = d["keys"][i];
    const Json& v = d["values"][i];
    bool valueOk = std::is_same_v<V, bool> ? v.is_boolean() : v.is_number_integer();
    if (!k.is_number_integer() || !valueOk)
      return Fail(error, std::string(key) + "[" + std::to_string(i) + "]: wrong type");
    // Repeated keys fold together: keys [3, 5, 3] with values [10, 20, 30] become (3, 30), (5,
    // 20).
    dict.Set(static_cast<GoodsType>(k.get<int>()), v.get<V>());
  }
  out = std::move(dict);
  return true;
}

}  // namespace

// Names start at value 1, which reads kNames[0]; 0 and values above kGoodsTypeCount come back as
// digits.
std::string GoodsTypeName(GoodsType slot) {
  int v = static_cast<int>(slot);
  if (v >= 1 && v <= kGoodsTypeCount) return goods_type_list::kNames[v - 1];
  return std::to_string(v);
}

// The engaged optional marks the dictionary as made, even if the list was empty, so later edits to
// the list change nothing. A slot listed twice keeps its first place and takes the last dressid.
SlotItems& RoleBodyData::dicBodyID() {
  if (!_dicBodyID) {
    _dicBodyID.emplace();
    for (const RoleBodyDressUpData& entry : defaultdressList) _dicBodyID->Set(entry.type, entry.dressid);
  }
  return *_dicBodyID;
}

void RoleBodyData::SetDicBodyID(const SlotItems& pairs) {
  if (!_dicBodyID) {  // a record without pairs yet takes them as they are, in their order
    _dicBodyID = pairs;
    return;
  }
  for (const auto& [slot, id] : pairs) _dicBodyID->Set(slot, id);
}

SlotMasks& RoleBodyData::dicMaskSwitch() {
  if (!_dicMaskSwitch) {
    _dicMaskSwitch.emplace();
    for (const RoleBodyMaskData& entry : defaultmaskList) _dicMaskSwitch->Set(entry.type, false);
  }
  return *_dicMaskSwitch;
}

// An earlier dicMaskSwitch() call changes the result: the authored slots are then already present
// and stay beside the new pairs.
void RoleBodyData::SetDicMaskSwitch(const SlotMasks& pairs) {
  if (!_dicMaskSwitch) {
    _dicMaskSwitch = pairs;
    return;
  }
  for (const auto& [slot, on] : pairs) _dicMaskSwitch->Set(slot, on);
}

Json RoleBodyData::ToJson() const {
  Json j;
  j["RoleID"] = RoleID;
  j["RoleName"] = RoleName;
  j["defaultdressList"] = Json::array();
  for (const RoleBodyDressUpData& e : defaultdressList)
    j["defaultdressList"].push_back({{"type", static_cast<int>(e.type)}, {"dressid", e.dressid}});
  j["defaultmaskList"] = Json::array();
  for (const RoleBodyMaskData& e : defaultmaskList)
    j["defaultmaskList"].push_back({{"type", static_cast<int>(e.type)}, {"ismask", e.ismask}});
  j["scale"] = scale;
  j["primpType"] = static_cast<int>(primpType);
  // Dictionaries not made yet are left out rather than built, so a record read back from this form
  // still makes them from its lists.
  if (_dicBodyID) j["dicBodyID"] = DictionaryJson(*_dicBodyID);
  if (_dicMaskSwitch) j["dicMaskSwitch"] = DictionaryJson(*_dicMaskSwitch);
  return j;
}

std::optional<RoleBodyData> RoleBodyData::FromJson(const Json& j, std::string* error) {
  if (!j.is_object()) {
    Fail(error, "an outfit must be an object");
    return std::nullopt;
  }
  RoleBodyData data;
  if (!ReadInt(j, "RoleID", data.RoleID, error)) return std::nullopt;
  if (auto it = j.find("RoleName"); it != j.end()) {
    if (!it->is_string()) {
      Fail(error, "RoleName: expected a text");
      return std::nullopt;
    }
    data.RoleName = it->get<std::string>();
  }
  // Checks the list and each entry's type, then leaves the value to `readEntry`, whose false
  // becomes a message such as "defaultdressList[2]: wrong value".
  auto readList = [&](const char* key, auto&& readEntry) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(error, std::string(key) + ": expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      std::string where = std::string(key) + "[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("type") || !e["type"].is_number_integer())
        return Fail(error, where + ": expected an entry with a whole-number \"type\"");
      if (!readEntry(e, static_cast<GoodsType>(e["type"].get<int>()))) return Fail(error, where + ": wrong value");
    }
    return true;
  };
  bool ok = readList("defaultdressList", [&](const Json& e, GoodsType type) {
    RoleBodyDressUpData entry{type, 0};
    if (auto v = e.find("dressid"); v != e.end()) {
      if (!v->is_number_integer()) return false;
      entry.dressid = v->get<int>();
    }
    data.defaultdressList.push_back(entry);
    return true;
  });
  // The `ok &&` skips this list after a failure in the first, which keeps the first reason in
  // `error`.
  ok = ok && readList("defaultmaskList", [&](const Json& e, GoodsType type) {
         RoleBodyMaskData entry{type, false};
         if (auto v = e.find("ismask"); v != e.end()) {
           if (!v->is_boolean()) return false;
           entry.ismask = v->get<bool>();
         }
         data.defaultmaskList.push_back(entry);
         return true;
       });
  if (!ok) return std::nullopt;
  if (auto it = j.find("scale"); it != j.end()) {
    if (!it->is_number()) {
      Fail(error, "scale: expected a number");
      return std::nullopt;
    }
    data.scale = it->get<float>();
  }
  int mode = static_cast<int>(data.primpType);
  if (!ReadInt(j, "primpType", mode, error)) return std::nullopt;
  data.primpType = static_cast<PrimpType>(mode);
  if (!ReadDictionary(j, "dicBodyID", data._dicBodyID, error)) return std::nullopt;
  if (!ReadDictionary(j, "dicMaskSwitch", data._dicMaskSwitch, error)) return std::nullopt;
  return data;
}

// Takes a non-const source because the accessors may have to build its dictionaries first. The
// copy has none yet, so both setters take the pairs whole, in the source's order.
RoleBodyDataPtr CloneRoleBody(RoleBodyData& data) {
  auto copy = std::make_shared<RoleBodyData>();
  copy->RoleID = data.RoleID;
  copy->RoleName = data.RoleName;
  copy->scale = data.scale;
  copy->primpType = data.primpType;
  copy->SetDicBodyID(data.dicBodyID());
  copy->SetDicMaskSwitch(data.dicMaskSwitch());
  return copy;
}

// The wardrobe's part of the table facade: the authored default outfit and copies of outfits.
namespace {
// `readFrom` names the table that `authored` was parsed from; an empty `authored` beside a
// matching id means that table's data was rejected.
struct DefaultOutfit {
  ObjectID readFrom;
  std::optional<RoleBodyData> authored;
};
}  // namespace

std::shared_ptr<RoleBodyData> GameDataTool::GetDefaultRoleBodyData(float scale) {
  // The authored default is read once per loaded table.
  DefaultOutfit& cached = RunPart<DefaultOutfit>();
  ObjectID& readFrom = cached.readFrom;
  std::optional<RoleBodyData>& authored = cached.authored;
  auto* table = GameDataTool::Instance().RoleBodyConfig();
  if (!table) {
    Log::Error("RoleBodyConfig is not loaded: no default outfit");
    return nullptr;
  }
  // The id is stored even when parsing fails, so a rejected table is not parsed and logged again
  // on the next call.
  if (!(readFrom == table->GetID())) {
    std::string why;
    authored = RoleBodyData::FromJson(table->default_data, &why);
    readFrom = table->GetID();
    if (!authored) Log::Error("RoleBodyConfig default_data: " + why);
  }
  if (!authored) return nullptr;
  // Callers change outfits in place, so they get a clone and the cached record keeps the authored
  // items.
  std::shared_ptr<RoleBodyData> out = CloneRoleBody(*authored);
  out->scale = scale;
  return out;
}

std::shared_ptr<RoleBodyData> GameDataTool::CloneRoleBodyData(RoleBodyData& data) { return CloneRoleBody(data); }

}  // namespace rr
