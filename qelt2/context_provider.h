#pragma once

#include <any>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace qelt2 {

namespace context_detail {
void store(std::type_index type, std::any value);
// Copies the value out under a shared hold; stops the program with the type's name when missing.
std::any copy(const std::type_info& type);
}  // namespace context_detail

// Stores the value under its type for the whole thread, destroying any earlier value of that type.
template <class T>
void provide_context(T value) {
  context_detail::store(typeid(T), std::any(std::move(value)));
}

// A copy of the value provided under T on this thread; a missing one stops the program.
template <class T>
T use_context() {
  return std::any_cast<T>(context_detail::copy(typeid(T)));
}

}  // namespace qelt2
