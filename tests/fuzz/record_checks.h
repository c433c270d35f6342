#pragma once

#include <cstdlib>
#include <string_view>

#include "orvel_nuv/json/document.h"

namespace fuzz {

inline void require(bool condition) {
  if (!condition) std::abort();
}

// What the text road reads, the buffered road reads the same (it only accepts more); a text
// that fails gives a positioned error.
template <typename T>
void read_both_roads(std::string_view text, const orvel_nuv::json::Value* buffered) {
  auto direct = orvel_nuv::json::from_text<T>(text);
  if (!direct) {
    require(direct.error().placed());
    return;
  }
  require(buffered != nullptr);
  auto again = orvel_nuv::json::from_value<T>(*buffered);
  require(again && *again == *direct);
}

// A value that reads is written, compact and pretty, and read back to the same value.
template <typename T>
void round_trip(std::string_view text) {
  auto read = orvel_nuv::json::from_text<T>(text);
  if (!read) return;
  auto back = orvel_nuv::json::from_text<T>(orvel_nuv::json::to_compact(*read));
  require(back && *back == *read);
  auto pretty = orvel_nuv::json::from_text<T>(orvel_nuv::json::to_pretty(*read));
  require(pretty && *pretty == *read);
}

}  // namespace fuzz
