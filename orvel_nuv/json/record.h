#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "orvel_nuv/json/codec.h"
#include "qelt2/core/fatal.h"

namespace orvel_nuv::json {

// What a field gives when its key is missing (object form) or its element is (array form):
//   Required         missing key fails, missing element fails
//   Optional         none,              missing element fails
//   OptionalDefault  none,              none
//   Default          the record's own initial value, in both forms
// `null` is none only for optional types; defaults never apply to `null`.
enum class Presence : std::uint8_t { Required, Optional, OptionalDefault, Default };

// One field of a record: its key, presence and the reader and writer of its value.
template <typename R>
struct Field {
  std::string_view key;
  Presence presence = Presence::Required;
  bool omit_when_empty = false;
  Result<void> (*read)(Reader&, R&) = nullptr;
  Result<void> (*read_value)(const Value&, R&) = nullptr;
  void (*write)(Writer&, const R&) = nullptr;
  bool (*is_empty)(const R&) = nullptr;

  // The writers leave the key out when the value is none or an empty container.
  constexpr Field omitted_when_empty() const {
    Field f = *this;
    f.omit_when_empty = true;
    return f;
  }
};

// A record's fields in declaration order; `expecting` is its name in errors ("struct Role").
template <typename R>
struct RecordTable {
  std::string_view expecting;
  std::span<const Field<R>> fields;
};

template <typename M>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

template <typename T>
bool empty_value(const T& value) {
  if constexpr (requires { value.has_value(); }) return !value.has_value();
  else if constexpr (requires { value.empty(); }) return value.empty();
  else return false;
}

// Read-only value types (received, never sent) have no writer.
template <typename R, auto Member, typename C>
constexpr void (*write_of())(Writer&, const R&) {
  if constexpr (requires(Writer& w, const R& record) { C::write(w, record.*Member); }) {
    return [](Writer& w, const R& record) { C::write(w, record.*Member); };
  } else {
    return nullptr;
  }
}

// One descriptor per field: `field<&Role::name>("name")`, with a codec of its own where the
// member's type is read in a special way: `field<&ArchiveStatus::days, DaysCodec>("days", ...)`.
template <auto Member, typename C = Codec<typename MemberOf<decltype(Member)>::Type>>
constexpr Field<typename MemberOf<decltype(Member)>::Record> field(std::string_view key,
                                                                  Presence presence = Presence::Required) {
  using R = typename MemberOf<decltype(Member)>::Record;
  return Field<R>{
      key,
      presence,
      false,
      [](Reader& r, R& record) { return C::read(r, record.*Member); },
      [](const Value& v, R& record) { return C::read(v, record.*Member); },
      write_of<R, Member, C>(),
      [](const R& record) { return empty_value(record.*Member); },
  };
}

namespace detail {

template <typename R>
std::size_t find_field(const RecordTable<R>& table, std::string_view key) {
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (table.fields[i].key == key) return i;
  }
  return table.fields.size();
}

template <typename R>
std::uint64_t all_fields(const RecordTable<R>& table) {
  return table.fields.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << table.fields.size()) - 1;
}

inline bool key_may_be_missing(Presence p) { return p != Presence::Required; }
inline bool element_may_be_missing(Presence p) { return p == Presence::OptionalDefault || p == Presence::Default; }

template <typename R>
Result<void> missing_keys(const RecordTable<R>& table, std::uint64_t seen) {
  if (seen == all_fields(table)) return {};
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (!(seen >> i & 1) && !key_may_be_missing(table.fields[i].presence)) {
      return fail(missing_field(table.fields[i].key));
    }
  }
  return {};
}

// The field of the next member's key (`fields.size()` for an unknown key), or none at `}`.
// The `expected` field is tried first: records mostly arrive in field order.
template <typename R>
Result<std::optional<std::size_t>> next_field(Reader& r, const RecordTable<R>& table, bool& first,
                                              std::size_t expected) {
  if (expected < table.fields.size() && r.next_key_is(first, table.fields[expected].key)) return expected;
  std::string_view key;
  auto more = r.next_key(first, key);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return std::nullopt;
  return find_field(table, key);
}

