/*
 * Gives objects their weak ids: the constructor takes a slot from the table, the destructor gives
 * it back. Unregister raises the slot's generation before listing it as free, so a reused index
 * comes with a new number and old ids no longer match.
 */
#include "platform/core/object.h"

namespace rr {

Object::Object() : id_(ObjectDB::Register(this)) {}
Object::Object(const Object&) : id_(ObjectDB::Register(this)) {}
Object::~Object() { ObjectDB::Unregister(id_); }

std::vector<ObjectDB::Slot>& ObjectDB::Slots() {
  if (!slots_) slots_ = new std::vector<Slot>(1);  // slot 0 is never used
  return *slots_;
}
std::vector<uint32_t>& ObjectDB::FreeList() {
  static auto* free = new std::vector<uint32_t>;
  return *free;
}

ObjectID ObjectDB::Register(Object* obj) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].obj = obj;
  return {index, slots[index].generation};
}

void ObjectDB::Unregister(ObjectID id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& s = slots[id.index];
  if (s.generation != id.generation) return;
  s.obj = nullptr;
  // Zero means "no object" in an id, so a wrapped generation starts again at 1.
  if (++s.generation == 0) s.generation = 1;
  FreeList().push_back(id.index);
}

size_t ObjectDB::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace rr
