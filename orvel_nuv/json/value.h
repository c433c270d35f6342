#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvel_nuv/json/error.h"
#include "orvel_nuv/json/reader.h"

namespace orvel_nuv::json {

class Writer;

// A JSON number as written. The text is kept, so a number is written back exactly as it came
// (big integers and long fractions included); the kind and value serve the typed readers.
struct Number {
  using Kind = NumberKind;
  Kind kind = Kind::Unsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
  std::string text = "0";

  // Same kind and value: 1 and 1.0 differ, 1.0 and 1.00 do not.
  bool operator==(const Number& other) const;
};

// A parsed JSON value. Members keep their order; whether repeated keys are kept depends on how
// the value was read (see `read_value`).
class Value {
 public:
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(Number n) : data_(std::move(n)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(Object o) : data_(std::move(o)) {}

  bool is_null() const { return data_.index() == 0; }
  const bool* as_bool() const { return std::get_if<bool>(&data_); }
  const Number* as_number() const { return std::get_if<Number>(&data_); }
  const std::string* as_string() const { return std::get_if<std::string>(&data_); }
  const Array* as_array() const { return std::get_if<Array>(&data_); }
  const Object* as_object() const { return std::get_if<Object>(&data_); }
  Array* as_array() { return std::get_if<Array>(&data_); }
  Object* as_object() { return std::get_if<Object>(&data_); }

  // What was found, as the error messages spell it.
  std::string found() const;
  // Objects compare as maps: the order of their members plays no part.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data_;
};

enum class ObjectKeys : std::uint8_t {
  // Kept as received, repeats included: the buffered form that typed readers read again.
  AsReceived,
  // A map: a repeated key keeps its later value; members in ascending byte order of keys.
  Sorted,
};

// Reads any one value at the reader's position, within the depth limit. As received, a lone
// surrogate escape is kept in the text, as reading the text would only skip it: `checked_text`
// refuses it where a typed reader reads the text.
Result<void> read_value(Reader& reader, Value& out, ObjectKeys keys);

// A buffered text or key as a typed reader takes it: refused when it holds a lone surrogate.
Result<std::string_view> checked_text(std::string_view text);
// The same for every text and key inside a value.
Result<void> check_texts(const Value& value);

// Compact or pretty, as the writer is set up.
void write_value(Writer& writer, const Value& value);

}  // namespace orvel_nuv::json
