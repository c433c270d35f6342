#pragma once

// The small handlers that several pages attach to their widgets, and the reading of the numbers
// their choices carry. Each captures the handles it works on and may be called any number of
// times; every signal write works from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qelt2/signal/signal.h"

namespace orvel_nuv::components::callbacks {

inline auto set_flag_true(qelt2::signal::Signal<bool> flag) {
  return [flag] { flag.set_anywhere(true); };
}

inline auto set_flag_false(qelt2::signal::Signal<bool> flag) {
  return [flag] { flag.set_anywhere(false); };
}

inline auto set_flag_to(qelt2::signal::Signal<bool> flag) {
  return [flag](bool value) { flag.set_anywhere(value); };
}

// Always notifies, so two quick calls open and close again.
inline auto toggle_flag(qelt2::signal::Signal<bool> flag) {
  return [flag] { flag.set_always_anywhere(!flag.get_untracked()); };
}

inline auto set_text(qelt2::signal::Signal<std::string> text) {
  return [text](std::string_view value) { text.set_anywhere(std::string(value)); };
}

inline auto set_index(qelt2::signal::Signal<std::size_t> index) {
  return [index](std::size_t value) { index.set_anywhere(value); };
}

// The index is the one fixed here, for a tab chip of its own.
inline auto set_tab_index(qelt2::signal::Signal<std::size_t> index, std::size_t tab) {
  return [index, tab] { index.set_anywhere(tab); };
}

template <class T>
auto set_picked_value(qelt2::signal::Signal<T> signal) {
  return [signal](T value) { signal.set_anywhere(std::move(value)); };
}

// A decimal index with at most one leading '+'; anything else is none.
std::optional<std::size_t> parse_index(std::string_view text);

// Seconds with at most one leading '+'; an empty text, a sign alone, another character or an
// overflow is 0.
std::uint64_t parse_interval_secs(std::string_view text);

}  // namespace orvel_nuv::components::callbacks
