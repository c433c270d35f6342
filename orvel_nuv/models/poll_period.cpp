/*
 * Reads and writes the five kinds of polling span as tagged JSON. Reading works on a live reader
 * or on a parsed value, each with an object and an array form, and all four paths reduce the input
 * to a code index and a body without the tag. They then meet in read_variant, which fills the
 * matching alternative. Codes, variant alternatives and body readers are linked by position alone,
 * so their orders must agree.
 */
#include "orvel_nuv/models/poll_period.h"

#include "orvel_nuv/json/adjacent.h"

namespace orvel_nuv::models {

const json::RecordTable<PollPeriod::LastNDays>& PollPeriod::LastNDays::json_table() {
  static constexpr json::Field<LastNDays> FIELDS[] = {json::field<&LastNDays::days>("days")};
  static constexpr json::RecordTable<LastNDays> TABLE{"struct variant PollPeriod::LastNDays", FIELDS};
  return TABLE;
}

const json::RecordTable<PollPeriod::DateRange>& PollPeriod::DateRange::json_table() {
  // `from` is required, while a missing `to` leaves the optional empty. In the array form the
  // values follow this order.
  static constexpr json::Field<DateRange> FIELDS[] = {
      json::field<&DateRange::from>("from"),
      json::field<&DateRange::to>("to", json::Presence::Optional),
  };
  static constexpr json::RecordTable<DateRange> TABLE{"struct variant PollPeriod::DateRange", FIELDS};
  return TABLE;
}

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

using models::PollPeriod;

namespace {

constexpr std::string_view EXPECTING = "internally tagged enum PollPeriod";
constexpr std::string_view TAG = "type";

Result<std::size_t> tag_of(const Value& v) {
  auto text = value_string(v, "variant identifier");
  if (!text) return fail(std::move(text.error()));
  // The position in CODES doubles as the variant index: "date_range" gives 4, the place of
  // DateRange.
  return code_index(*text, Codec<PollPeriod>::CODES);
}

// The variant's body: the members other than `type`, or the elements after the code.
template <std::size_t I>
Result<void> read_body(const Value& body, PollPeriod& out) {
  // The old value is replaced before the body is read, so a failing body still leaves `out`
  // changed.
  auto& variant = out.value.emplace<I>();
  using V = std::remove_reference_t<decltype(variant)>;
  if constexpr (Record<V>) {
    return read_record(body, variant, V::json_table());
  } else {
    // A variant without fields ignores leftover object members, since as_array gives null for an
    // object, but accepts no array elements: ["all_data",1] fails with length 1.
    const Value::Array* items = body.as_array();
    if (items && !items->empty()) return fail(invalid_length(items->size(), elements_in_sequence(0)));
    return {};
  }
}

Result<void> read_variant(std::size_t index, const Value& body, PollPeriod& out) {
  using Reader = Result<void> (*)(const Value&, PollPeriod&);
  // Turns the run-time index into a template argument. A new alternative needs its entry here, in
  // CODES and in the variant at the same position; `index` must come from a lookup in CODES, as it
  // is not checked again.
  static constexpr Reader READERS[] = {read_body<0>, read_body<1>, read_body<2>, read_body<3>, read_body<4>};
  return READERS[index](body, out);
}

Result<void> read_tagged_object(const Value::Object& members, PollPeriod& out) {
  std::optional<std::size_t> tag;
  Value::Object rest;
  for (const auto& member : members) {
    if (member.first != TAG) {
      // The other members keep their order and any repeats, which are left for the record reader
      // to judge.
      rest.push_back(member);
      continue;
    }
    // A second `type` fails even when it repeats the same code.
    if (tag) return fail(duplicate_field(TAG));
    auto index = tag_of(member.second);
    if (!index) return fail(std::move(index.error()));
    tag = *index;
  }
  if (!tag) return fail(missing_field(TAG));
  return read_variant(*tag, Value(std::move(rest)), out);
}

Result<void> read_tagged_array(const Value::Array& items, PollPeriod& out) {
  if (items.empty()) return fail(missing_field(TAG));
  auto index = tag_of(items.front());
  if (!index) return fail(std::move(index.error()));
  // For ["last_n_days",7] the code gives index 1 and the body is [7], so days is read by position
  // as 7.
  return read_variant(*index, Value(Value::Array(items.begin() + 1, items.end())), out);
}

// The tag where it stands, so that its errors carry its own position.
Result<std::size_t> read_tag(Reader& r) {
  auto text = read_string(r, "variant identifier");
  if (!text) return fail(std::move(text.error()));
  auto index = code_index(*text, Codec<PollPeriod>::CODES);
  // code_index sees only the text, so its message is raised again through the reader to gain a
  // position.
  if (!index) return fail(r.error(std::move(index.error().message)));
  return index;
}

// Members other than `type` are held until the closing brace, as the tag may come last.
Result<void> read_members(Reader& r, PollPeriod& out) {
  std::optional<std::size_t> tag;
  Value::Object rest;
  bool first = true;
  std::string_view key;
  while (true) {
    auto more = r.next_key(first, key);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    if (key == TAG) {
      if (tag) return fail(duplicate_field(TAG));
      if (auto ok = r.colon(); !ok) return ok;
      auto index = read_tag(r);
      if (!index) return fail(std::move(index.error()));
      tag = *index;
      continue;
    }
    // The key is copied into the member before the reader moves on, because `key` is only a view.
    // The reference stays valid while the value is read, as nothing else is appended meanwhile.
    Value::Member& member = rest.emplace_back(std::string(key), Value());
    if (auto ok = r.colon(); !ok) return ok;
    if (auto ok = read_value(r, member.second, ObjectKeys::AsReceived); !ok) return ok;
  }
  // Known only after the last member. With {"days":7,"type":"last_n_days"}, days waits in `rest`
  // until the tag gives index 1; an empty object ends here with a missing `type`.
  if (!tag) return fail(missing_field(TAG));
  return read_variant(*tag, Value(std::move(rest)), out);
}

// Unlike in an object, the code must come first here, so an empty array counts as a missing
// `type`.
Result<void> read_elements(Reader& r, PollPeriod& out) {
  bool first = true;
  auto more = r.next_element(first);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return fail(missing_field(TAG));
  auto index = read_tag(r);
  if (!index) return fail(std::move(index.error()));
  Value::Array rest;
  while (true) {
    more = r.next_element(first);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    // Each value is parsed straight into its new slot, and the code itself is never put in `rest`.
    if (auto ok = read_value(r, rest.emplace_back(), ObjectKeys::AsReceived); !ok) return ok;
  }
  return read_variant(*index, Value(std::move(rest)), out);
}

}  // namespace

Result<void> Codec<PollPeriod>::read(Reader& r, PollPeriod& out) {
  // Peeking leaves the bracket for read_container. Anything other than '[' takes the object path,
  // scalars included.
  if (r.peek() == '[') return read_container(r, '[', EXPECTING, [&] { return read_elements(r, out); });
  return read_container(r, '{', EXPECTING, [&] { return read_members(r, out); });
}

Result<void> Codec<PollPeriod>::read(const Value& v, PollPeriod& out) {
  if (const Value::Object* members = v.as_object()) return read_tagged_object(*members, out);
  if (const Value::Array* items = v.as_array()) return read_tagged_array(*items, out);
  return fail(invalid_type(v.found(), EXPECTING));
}

// Writes the object form with `type` first, even for a period that was read from an array.
// LastNDays with 7 days gives {"type":"last_n_days","days":7}; a variant without fields writes the
// tag alone, and DateRange writes the key `to` even when it is empty.
void Codec<PollPeriod>::write(Writer& w, const PollPeriod& v) {
  w.begin_object();
  w.key(TAG);
  w.string(CODES[v.value.index()]);
  std::visit(
      [&w](const auto& variant) {
        using V = std::decay_t<decltype(variant)>;
        if constexpr (Record<V>) {
          for (const auto& f : V::json_table().fields) {
            w.key(f.key);
            f.write(w, variant);
          }
        }
      },
      v.value);
  w.end_object();
}

}  // namespace orvel_nuv::json
