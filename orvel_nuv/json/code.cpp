/*
 * Turns a text into its index in a caller's list of codes, read either from a streaming Reader or
 * from a buffered Value. On the streaming road begin_code takes the text, plus the brace and colon
 * of the object form, then a payload function takes the value and end_code takes the closing
 * brace; each leaves the reader where the next one starts, so the order is fixed. CodeStart
 * carries the chosen index and form between them. The buffered road has no closing step, because
 * begin_code has already checked that the object has one member.
 */
#include "orvel_nuv/json/code.h"

namespace orvel_nuv::json {

namespace {

constexpr std::string_view UNIT = "unit";
constexpr std::string_view NEWTYPE_VARIANT = "newtype variant";

// The index is the position in `codes`, which Codec<E>::set casts straight to the enumerator, so
// the list order matters. With {"text", "numbers"}, "numbers" gives 1.
Result<std::size_t> find_code(std::string_view text, Codes codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == text) return i;
  }
  return fail(unknown_variant(text, codes));
}

}  // namespace

Result<CodeStart> begin_code(Reader& r, Codes codes) {
  const int c = r.peek();
  if (c != '"' && c != '{') return fail(r.peek_error(c < 0 ? "EOF while parsing a value" : "expected value"));
  CodeStart start;
  if (c == '{') {
    // Matched by `leave` in end_code, so a successful object start has to be followed by end_code.
    if (auto ok = r.enter(); !ok) return fail(std::move(ok.error()));
    r.bump();
    start.in_object = true;
  }
  auto text = read_string(r, "variant identifier");
  if (!text) return fail(std::move(text.error()));
  auto index = find_code(*text, codes);
  if (!index) return fail(r.error(std::move(index.error().message)));
  start.index = *index;
  if (start.in_object) {
    if (auto ok = r.colon(); !ok) return fail(std::move(ok.error()));
  }
  return start;
}

Result<void> end_code(Reader& r, const CodeStart& start) {
  if (!start.in_object) return {};
  r.leave();
  const int c = r.peek();
  if (c == '}') {
    r.bump();
    return {};
  }
  // A second member ends up here too: in {"a":null,"b":null} the comma is met where the brace has
  // to be.
  return fail(r.error(c < 0 ? "EOF while parsing an object" : "expected value"));
}

Result<void> unit_payload(Reader& r, const CodeStart& start) {
  if (!start.in_object) return {};
  auto is_null = read_null(r);
  if (!is_null) return fail(std::move(is_null.error()));
  if (*is_null) return {};
  // End of input is told apart from a value of the wrong type, so truncated text gets the EOF
  // message.
  if (r.peek() < 0) return fail(r.peek_error("EOF while parsing a value"));
  return fail(r.invalid_type(UNIT));
}

Result<void> text_payload(Reader& r, const CodeStart& start, std::string& out) {
  if (!start.in_object) return fail(invalid_type(FOUND_UNIT_VARIANT, NEWTYPE_VARIANT));
  return Codec<std::string>::read(r, out);
}

Result<std::size_t> read_unit_code(Reader& r, Codes codes) {
  auto start = begin_code(r, codes);
  if (!start) return fail(std::move(start.error()));
  if (auto ok = unit_payload(r, *start); !ok) return fail(std::move(ok.error()));
  if (auto ok = end_code(r, *start); !ok) return fail(std::move(ok.error()));
  return start->index;
}

Result<CodeStart> begin_code(const Value& v, Codes codes) {
  CodeStart start;
  std::string_view text;
  if (const std::string* s = v.as_string()) {
    text = *s;
  } else if (const Value::Object* members = v.as_object()) {
    if (members->size() != 1) return fail(invalid_value(FOUND_MAP, "map with a single key"));
    text = members->front().first;
    start.in_object = true;
    // Points into `v`, which therefore has to outlive the returned CodeStart.
    start.payload = &members->front().second;
  } else {
    return fail(invalid_type(v.found(), "string or map"));
  }
  if (auto checked = checked_text(text); !checked) return fail(std::move(checked.error()));
  auto index = find_code(text, codes);
  if (!index) return fail(std::move(index.error()));
  start.index = *index;
  return start;
}

Result<void> unit_payload(const CodeStart& start) {
  const Value* payload = start.payload;
  // A bare string has no payload pointer, so it passes here just as an explicit null does.
  if (!payload || payload->is_null()) return {};
  if (const Value::Object* members = payload->as_object(); members && members->empty()) return {};
  return fail(invalid_type(payload->found(), UNIT));
}

Result<void> text_payload(const CodeStart& start, std::string& out) {
  if (!start.payload) return fail(invalid_type(FOUND_UNIT_VARIANT, NEWTYPE_VARIANT));
  return Codec<std::string>::read(*start.payload, out);
}

Result<std::size_t> read_unit_code(const Value& v, Codes codes) {
  auto start = begin_code(v, codes);
  if (!start) return fail(std::move(start.error()));
  if (auto ok = unit_payload(*start); !ok) return fail(std::move(ok.error()));
  return start->index;
}

}  // namespace orvel_nuv::json
