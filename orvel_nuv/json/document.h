#pragma once

#include <string>
#include <string_view>

#include "orvel_nuv/json/codec.h"

namespace orvel_nuv::json {

// A whole body read as exactly one value of type T; only whitespace may follow.
template <typename T>
Result<T> from_text(std::string_view text) {
  Reader reader(text);
  T out{};
  if (auto ok = Codec<T>::read(reader, out); !ok) return fail(reader.place(std::move(ok.error())));
  if (auto end = reader.finish(); !end) return fail(std::move(end.error()));
  return out;
}

// A value of type T read again from a buffered value; errors carry no position.
template <typename T>
Result<T> from_value(const Value& value) {
  T out{};
  if (auto ok = Codec<T>::read(value, out); !ok) return fail(std::move(ok.error()));
  return out;
}

template <typename T>
std::string to_compact(const T& value) {
  Writer writer(Writer::Style::Compact);
  Codec<T>::write(writer, value);
  return writer.take();
}

template <typename T>
std::string to_pretty(const T& value) {
  Writer writer(Writer::Style::Pretty);
  Codec<T>::write(writer, value);
  return writer.take();
}

}  // namespace orvel_nuv::json
