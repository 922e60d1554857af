#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace rr {

// What one run of the game holds, owned by the engine it runs on. Each subsystem keeps its
// run state in a part of its own type (the loaded tables, the battle theme, the screen
// manager, the caches, ...): made on first use, destroyed with the engine, the last made
// first. A second engine in the same process starts with no parts at all. Without an engine
// there is no run.
class GameRun : public EngineService {
 public:
  GameRun();
  ~GameRun() override;
  // Unique among the runs of this process (see Engine::Serial).
  uint64_t Serial() const { return serial_; }

  // The run of the current engine, made with its first use; null without an engine and
  // while the engine is taking its services down.
  static GameRun* Current();

  template <class P>
  P& Part() {
    auto key = std::type_index(typeid(P));
    if (auto it = index_.find(key); it != index_.end()) return *static_cast<P*>(it->second);
    auto holder = std::make_unique<Holder<P>>();
    holder->key = key;
    P* raw = &holder->value;
    index_[key] = raw;
    parts_.push_back(std::move(holder));
    return *raw;
  }
  template <class P>
  P* FindPart() {
    auto it = index_.find(std::type_index(typeid(P)));
    return it == index_.end() ? nullptr : static_cast<P*>(it->second);
  }

 private:
  struct AnyPart {
    virtual ~AnyPart() = default;
    std::type_index key = typeid(void);
  };
  template <class P>
  struct Holder : AnyPart {
    P value;
  };
  std::unordered_map<std::type_index, void*> index_;
  std::vector<std::unique_ptr<AnyPart>> parts_;
  uint64_t serial_ = 0;
};

// Part P of the current run, or null without a run. The game asks for its parts all the time
// (every Global:: name): the last answer is kept, keyed by the run's serial.
template <class P>
P* CurrentRunPart() {
  GameRun* run = GameRun::Current();
  if (!run) return nullptr;
  static uint64_t cachedRun = 0;
  static P* cached = nullptr;
  if (run->Serial() != cachedRun) {
    cached = &run->Part<P>();
    cachedRun = run->Serial();
  }
  return cached;
}

// Part P of the current run; without an engine, one part for the whole process (tools and
// tests that run no engine; tables are refused there).
template <class P>
P& RunPart() {
  if (P* p = CurrentRunPart<P>()) return *p;
  static P outsideAnyRun;
  return outsideAnyRun;
}

// A name of the game's vocabulary (Global::config_datas, Global::GuideList, Global::langID,
// ...) that stands for a value of the current run: reads and writes go to the run. It offers
// the members the game uses on such values, forwarded.
template <class T, T& (*Get)()>
class RunValue {
 public:
  T& get() const { return Get(); }
  operator T&() const { return Get(); }  // NOLINT(implicit)
  T* operator->() const { return &Get(); }
  const RunValue& operator=(T v) const {
    Get() = std::move(v);
    return *this;
  }
  // Each forwarded member exists only where T has it (a SFINAE-friendly return type).
  template <class K, class U = T>
  auto operator[](K&& k) const -> decltype(std::declval<U&>()[std::forward<K>(k)]) {
    return Get()[std::forward<K>(k)];
  }
  template <class U = T>
  auto begin() const -> decltype(std::declval<U&>().begin()) {
    return Get().begin();
  }
  template <class U = T>
  auto end() const -> decltype(std::declval<U&>().end()) {
    return Get().end();
  }
  template <class U = T>
  auto size() const -> decltype(std::declval<U&>().size()) {
    return Get().size();
  }
  template <class U = T>
  auto empty() const -> decltype(std::declval<U&>().empty()) {
    return Get().empty();
  }
  template <class U = T>
  auto clear() const -> decltype(std::declval<U&>().clear()) {
    Get().clear();
  }
  template <class U = T>
  auto data() const -> decltype(std::declval<U&>().data()) {
    return Get().data();
  }
  template <class U = T>
  auto front() const -> decltype(std::declval<U&>().front()) {
    return Get().front();
  }
  template <class U = T>
  auto back() const -> decltype(std::declval<U&>().back()) {
    return Get().back();
  }
  template <class K, class U = T>
  auto find(const K& k) const -> decltype(std::declval<U&>().find(k)) {
    return Get().find(k);
  }
  template <class K, class U = T>
  auto count(const K& k) const -> decltype(std::declval<U&>().count(k)) {
    return Get().count(k);
  }
  template <class U = T, class... A>
  auto erase(A&&... a) const -> decltype(std::declval<U&>().erase(std::forward<A>(a)...)) {
    return Get().erase(std::forward<A>(a)...);
  }
  template <class U = T, class... A>
  auto emplace_back(A&&... a) const -> decltype(std::declval<U&>().emplace_back(std::forward<A>(a)...)) {
    return Get().emplace_back(std::forward<A>(a)...);
  }
  template <class V, class U = T>
  auto push_back(V&& v) const -> decltype(std::declval<U&>().push_back(std::forward<V>(v))) {
    Get().push_back(std::forward<V>(v));
  }
  // A held function (or anything else that tests as true or false) is tested and called through
  // the name.
  template <class U = T>
  explicit operator bool() const requires(std::is_class_v<U>&& std::is_constructible_v<bool, U&>) {
    return static_cast<bool>(Get());
  }
  template <class... A>
  auto operator()(A&&... a) const -> decltype(std::declval<T&>()(std::forward<A>(a)...)) {
    return Get()(std::forward<A>(a)...);
  }
  // Operators the held type defines as templates (std::string's) take no conversion. The return
  // types name T, not a.get(): the class is not complete yet where they are read (clang).
  template <class U>
  friend auto operator+(const RunValue& a, const U& b) -> decltype(std::declval<T&>() + b) {
    return a.get() + b;
  }
  template <class U>
  friend auto operator+(const U& a, const RunValue& b) -> decltype(a + std::declval<T&>()) {
    return a + b.get();
  }
  template <class U>
  friend auto operator==(const RunValue& a, const U& b) -> decltype(std::declval<T&>() == b) {
    return a.get() == b;
  }
};

// A pointer of the game's vocabulary (Global::VM, Global::HUB, Global::CTD, ...) that stands
// for a pointer held by the current run; T is the run's holder (a raw pointer, a Handle or a
// shared_ptr) and Ptr what it points at.
template <class Ptr, class T, T& (*Get)()>
class RunPointer {
 public:
  static Ptr* Raw(const T& held) {
    if constexpr (std::is_pointer_v<T>)
      return held;
    else if constexpr (requires { held.Get(); })
      return held.Get();
    else
      return held.get();
  }
  Ptr* get() const { return Raw(Get()); }
  Ptr* operator->() const { return get(); }
  operator Ptr*() const { return get(); }  // NOLINT(implicit)
  operator T() const                       // NOLINT(implicit)
      requires(!std::is_pointer_v<T>) {
    return Get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator!() const { return get() == nullptr; }
  const RunPointer& operator=(T v) const {
    Get() = std::move(v);
    return *this;
  }
  const RunPointer& operator=(std::nullptr_t) const {
    Get() = T{};
    return *this;
  }
  friend bool operator==(const RunPointer& p, std::nullptr_t) { return p.get() == nullptr; }
  template <class Q>
  requires std::is_convertible_v<Q*, const Ptr*>
  friend bool operator==(const RunPointer& p, Q* q) { return p.get() == q; }
};

}  // namespace rr
