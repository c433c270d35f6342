#pragma once

#include <string>
#include <string_view>

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models::testing {

// "ok", or the error's message without its position.
template <typename T>
std::string message_of(std::string_view text) {
  auto result = json::from_text<T>(text);
  return result ? std::string("ok") : result.error().message;
}

// The same record read again from the buffered form of the text.
template <typename T>
json::Result<T> from_buffered(std::string_view text) {
  json::Reader reader(text);
  json::Value buffered;
  if (auto ok = json::read_value(reader, buffered, json::ObjectKeys::AsReceived); !ok) return json::fail(ok.error());
  return json::from_value<T>(buffered);
}

template <typename T>
std::string buffered_message_of(std::string_view text) {
  auto result = from_buffered<T>(text);
  return result ? std::string("ok") : result.error().message;
}

}  // namespace orvel_nuv::models::testing
