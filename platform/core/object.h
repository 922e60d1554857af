#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rr {

// A weak id of a live object: slot index plus the slot's generation. Once the object is
// destroyed the slot's generation moves on, so old ids answer "gone" instead of dangling.
struct ObjectID {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no object
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectID&) const = default;
  uint64_t Raw() const { return (uint64_t(generation) << 32) | index; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&);  // a copy is a new object with its own id
  Object& operator=(const Object&) = delete;
  ObjectID GetID() const { return id_; }

 private:
  ObjectID id_;
};

// The table of live objects. Main thread only.
class ObjectDB {
 public:
  static ObjectID Register(Object* obj);
  static void Unregister(ObjectID id);
  // Inline: every handle asks it, often many times a frame.
  static Object* Get(ObjectID id) {
    const std::vector<Slot>* slots = slots_;
    if (id.generation == 0 || !slots || id.index >= slots->size()) return nullptr;
    const Slot& s = (*slots)[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* obj = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  // Made by the first registration and never destroyed: an object a static still holds may go
  // after every other static of the program.
  static inline std::vector<Slot>* slots_ = nullptr;
  static std::vector<uint32_t>& FreeList();
};

// A typed weak reference; Get() is null once the object is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(const T* obj) : id_(obj ? obj->GetID() : ObjectID{}) {}  // NOLINT(implicit)
  explicit Handle(ObjectID id) : id_(id) {}
  T* Get() const { return static_cast<T*>(ObjectDB::Get(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectID ID() const { return id_; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  ObjectID id_;
};

}  // namespace rr
