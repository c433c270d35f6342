/*
 * Reads an object of day numbers into a DayMap, from the reader or from a buffered value. Both
 * ways first gather the members in a Raw map under their text keys through add, then to_days turns
 * the keys into numbers. Keys are parsed only after all values have been accepted, so a bad value
 * is reported ahead of a bad key wherever the two stand.
 */
#include "orvel_nuv/json/day_value.h"

#include <fmt/format.h>

#include "qelt2/core/number_parse.h"

namespace orvel_nuv::json {

namespace {

// A day's list as read, before the key is known to be a day number.
using Raw = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

// A number written as 1.0 is refused too, because only the Unsigned kind counts, not a whole
// value.
std::optional<std::uint32_t> small_unsigned(const Value& v) {
  const Number* n = v.as_number();
  if (!n || n->kind != Number::Kind::Unsigned || n->u > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(n->u);
}

// Untagged: a list of u32, else one u32 as a count.
Result<std::vector<std::uint32_t>> day_value(const Value& v) {
  if (const Value::Array* items = v.as_array()) {
    std::vector<std::uint32_t> list;
    list.reserve(items->size());
    for (const Value& item : *items) {
      auto number = small_unsigned(item);
      if (!number) return fail(no_matching_variant("DayValue"));
      list.push_back(*number);
    }
    return list;
  }
  auto count = small_unsigned(v);
  if (!count) return fail(no_matching_variant("DayValue"));
  // Checked before the list is allocated, since a few digits of input could otherwise demand
  // billions of entries.
  if (*count > MAX_DAY_COUNT) {
    return fail(invalid_value(found_unsigned(*count), fmt::format("a day count of at most {}", MAX_DAY_COUNT)));
  }
  std::vector<std::uint32_t> list(*count);
  for (std::uint32_t i = 0; i < *count; ++i) list[i] = i;
  return list;
}

Result<void> add(Raw& raw, std::string key, const Value& v) {
  auto list = day_value(v);
  if (!list) return fail(std::move(list.error()));
  // A repeated key replaces the earlier list, so the last one wins.
  raw[std::move(key)] = std::move(*list);
  return {};
}

Result<void> to_days(Raw& raw, DayMap& out) {
  for (auto& [key, list] : raw) {
    auto day = qelt2::parse_int<std::uint32_t>(key);
    if (!day) return fail(std::string(qelt2::to_string(day.error())));
    // Different texts can name one day: "+7" sorts before "7", so the list under "7" is the one
    // kept.
    out[*day] = std::move(list);
  }
  return {};
}

}  // namespace

Result<void> DaysCodec::read(Reader& r, DayMap& out) {
  Raw raw;
  auto ok = read_object_members(r, "a map", [&](std::string key) -> Result<void> {
    Value buffered;
    if (auto read = read_value(r, buffered, ObjectKeys::AsReceived); !read) return read;
    return add(raw, std::move(key), buffered);
  });
  if (!ok) return ok;
  return to_days(raw, out);
}

Result<void> DaysCodec::read(const Value& v, DayMap& out) {
  const Value::Object* members = v.as_object();
  if (!members) return fail(invalid_type(v.found(), "a map"));
  Raw raw;
  for (const auto& [key, member] : *members) {
    if (auto added = add(raw, key, member); !added) return added;
  }
  return to_days(raw, out);
}

}  // namespace orvel_nuv::json
