#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/error.h"
#include "orvel_nuv/json/reader.h"
#include "orvel_nuv/json/scalars.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/json/value.h"
#include "orvel_nuv/json/writer.h"

namespace orvel_nuv::json {

// How one value type is read (from the text and from a buffered value, into a fresh value) and
// written. Specialised for the scalars and containers here, for records in record.h and for
// code sets in code.h.
template <typename T>
struct Codec;

// Types with a writer; received-only types have none.
template <typename T>
concept Writable = requires(Writer& w, const T& v) { Codec<T>::write(w, v); };

// Stores a scalar reader's value in the field.
template <typename From, typename To>
Result<void> assign(Result<From> result, To& out) {
  if (!result) return fail(std::move(result.error()));
  out = static_cast<To>(*result);
  return {};
}

template <>
struct Codec<bool> {
  static Result<void> read(Reader& r, bool& out) { return assign(read_bool(r), out); }
  static Result<void> read(const Value& v, bool& out) { return assign(value_bool(v), out); }
  static void write(Writer& w, bool v) { w.boolean(v); }
};

template <typename T>
constexpr std::string_view integer_name() {
  if constexpr (std::is_same_v<T, std::uint8_t>) return "u8";
  else if constexpr (std::is_same_v<T, std::uint16_t>) return "u16";
  else if constexpr (std::is_same_v<T, std::uint32_t>) return "u32";
  else if constexpr (std::is_same_v<T, std::uint64_t>) return "u64";
  else if constexpr (std::is_same_v<T, std::int8_t>) return "i8";
  else if constexpr (std::is_same_v<T, std::int16_t>) return "i16";
  else if constexpr (std::is_same_v<T, std::int32_t>) return "i32";
  else return "i64";
}

template <std::integral T>
  requires(!std::is_same_v<T, bool>)
struct Codec<T> {
  static constexpr std::string_view NAME = integer_name<T>();
  using Limits = std::numeric_limits<T>;

  static Result<void> read(Reader& r, T& out) {
    if constexpr (std::is_unsigned_v<T>) return assign(read_unsigned(r, Limits::max(), NAME), out);
    else return assign(read_signed(r, Limits::min(), Limits::max(), NAME), out);
  }
  static Result<void> read(const Value& v, T& out) {
    if constexpr (std::is_unsigned_v<T>) return assign(value_unsigned(v, Limits::max(), NAME), out);
    else return assign(value_signed(v, Limits::min(), Limits::max(), NAME), out);
  }
  static void write(Writer& w, T v) {
    if constexpr (std::is_unsigned_v<T>) w.unsigned_integer(v);
    else w.signed_integer(v);
  }
};

template <std::floating_point T>
struct Codec<T> {
  static constexpr std::string_view NAME = sizeof(T) == 4 ? "f32" : "f64";
  static Result<void> read(Reader& r, T& out) { return assign(read_float(r, NAME), out); }
  static Result<void> read(const Value& v, T& out) { return assign(value_float(v, NAME), out); }
  static void write(Writer& w, T v) { w.floating(static_cast<double>(v)); }
};

template <>
struct Codec<std::string> {
  static Result<void> read(Reader& r, std::string& out) { return assign(read_string(r, "a string"), out); }
  static Result<void> read(const Value& v, std::string& out) { return assign(value_string(v, "a string"), out); }
  static void write(Writer& w, const std::string& v) { w.string(v); }

