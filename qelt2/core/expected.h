/*
 * Selects the standard types or a fallback at compile time. In the fallback, `unexpected` wraps an
 * error so that returning it converts to a failed `expected`, while a plain value converts to a
 * successful one. The general form keeps either in a variant; the void form has no value to keep
 * and uses a flag beside its error.
 */
#pragma once

// `qelt2::expected` is `std::expected` where the standard library offers it. Clang 14 cannot
// use libstdc++'s <expected> (it needs newer concepts), so there a small stand-in with the
// same interface serves. Always write `qelt2::expected` / `qelt2::unexpected`.

#include <version>

#if defined(__cpp_lib_expected)
#include <expected>

namespace qelt2 {
using std::expected;
using std::unexpected;
}  // namespace qelt2

#else
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <variant>

namespace qelt2 {

template <typename E>
class unexpected {
 public:
  constexpr explicit unexpected(E error) : error_(std::move(error)) {}
  constexpr const E& error() const& { return error_; }
  constexpr E& error() & { return error_; }
  constexpr E&& error() && { return std::move(error_); }

 private:
  E error_;
};
template <typename E>
unexpected(E) -> unexpected<E>;

template <typename T, typename E>
class expected {
 public:
  using value_type = T;
  using error_type = E;

  // Needed only when T has a default, so types without one can still be used.
  constexpr expected() requires std::is_default_constructible_v<T> : state_(std::in_place_index<0>) {}
  // Excluding `expected` itself leaves copies and moves to their own constructors instead of
  // treating the source as a value.
  template <typename U = T>
    requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::remove_cvref_t<U>, expected>)
  constexpr expected(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  // G may differ from E as long as E can be built from it.
  template <typename G>
  constexpr expected(const unexpected<G>& error) : state_(std::in_place_index<1>, error.error()) {}
  template <typename G>
  constexpr expected(unexpected<G>&& error) : state_(std::in_place_index<1>, std::move(error).error()) {}

  constexpr bool has_value() const { return state_.index() == 0; }
  constexpr explicit operator bool() const { return has_value(); }
  // Reading the wrong side through * or error() throws std::bad_variant_access, whereas value()
  // aborts.
  constexpr T& operator*() & { return std::get<0>(state_); }
  constexpr const T& operator*() const& { return std::get<0>(state_); }
  constexpr T&& operator*() && { return std::get<0>(std::move(state_)); }
  constexpr T* operator->() { return &std::get<0>(state_); }
  constexpr const T* operator->() const { return &std::get<0>(state_); }
  constexpr T& value() & { return checked(), std::get<0>(state_); }
  constexpr const T& value() const& { return checked(), std::get<0>(state_); }
  constexpr T&& value() && { return checked(), std::get<0>(std::move(state_)); }
  constexpr E& error() & { return std::get<1>(state_); }
  constexpr const E& error() const& { return std::get<1>(state_); }
  constexpr E&& error() && { return std::get<1>(std::move(state_)); }
  template <typename U>
  constexpr T value_or(U&& fallback) const& {
    // The fallback is built by the caller even when it goes unused, and a held value is copied
    // out.
    return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
  }
  friend constexpr bool operator==(const expected& a, const expected& b) { return a.state_ == b.state_; }

 private:
  constexpr void checked() const {
    if (!has_value()) std::abort();
  }
  // Accessed by index, 0 for the value and 1 for the error, so T and E may be the same type.
  std::variant<T, E> state_;
};

template <typename E>
class expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  constexpr expected() = default;
  template <typename G>
  constexpr expected(const unexpected<G>& error) : error_(error.error()), ok_(false) {}
  template <typename G>
  constexpr expected(unexpected<G>&& error) : error_(std::move(error).error()), ok_(false) {}

  constexpr bool has_value() const { return ok_; }
  constexpr explicit operator bool() const { return ok_; }
  constexpr void value() const {
    if (!ok_) std::abort();
  }
  constexpr const E& error() const& { return error_; }
  constexpr E& error() & { return error_; }

 private:
  // E must be default-constructible here, and error() on a success returns this default instead of
  // throwing.
  E error_{};
  bool ok_ = true;
};

}  // namespace qelt2
#endif
