/*
 * Reads a date-time given as strict text or wrapped in a $date record. The Reader overload buffers
 * the whole value first, because the form is known only after looking inside it. A $date value
 * passes through bson_date_value, which settles its form, then to_millis, then
 * DateTime::from_millis. A wrong shape gives the no-matching-variant message, while a right shape
 * with bad content gives the parser's own message.
 */
#include "orvel_nuv/json/flex_date_time.h"

#include <variant>

#include "qelt2/core/number_parse.h"

namespace orvel_nuv::json {

namespace {

// The `$date` value in one of its three forms.
struct NumberLongText {
  std::string text;
};
using BsonDateValue = std::variant<std::int64_t, std::string, NumberLongText>;

// The value of a one-field record `{key: x}` (other keys ignored) or `[x]`; none when it does
// not read as that record.
const Value* single_field(const Value& v, std::string_view key) {
  // In an array the position stands for the key, so exactly one element is required.
  if (const Value::Array* items = v.as_array()) return items->size() == 1 ? &items->front() : nullptr;
  const Value::Object* members = v.as_object();
  if (!members) return nullptr;
  const Value* found = nullptr;
  for (const auto& [name, member] : *members) {
    if (name != key) continue;
    // A repeated key makes the record unreadable instead of letting the first or last one win.
    if (found) return nullptr;
    found = &member;
  }
  return found;
}

std::optional<BsonDateValue> bson_date_value(const Value& v) {
  if (const Number* n = v.as_number()) {
    if (n->kind == Number::Kind::Signed) return BsonDateValue(n->i);
    // Larger values would turn negative in the cast, so 9223372036854775808 matches no form.
    if (n->kind == Number::Kind::Unsigned && n->u <= static_cast<std::uint64_t>(INT64_MAX)) {
      return BsonDateValue(static_cast<std::int64_t>(n->u));
    }
    return std::nullopt;
  }
  if (const std::string* s = v.as_string()) return BsonDateValue(*s);
  const Value* inner = single_field(v, "$numberLong");
  if (!inner || !inner->as_string()) return std::nullopt;
  return BsonDateValue(NumberLongText{*inner->as_string()});
}

Result<std::int64_t> to_millis(const BsonDateValue& value) {
  if (const auto* millis = std::get_if<std::int64_t>(&value)) return *millis;
  if (const auto* text = std::get_if<std::string>(&value)) {
    auto parsed = parse_rfc3339_strict(*text);
    if (!parsed) return fail(std::string(parsed.error()));
    // Anything finer than a millisecond is lost here, while the bare text form in
    // FlexDateTime::read keeps its nanoseconds.
    return parsed->millis();
  }
  auto parsed = qelt2::parse_int<std::int64_t>(std::get<NumberLongText>(value).text);
  if (!parsed) return fail(std::string(qelt2::to_string(parsed.error())));
  return *parsed;
}

}  // namespace

Result<void> FlexDateTime::read(const Value& v, DateTime& out) {
  if (const std::string* text = v.as_string()) {
    auto parsed = parse_rfc3339_strict(*text);
    if (!parsed) return fail(std::string(parsed.error()));
    out = *parsed;
    return {};
  }
  const Value* date = single_field(v, "$date");
  std::optional<BsonDateValue> value = date ? bson_date_value(*date) : std::nullopt;
  if (!value) return fail(no_matching_variant("FlexDateTime"));
  auto millis = to_millis(*value);
  if (!millis) return fail(std::move(millis.error()));
  // A count that fits 64 bits can still lie outside the year range, so this step can fail as well.
  auto instant = DateTime::from_millis(*millis);
  if (!instant) return fail(std::string(instant.error()));
  out = *instant;
  return {};
}

Result<void> FlexDateTime::read(Reader& r, DateTime& out) {
  Value buffered;
  if (auto ok = read_value(r, buffered, ObjectKeys::AsReceived); !ok) return ok;
  return read(buffered, out);
}

}  // namespace orvel_nuv::json
