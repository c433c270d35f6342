#pragma once

// What the device forms' texts mean: a number in range or a fallback, a resource code, an
// optional text.

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/json/code.h"
#include "orvel_nuv/models/codes.h"

namespace orvel_nuv::pages::devices {

// The decimal number of the text when it fits T, else the fallback.
template <class T>
T read_number_or(std::string_view text, T fallback) {
  const std::optional<std::size_t> value = components::callbacks::parse_index(text);
  if (!value || *value > std::numeric_limits<T>::max()) return fallback;
  return static_cast<T>(*value);
}

// The resource of a code; an unknown code is automation.
inline models::ResourceType resource_from_code(std::string_view code) {
  const auto& codes = json::CodeSet<models::ResourceType>::CODES;
  const auto found = std::ranges::find(codes, code);
  if (found == codes.end()) return models::ResourceType::Automation;
  return static_cast<models::ResourceType>(found - codes.begin());
}

// None for the empty text.
inline std::optional<std::string> unless_empty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace orvel_nuv::pages::devices