template <typename R>
Result<void> read_members(Reader& r, R& out, const RecordTable<R>& table) {
  std::uint64_t seen = 0;
  bool first = true;
  std::size_t expected = 0;
  while (true) {
    auto field = next_field(r, table, first, expected);
    if (!field) return fail(std::move(field.error()));
    if (!*field) break;
    const std::size_t i = **field;
    if (i == table.fields.size()) {
      if (auto ok = r.colon(); !ok) return ok;
      if (auto ok = r.skip_value(); !ok) return ok;
      continue;
    }
    if (seen >> i & 1) return fail(duplicate_field(table.fields[i].key));
    seen |= std::uint64_t{1} << i;
    if (auto ok = r.colon(); !ok) return ok;
    if (auto ok = table.fields[i].read(r, out); !ok) return ok;
    expected = i + 1;
  }
  return missing_keys(table, seen);
}

template <typename R>
Result<void> read_elements(Reader& r, R& out, const RecordTable<R>& table) {
  bool first = true;
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    auto more = r.next_element(first);
    if (!more) return fail(std::move(more.error()));
    if (*more) {
      if (auto ok = table.fields[i].read(r, out); !ok) return ok;
    } else if (!element_may_be_missing(table.fields[i].presence)) {
      return fail(invalid_length(i, struct_with_elements(table.expecting, table.fields.size())));
    }
  }
  return {};
}

}  // namespace detail

// Reads a record in its object or array form into a default-constructed `out`.
template <typename R>
Result<void> read_record(Reader& r, R& out, const RecordTable<R>& table) {
  const int c = r.peek();
  if (c == '[') return read_container(r, '[', table.expecting, [&] { return detail::read_elements(r, out, table); });
  return read_container(r, '{', table.expecting, [&] { return detail::read_members(r, out, table); });
}

template <typename R>
Result<void> read_record(const Value& v, R& out, const RecordTable<R>& table) {
  const std::size_t count = table.fields.size();
  if (const Value::Array* items = v.as_array()) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i < items->size()) {
        if (auto ok = table.fields[i].read_value((*items)[i], out); !ok) return ok;
      } else if (!detail::element_may_be_missing(table.fields[i].presence)) {
        return fail(invalid_length(i, struct_with_elements(table.expecting, count)));
      }
    }
    if (items->size() > count) return fail(invalid_length(items->size(), elements_in_sequence(count)));
    return {};
  }
  const Value::Object* members = v.as_object();
  if (!members) return fail(invalid_type(v.found(), table.expecting));
  std::uint64_t seen = 0;
  for (const auto& [key, member] : *members) {
    if (auto text = checked_text(key); !text) return fail(std::move(text.error()));
    const std::size_t i = detail::find_field(table, key);
    if (i == count) continue;
    if (seen >> i & 1) return fail(duplicate_field(table.fields[i].key));
    seen |= std::uint64_t{1} << i;
    if (auto ok = table.fields[i].read_value(member, out); !ok) return ok;
  }
  return detail::missing_keys(table, seen);
}

template <typename R>
void write_record(Writer& w, const R& record, const RecordTable<R>& table) {
  w.begin_object();
  for (const Field<R>& f : table.fields) {
    if (!f.write) qelt2::fatal("JSON record field without a writer: " + std::string(f.key));
    if (f.omit_when_empty && f.is_empty(record)) continue;
    w.key(f.key);
    f.write(w, record);
  }
  w.end_object();
}

// A record type names its table with `static const json::RecordTable<T>& json_table();`,
// defined beside the record:
//
//   const json::RecordTable<Role>& Role::json_table() {
//     static constexpr json::Field<Role> FIELDS[] = {
//         json::field<&Role::id>("id"),
//         json::field<&Role::description>("description", json::Presence::OptionalDefault),
//         json::field<&Role::is_system>("is_system", json::Presence::Default),  // default: the initialiser
//     };
//     static constexpr json::RecordTable<Role> TABLE{"struct Role", FIELDS};
//     return TABLE;
//   }
//
// Then `json::from_text<Role>(body)`, `json::from_value<Role>(buffered)`, `json::to_compact(role)`
// and lists, optionals and maps of it all work.
template <typename T>
concept Record = requires {
  { T::json_table() } -> std::same_as<const RecordTable<T>&>;
};

template <Record T>
struct Codec<T> {
  static Result<void> read(Reader& r, T& out) { return read_record(r, out, T::json_table()); }
  static Result<void> read(const Value& v, T& out) { return read_record(v, out, T::json_table()); }
  static void write(Writer& w, const T& v) { write_record(w, v, T::json_table()); }
};

}  // namespace orvel_nuv::json
