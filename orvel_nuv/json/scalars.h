#pragma once

#include <cstdint>
#include <string_view>

#include "orvel_nuv/json/error.h"

namespace orvel_nuv::json {

class Reader;
class Value;

// The scalar readers of both roads: from the text at the reader's position, and from a
// buffered value. `expecting` names the field type in invalid-type and invalid-value errors.
Result<bool> read_bool(Reader& reader);
Result<std::uint64_t> read_unsigned(Reader& reader, std::uint64_t max, std::string_view expecting);
Result<std::int64_t> read_signed(Reader& reader, std::int64_t min, std::int64_t max, std::string_view expecting);
Result<double> read_float(Reader& reader, std::string_view expecting);
// A view that lives until the reader's next string.
Result<std::string_view> read_string(Reader& reader, std::string_view expecting);
// Takes a `null` ahead and gives true, or gives false and takes nothing.
Result<bool> read_null(Reader& reader);

Result<bool> value_bool(const Value& value);
Result<std::uint64_t> value_unsigned(const Value& value, std::uint64_t max, std::string_view expecting);
Result<std::int64_t> value_signed(const Value& value, std::int64_t min, std::int64_t max, std::string_view expecting);
Result<double> value_float(const Value& value, std::string_view expecting);
Result<std::string_view> value_string(const Value& value, std::string_view expecting);

}  // namespace orvel_nuv::json
