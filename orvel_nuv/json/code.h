#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "orvel_nuv/json/codec.h"

namespace orvel_nuv::json {

using Codes = std::span<const std::string_view>;

// Where a code was read from: a bare string, or the key of a one-member object whose value
// (the payload) comes next. From a buffered value, `payload` is that member's value.
struct CodeStart {
  std::size_t index = 0;
  bool in_object = false;
  const Value* payload = nullptr;
};

// Text road. A value other than a string or an object fails with "expected value".
Result<CodeStart> begin_code(Reader& r, Codes codes);
// The closing brace of the object form.
Result<void> end_code(Reader& r, const CodeStart& start);
// A code without payload: in the object form the value must be `null`.
Result<void> unit_payload(Reader& r, const CodeStart& start);
// A code that carries a text: only the object form has it.
Result<void> text_payload(Reader& r, const CodeStart& start, std::string& out);
// A unit-only code, whole.
Result<std::size_t> read_unit_code(Reader& r, Codes codes);

// Buffered road: a string, or an object of exactly one member; a payload of `null` or `{}`
// stands for none.
Result<CodeStart> begin_code(const Value& v, Codes codes);
Result<void> unit_payload(const CodeStart& start);
Result<void> text_payload(const CodeStart& start, std::string& out);
Result<std::size_t> read_unit_code(const Value& v, Codes codes);

// The closed code sets: `template <> struct CodeSet<E> { static constexpr std::array CODES{...}; };`
// in the order of the enumerators.
template <typename E>
struct CodeSet;

template <typename E>
concept UnitCode = std::is_enum_v<E> && requires { CodeSet<E>::CODES; };

template <UnitCode E>
constexpr std::string_view code_text(E value) {
  return CodeSet<E>::CODES[static_cast<std::size_t>(value)];
}

template <UnitCode E>
struct Codec<E> {
  static Result<void> read(Reader& r, E& out) { return set(read_unit_code(r, CodeSet<E>::CODES), out); }
  static Result<void> read(const Value& v, E& out) { return set(read_unit_code(v, CodeSet<E>::CODES), out); }
  static void write(Writer& w, E v) { w.string(code_text(v)); }

  static Result<void> set(Result<std::size_t> index, E& out) {
    if (!index) return fail(std::move(index.error()));
    out = static_cast<E>(*index);
    return {};
  }
};

}  // namespace orvel_nuv::json
