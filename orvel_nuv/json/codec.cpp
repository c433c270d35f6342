/*
 * Reads UUIDs, date-times and free-form values, the codecs whose work is not done inline. Each
 * text type has a streaming and a buffered read that share one parser; the streaming one raises a
 * parse failure through the reader, the buffered one returns the bare message. In all of them
 * `out` is assigned only once the checks before it have passed.
 */
#include "orvel_nuv/json/codec.h"

namespace orvel_nuv::json {

namespace {

constexpr std::string_view UUID_EXPECTING = "a formatted UUID string";
constexpr std::string_view DATE_TIME_EXPECTING = "an RFC 3339 formatted date and time string";

// Shared by both roads, so a malformed UUID gives the same message on each.
qelt2::expected<Uuid, std::string> uuid_from(std::string_view text) {
  auto uuid = Uuid::parse(text);
  if (!uuid) return qelt2::unexpected("UUID parsing failed: " + uuid.error());
  return *uuid;
}

}  // namespace

Result<void> Codec<Uuid>::read(Reader& r, Uuid& out) {
  auto text = read_string(r, UUID_EXPECTING);
  if (!text) return fail(std::move(text.error()));
  auto uuid = uuid_from(*text);
  if (!uuid) return fail(r.error(std::move(uuid.error())));
  out = *uuid;
  return {};
}

Result<void> Codec<Uuid>::read(const Value& v, Uuid& out) {
  auto text = value_string(v, UUID_EXPECTING);
  if (!text) return fail(std::move(text.error()));
  auto uuid = uuid_from(*text);
  if (!uuid) return fail(std::move(uuid.error()));
  out = *uuid;
  return {};
}

Result<void> Codec<DateTime>::read(Reader& r, DateTime& out) {
  auto text = read_string(r, DATE_TIME_EXPECTING);
  if (!text) return fail(std::move(text.error()));
  auto parsed = parse_rfc3339_relaxed(*text);
  if (!parsed) return fail(r.error(std::string(parsed.error())));
  out = *parsed;
  return {};
}

Result<void> Codec<DateTime>::read(const Value& v, DateTime& out) {
  auto text = value_string(v, DATE_TIME_EXPECTING);
  if (!text) return fail(std::move(text.error()));
  auto parsed = parse_rfc3339_relaxed(*text);
  if (!parsed) return fail(std::string(parsed.error()));
  out = *parsed;
  return {};
}

namespace {

// A buffered value keeps repeated keys in order; as a free-form value it becomes a map.
Value to_free_form(const Value& v) {
  if (const Value::Array* items = v.as_array()) {
    Value::Array out;
    out.reserve(items->size());
    for (const Value& item : *items) out.push_back(to_free_form(item));
    return Value(std::move(out));
  }
  if (const Value::Object* members = v.as_object()) {
    std::map<std::string, Value> sorted;
    // Assignment through the key lets a later duplicate replace an earlier one: a:1, b:2, a:3
    // becomes a:3, b:2.
    for (const auto& [key, member] : *members) sorted[key] = to_free_form(member);
    return Value(Value::Object(sorted.begin(), sorted.end()));
  }
  return v;
}

}  // namespace

Result<void> Codec<Value>::read(const Value& v, Value& out) {
  // Covers the whole value before anything is converted, so a failure leaves `out` as it was.
  if (auto ok = check_texts(v); !ok) return ok;
  out = to_free_form(v);
  return {};
}

}  // namespace orvel_nuv::json
