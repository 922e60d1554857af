#pragma once
#include <utility>

namespace rr {

// Gives a variable a value for the length of a scope and puts the old value back when the scope
// ends, however it ends (an early return included). Guards nest: each puts back what it found.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& target, T value) : target_(target), saved_(std::exchange(target, std::move(value))) {}
  ~ScopedValue() { target_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T saved_;
};

}  // namespace rr
