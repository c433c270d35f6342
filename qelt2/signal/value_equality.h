#pragma once

#include <memory>

namespace qelt2::signal {

// The equality that lets a write skip an unchanged value: the value type's own, except that a
// shared list is compared by what it points to, never by pointer.
template <class T>
bool values_equal(const T& a, const T& b) {
  return a == b;
}

template <class T>
bool values_equal(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
  if (!a || !b) return a == b;
  return a == b || *a == *b;
}

}  // namespace qelt2::signal