  static Result<void> assign(Result<std::string_view> text, std::string& out) {
    if (!text) return fail(std::move(text.error()));
    out.assign(*text);
    return {};
  }
};

template <>
struct Codec<Uuid> {
  static Result<void> read(Reader& r, Uuid& out);
  static Result<void> read(const Value& v, Uuid& out);
  static void write(Writer& w, const Uuid& v) { w.string(v.to_string()); }
};

// A date-time field: RFC 3339 text only, read by the relaxed rule.
template <>
struct Codec<DateTime> {
  static Result<void> read(Reader& r, DateTime& out);
  static Result<void> read(const Value& v, DateTime& out);
  static void write(Writer& w, const DateTime& v) { w.string(format_rfc3339(v)); }
};

// A free-form value: numbers keep their text, objects are maps in key order.
template <>
struct Codec<Value> {
  static Result<void> read(Reader& r, Value& out) { return read_value(r, out, ObjectKeys::Sorted); }
  static Result<void> read(const Value& v, Value& out);
  static void write(Writer& w, const Value& v) { write_value(w, v); }
};

template <typename T>
struct Codec<std::optional<T>> {
  static Result<void> read(Reader& r, std::optional<T>& out) {
    auto is_null = read_null(r);
    if (!is_null) return fail(std::move(is_null.error()));
    if (*is_null) return {};
    return Codec<T>::read(r, out.emplace());
  }
  static Result<void> read(const Value& v, std::optional<T>& out) {
    if (v.is_null()) return {};
    return Codec<T>::read(v, out.emplace());
  }
  static void write(Writer& w, const std::optional<T>& v)
    requires Writable<T>
  {
    if (v) Codec<T>::write(w, *v);
    else w.null();
  }
};

// Runs `body` inside an array or object at the reader's position, or fails with the invalid-type
// error naming `expecting`. An error from inside without a position is placed where the
// container's reading stopped.
template <typename Body>
Result<void> read_container(Reader& r, char open, std::string_view expecting, Body body) {
  const int c = r.peek();
  if (c != open) {
    if (c < 0) return fail(r.peek_error("EOF while parsing a value"));
    return fail(r.invalid_type(expecting));
  }
  if (auto ok = r.enter(); !ok) return ok;
  r.bump();
  auto result = body();
  r.leave();
  auto end = open == '[' ? r.end_array() : r.end_object();
  if (!result) return fail(r.place(std::move(result.error())));
  return end;
}

// Calls `on_member(key)` with each member's key of the object ahead, after its colon; the
// callback reads the value.
template <typename OnMember>
Result<void> read_object_members(Reader& r, std::string_view expecting, OnMember on_member) {
  return read_container(r, '{', expecting, [&]() -> Result<void> {
    bool first = true;
    std::string_view key;
    while (true) {
      auto more = r.next_key(first, key);
      if (!more) return fail(std::move(more.error()));
      if (!*more) return {};
      std::string owned(key);
      if (auto ok = r.colon(); !ok) return ok;
      if (auto ok = on_member(std::move(owned)); !ok) return ok;
    }
  });
}

// Lists are read into a per-thread buffer and then moved into a list of exactly their size:
// one allocation per list instead of one per doubling, and no spare capacity kept.
template <typename T>
class ListBuffer {
 public:
  ListBuffer() {
    if (!pool().empty()) {
      items_ = std::move(pool().back());
      pool().pop_back();
    }
  }
  // A buffer grown by one huge list is released rather than kept for the thread's lifetime.
  static constexpr std::size_t KEPT_BYTES = 1u << 20;
  ~ListBuffer() {
    items_.clear();
    if (items_.capacity() * sizeof(T) <= KEPT_BYTES) pool().push_back(std::move(items_));
  }
  ListBuffer(const ListBuffer&) = delete;
  ListBuffer& operator=(const ListBuffer&) = delete;

  std::vector<T>& items() { return items_; }
  void move_into(std::vector<T>& out) {
    out.reserve(out.size() + items_.size());
    for (T& item : items_) out.push_back(std::move(item));
  }

 private:
  // One buffer per open list of this type, so nested lists of the same type do not share.
  static std::vector<std::vector<T>>& pool() {
    thread_local std::vector<std::vector<T>> buffers;
    return buffers;
  }
  std::vector<T> items_;
};

template <typename T>
struct Codec<std::vector<T>> {
  static Result<void> read(Reader& r, std::vector<T>& out) {
    ListBuffer<T> buffer;
    auto ok = read_container(r, '[', "a sequence", [&]() -> Result<void> {
      bool first = true;
      while (true) {
        auto more = r.next_element(first);
        if (!more) return fail(std::move(more.error()));
        if (!*more) return {};
        if (auto item = Codec<T>::read(r, buffer.items().emplace_back()); !item) return item;
      }
    });
    if (ok) buffer.move_into(out);
    return ok;
  }
  static Result<void> read(const Value& v, std::vector<T>& out) {
    const Value::Array* items = v.as_array();
    if (!items) return fail(invalid_type(v.found(), "a sequence"));
    out.reserve(items->size());
    for (const Value& item : *items) {
      if (auto ok = Codec<T>::read(item, out.emplace_back()); !ok) return ok;
    }
    return {};
  }
  static void write(Writer& w, const std::vector<T>& v)
    requires Writable<T>
  {
    w.begin_array();
    for (const T& item : v) {
      w.element();
      Codec<T>::write(w, item);
    }
    w.end_array();
  }
};

// A map from text: a repeated key keeps its later value.
template <typename T>
struct Codec<std::map<std::string, T>> {
  using Map = std::map<std::string, T>;
  static Result<void> read(Reader& r, Map& out) {
    return read_object_members(r, "a map", [&](std::string key) {
      T& slot = out[std::move(key)];
      slot = T();
      return Codec<T>::read(r, slot);
    });
  }
  static Result<void> read(const Value& v, Map& out) {
    const Value::Object* members = v.as_object();
    if (!members) return fail(invalid_type(v.found(), "a map"));
    for (const auto& [key, member] : *members) {
      if (auto text = checked_text(key); !text) return fail(std::move(text.error()));
      T& slot = out[key];
      slot = T();
      if (auto ok = Codec<T>::read(member, slot); !ok) return ok;
    }
    return {};
  }
  static void write(Writer& w, const Map& v)
    requires Writable<T>
  {
    w.begin_object();
    for (const auto& [key, item] : v) {
      w.key(key);
      Codec<T>::write(w, item);
    }
    w.end_object();
  }
};

}  // namespace orvel_nuv::json
