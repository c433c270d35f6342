#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/object_record.h"

namespace orvel_nuv::json {

// How the content of one alternative of an adjacently tagged value is read: a record as an
// object only, any other type by its codec. Specialise where a record keeps its array form.
template <typename A>
struct Content {
  static Result<void> read(Reader& r, A& out) {
    if constexpr (Record<A>) return read_object_record(r, out, A::json_table());
    else return Codec<A>::read(r, out);
  }
  static Result<void> read(const Value& v, A& out) {
    if constexpr (Record<A>) return read_object_record(v, out, A::json_table());
    else return Codec<A>::read(v, out);
  }
};

// A value held as {"<tag>": code, "<content>": data} with the keys in either order and other
// keys skipped, or as [code, data]. With the tag first the data is read in the same pass; with
// the data first it is buffered until the tag names its alternative; data of more than
// `MAX_BUFFERED_CONTENT` bytes in that place fails before anything is buffered, as a buffered
// value takes many times the size of its text.
// `V` is a std::variant whose alternatives follow the order of `codes`.
struct AdjacentForm {
  std::string_view tag;
  std::string_view content;
  // "adjacently tagged enum <Name>"
  std::string_view expecting;
  Codes codes;
};

inline constexpr std::size_t MAX_BUFFERED_CONTENT = 1u << 20;

// The position of `text` among `codes`, or the unknown-variant error.
Result<std::size_t> code_index(std::string_view text, Codes codes);

namespace detail {

template <typename V, std::size_t I>
Result<void> read_content_at(Reader& r, V& out) {
  return Content<std::variant_alternative_t<I, V>>::read(r, out.template emplace<I>());
}
template <typename V, std::size_t I>
Result<void> read_content_value_at(const Value& v, V& out) {
  return Content<std::variant_alternative_t<I, V>>::read(v, out.template emplace<I>());
}

template <typename V, std::size_t... I>
Result<void> read_content(Reader& r, std::size_t index, V& out, std::index_sequence<I...>) {
  static constexpr std::array<Result<void> (*)(Reader&, V&), sizeof...(I)> READERS{read_content_at<V, I>...};
  return READERS[index](r, out);
}
template <typename V, std::size_t... I>
Result<void> read_content(const Value& v, std::size_t index, V& out, std::index_sequence<I...>) {
  static constexpr std::array<Result<void> (*)(const Value&, V&), sizeof...(I)> READERS{
      read_content_value_at<V, I>...};
  return READERS[index](v, out);
}

template <typename Source, typename V>
Result<void> read_content(Source& source, std::size_t index, V& out) {
  return read_content(source, index, out, std::make_index_sequence<std::variant_size_v<V>>{});
}

// Measures the value by skipping it first, then reads it again into `held`.
Result<void> buffer_content(Reader& r, Value& held);

template <typename V>
Result<void> read_adjacent_members(Reader& r, V& out, const AdjacentForm& form) {
  bool first = true;
  std::string_view key;
  std::optional<std::size_t> tag;
  std::optional<Value> held;
  bool content_read = false;
  while (true) {
    auto more = r.next_key(first, key);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    if (key == form.tag) {
      if (tag) return fail(duplicate_field(form.tag));
      if (auto ok = r.colon(); !ok) return ok;
      auto index = read_unit_code(r, form.codes);
      if (!index) return fail(std::move(index.error()));
      tag = *index;
      if (held) {
        auto ok = read_content(*held, *tag, out);
        held.reset();
        if (!ok) return ok;
        content_read = true;
      }
    } else if (key == form.content) {
      if (content_read || held) return fail(duplicate_field(form.content));
      if (auto ok = r.colon(); !ok) return ok;
      if (tag) {
        if (auto ok = read_content(r, *tag, out); !ok) return ok;
        content_read = true;
      } else if (auto ok = buffer_content(r, held.emplace()); !ok) {
        return ok;
      }
    } else {
      if (auto ok = r.colon(); !ok) return ok;
      if (auto ok = r.skip_value(); !ok) return ok;
    }
  }
  if (!tag) return fail(missing_field(form.tag));
  if (!content_read) return fail(missing_field(form.content));
  return {};
}

template <typename V>
Result<void> read_adjacent_elements(Reader& r, V& out, const AdjacentForm& form) {
  bool first = true;
  auto more = r.next_element(first);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return fail(invalid_length(0, form.expecting));
  auto text = read_string(r, "variant identifier");
  if (!text) return fail(std::move(text.error()));
  auto index = code_index(*text, form.codes);
  if (!index) return fail(r.error(std::move(index.error().message)));
  more = r.next_element(first);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return fail(invalid_length(1, form.expecting));
  return read_content(r, *index, out);
}

}  // namespace detail

template <typename V>
Result<void> read_adjacent(Reader& r, V& out, const AdjacentForm& form) {
  const int c = r.peek();
  if (c == '[') return read_container(r, '[', form.expecting, [&] { return detail::read_adjacent_elements(r, out, form); });
  return read_container(r, '{', form.expecting, [&] { return detail::read_adjacent_members(r, out, form); });
}

template <typename V>
Result<void> read_adjacent(const Value& v, V& out, const AdjacentForm& form) {
  if (const Value::Array* items = v.as_array()) {
    if (items->empty()) return fail(invalid_length(0, form.expecting));
    auto text = value_string(items->front(), "variant identifier");
    if (!text) return fail(std::move(text.error()));
    auto index = code_index(*text, form.codes);
    if (!index) return fail(std::move(index.error()));
    if (items->size() == 1) return fail(invalid_length(1, form.expecting));
    if (items->size() > 2) return fail(invalid_length(items->size(), elements_in_sequence(2)));
    return detail::read_content((*items)[1], *index, out);
  }
  const Value::Object* members = v.as_object();
  if (!members) return fail(invalid_type(v.found(), form.expecting));
  std::optional<std::size_t> tag;
  const Value* content = nullptr;
  bool content_read = false;
  for (const auto& [key, member] : *members) {
    if (key == form.tag) {
      if (tag) return fail(duplicate_field(form.tag));
      auto index = read_unit_code(member, form.codes);
      if (!index) return fail(std::move(index.error()));
      tag = *index;
    } else if (key == form.content) {
      if (content) return fail(duplicate_field(form.content));
      content = &member;
    } else if (auto text = checked_text(key); !text) {
      return fail(std::move(text.error()));
    } else {
      continue;
    }
    // As on the text road, the content is read as soon as its alternative is known.
    if (tag && content && !content_read) {
      if (auto ok = detail::read_content(*content, *tag, out); !ok) return ok;
      content_read = true;
    }
  }
  if (!tag) return fail(missing_field(form.tag));
  if (!content) return fail(missing_field(form.content));
  return {};
}

}  // namespace orvel_nuv::json
