/*
 * Reads booleans, integers, floats, strings and null for record fields, either from the reader's
 * position or from a buffered value. Text functions look one character ahead to choose between
 * reading, an end-of-input error and an invalid-type error. Integers of both roads pass through
 * one range check that returns a bare message; the text road then adds the position. Buffered
 * strings get a further check, because the buffer may hold lone surrogates.
 */
#include "orvel_nuv/json/scalars.h"

#include "orvel_nuv/json/reader.h"
#include "orvel_nuv/json/value.h"

namespace orvel_nuv::json {

namespace {

constexpr std::string_view EOF_VALUE = "EOF while parsing a value";

// Takes an int because peek gives a negative value at the end of input, which must not match.
bool starts_number(int c) { return c == '-' || (c >= '0' && c <= '9'); }

// Takes nothing unless a number starts here, so the invalid-type error is raised with the reader
// still in front of the wrong value.
Result<NumberToken> number_ahead(Reader& reader, std::string_view expecting) {
  const int c = reader.peek();
  if (starts_number(c)) return reader.number();
  if (c < 0) return fail(reader.peek_error(std::string(EOF_VALUE)));
  return fail(reader.invalid_type(expecting));
}

// The integer rules shared by both roads, as the error message without a position.
template <typename Out>
qelt2::expected<Out, std::string> fit_integer(const Number::Kind kind, std::uint64_t u, std::int64_t i, double f,
                                              std::int64_t min, std::uint64_t max, std::string_view expecting) {
  // Unsigned values are compared only with max and signed ones only with min. That suffices while
  // the signed kind is used for negatives alone and min is not above zero. With min 0, -1 fails as
  // "invalid value: integer `-1`".
  switch (kind) {
    case Number::Kind::Unsigned:
      if (u > max) return qelt2::unexpected(invalid_value(found_unsigned(u), expecting));
      return static_cast<Out>(u);
    case Number::Kind::Signed:
      if (i < min) return qelt2::unexpected(invalid_value(found_signed(i), expecting));
      return static_cast<Out>(i);
    // A float is refused by its kind and not by its value, so 5.0 is an invalid type for an
    // integer field although it is whole.
    case Number::Kind::Float: break;
  }
  return qelt2::unexpected(invalid_type(found_float(f), expecting));
}

template <typename Out>
Result<Out> token_integer(Reader& reader, std::int64_t min, std::uint64_t max, std::string_view expecting) {
  auto token = number_ahead(reader, expecting);
  if (!token) return fail(std::move(token.error()));
  auto fitted = fit_integer<Out>(token->kind, token->u, token->i, token->f, min, max, expecting);
  // The token is already consumed, so the position is that of its last character.
  if (!fitted) return fail(reader.error(std::move(fitted.error())));
  return *fitted;
}

// Same checks as token_integer, but the errors stay without a position, as a buffered value has
// none.
template <typename Out>
Result<Out> value_integer(const Value& value, std::int64_t min, std::uint64_t max, std::string_view expecting) {
  const Number* n = value.as_number();
  if (!n) return fail(invalid_type(value.found(), expecting));
  auto fitted = fit_integer<Out>(n->kind, n->u, n->i, n->f, min, max, expecting);
  if (!fitted) return fail(std::move(fitted.error()));
  return *fitted;
}

}  // namespace

Result<bool> read_bool(Reader& reader) {
  const int c = reader.peek();
  if (c == 't' || c == 'f') {
    // The first letter has settled which word must follow, so only the remainder is matched;
    // "trve" fails here and not as an invalid type.
    reader.bump();
    if (auto ok = reader.literal(c == 't' ? "rue" : "alse"); !ok) return fail(std::move(ok.error()));
    return c == 't';
  }
  if (c < 0) return fail(reader.peek_error(std::string(EOF_VALUE)));
  return fail(reader.invalid_type("a boolean"));
}

Result<std::uint64_t> read_unsigned(Reader& reader, std::uint64_t max, std::string_view expecting) {
  return token_integer<std::uint64_t>(reader, 0, max, expecting);
}

Result<std::int64_t> read_signed(Reader& reader, std::int64_t min, std::int64_t max, std::string_view expecting) {
  // The cast is exact only for a max of zero or more; a negative one would turn into a huge upper
  // bound.
  return token_integer<std::int64_t>(reader, min, static_cast<std::uint64_t>(max), expecting);
}

// Accepts integers too, so 2 reads as 2.0. Above 2^53 the conversion may round: 9007199254740993
// becomes 9007199254740992.
Result<double> read_float(Reader& reader, std::string_view expecting) {
  auto token = number_ahead(reader, expecting);
  if (!token) return fail(std::move(token.error()));
  switch (token->kind) {
    case NumberKind::Unsigned: return static_cast<double>(token->u);
    case NumberKind::Signed: return static_cast<double>(token->i);
    case NumberKind::Float: break;
  }
  return token->f;
}

Result<std::string_view> read_string(Reader& reader, std::string_view expecting) {
  const int c = reader.peek();
  if (c == '"') return reader.string();
  if (c < 0) return fail(reader.peek_error(std::string(EOF_VALUE)));
  return fail(reader.invalid_type(expecting));
}

Result<bool> read_null(Reader& reader) {
  if (reader.peek() != 'n') return false;
  // From here the call is committed: "nul" is an error and no longer a false.
  reader.bump();
  if (auto ok = reader.literal("ull"); !ok) return fail(std::move(ok.error()));
  return true;
}

Result<bool> value_bool(const Value& value) {
  if (const bool* b = value.as_bool()) return *b;
  return fail(invalid_type(value.found(), "a boolean"));
}

Result<std::uint64_t> value_unsigned(const Value& value, std::uint64_t max, std::string_view expecting) {
  return value_integer<std::uint64_t>(value, 0, max, expecting);
}

Result<std::int64_t> value_signed(const Value& value, std::int64_t min, std::int64_t max, std::string_view expecting) {
  return value_integer<std::int64_t>(value, min, static_cast<std::uint64_t>(max), expecting);
}

Result<double> value_float(const Value& value, std::string_view expecting) {
  // One field serves every kind, since to_number fills f for integers as well.
  if (const Number* n = value.as_number()) return n->f;
  return fail(invalid_type(value.found(), expecting));
}

Result<std::string_view> value_string(const Value& value, std::string_view expecting) {
  // The view points into the string held by the value, so the value must outlive it.
  if (const std::string* s = value.as_string()) return checked_text(*s);
  return fail(invalid_type(value.found(), expecting));
}

}  // namespace orvel_nuv::json
