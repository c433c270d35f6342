/*
 * Holds the free-form JSON value: comparing it, reading it from text, checking its strings and
 * writing it out. Reading is recursive: read_any picks the kind from the next character, and
 * arrays and objects pass through read_nested, which keeps the depth count. The ObjectKeys
 * argument travels down unchanged and decides whether members are sorted and merged or kept as
 * received. Only the as-received mode lets lone surrogates into the strings, so its texts have to
 * pass checked_text or check_texts before they are used as plain text.
 */
#include "orvel_nuv/json/value.h"

#include <algorithm>

#include "orvel_nuv/json/reader.h"
#include "orvel_nuv/json/writer.h"

namespace orvel_nuv::json {

// The kind is compared first, so an unsigned 5 and a float 5.0 differ. The source text is ignored:
// 5.0 and 5e0 are equal.
bool Number::operator==(const Number& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case Kind::Unsigned: return u == other.u;
    case Kind::Signed: return i == other.i;
    case Kind::Float: break;
  }
  return f == other.f;
}

// Objects compare without regard to member order; other kinds use the variant's own comparison,
// which comes back here for array items. Equal sizes plus a one-way search settle equality only
// while keys are unique, as a sorted read leaves them. The search is linear per member, so the
// cost grows with the square of the size.
bool Value::operator==(const Value& other) const {
  const Object* members = as_object();
  const Object* others = other.as_object();
  if (!members || !others) return data_ == other.data_;
  if (members->size() != others->size()) return false;
  return std::all_of(members->begin(), members->end(), [&](const Member& member) {
    const auto match = std::find_if(others->begin(), others->end(),
                                    [&](const Member& candidate) { return candidate.first == member.first; });
    return match != others->end() && match->second == member.second;
  });
}

// Describes the value for the "invalid type" messages, using the same wording helpers as the
// scalar checks.
std::string Value::found() const {
  struct Visitor {
    std::string operator()(std::nullptr_t) const { return std::string(FOUND_NULL); }
    std::string operator()(bool b) const { return found_bool(b); }
    std::string operator()(const Number& n) const {
      switch (n.kind) {
        case Number::Kind::Unsigned: return found_unsigned(n.u);
        case Number::Kind::Signed: return found_signed(n.i);
        case Number::Kind::Float: break;
      }
      return found_float(n.f);
    }
    std::string operator()(const std::string& s) const { return found_string(s); }
    std::string operator()(const Array&) const { return std::string(FOUND_SEQUENCE); }
    std::string operator()(const Object&) const { return std::string(FOUND_MAP); }
  };
  return std::visit(Visitor{}, data_);
}

namespace {

Number to_number(const NumberToken& token) {
  Number n;
  // Keeps the digits as written, because write_value emits this text and not the parsed number.
  n.text = std::string(token.text);
  switch (token.kind) {
    case NumberKind::Unsigned:
      n.kind = Number::Kind::Unsigned;
      n.u = token.u;
      // The double is filled for integers too, so value_float can read f without looking at the
      // kind.
      n.f = static_cast<double>(token.u);
      break;
    case NumberKind::Signed:
      n.kind = Number::Kind::Signed;
      n.i = token.i;
      n.f = static_cast<double>(token.i);
      break;
    case NumberKind::Float:
      n.kind = Number::Kind::Float;
      n.f = token.f;
      break;
  }
  return n;
}

// Later members win; the stable sort keeps equal keys in arrival order, so the last is kept.
void sort_members(Value::Object& members) {
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Value::Object unique;
  unique.reserve(members.size());
  for (auto& member : members) {
    // Equal keys are neighbours after the sort, so comparing with the last kept one is enough:
    // a:1, b:2, a:3 sorts to a:1, a:3, b:2 and ends as a:3, b:2.
    if (!unique.empty() && unique.back().first == member.first) {
      unique.back().second = std::move(member.second);
    } else {
      unique.push_back(std::move(member));
    }
  }
  members = std::move(unique);
}

// Declared ahead because arrays and objects call it for their contents while it calls them.
Result<void> read_any(Reader& reader, Value& out, ObjectKeys keys);

Result<void> read_array(Reader& reader, Value& out, ObjectKeys keys) {
  Value::Array items;
  bool first = true;
  while (true) {
    auto more = reader.next_element(first);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    // The item is read in place; the reference stays good because nothing else is added to items
    // during the nested read.
    items.emplace_back();
    if (auto ok = read_any(reader, items.back(), keys); !ok) return ok;
  }
  out = Value(std::move(items));
  return {};
}

Result<void> read_object(Reader& reader, Value& out, ObjectKeys keys) {
  Value::Object members;
  bool first = true;
  std::string_view key;
  while (true) {
    auto more = reader.next_key(first, key);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    // The key is copied before anything more is read, since it is a view that a later string may
    // replace.
    members.emplace_back(std::string(key), Value());
    if (auto ok = reader.colon(); !ok) return ok;
    if (auto ok = read_any(reader, members.back().second, keys); !ok) return ok;
  }
  // Without sorting, duplicates stay in the list, which lets a record built from the buffer report
  // them.
  if (keys == ObjectKeys::Sorted) sort_members(members);
  out = Value(std::move(members));
  return {};
}

// Runs body between the brackets. The depth is raised before the opening bracket is taken, so an
// excess level fails at that bracket. Once entered, leave is called on success and failure alike,
// which keeps the count balanced; the closing bracket is taken only after a good body.
template <typename Body>
Result<void> read_nested(Reader& reader, Value& out, ObjectKeys keys, Body body, bool object) {
  if (auto ok = reader.enter(); !ok) return ok;
  reader.bump();
  auto result = body(reader, out, keys);
  reader.leave();
  if (!result) return result;
  return object ? reader.end_object() : reader.end_array();
}

Result<void> read_any(Reader& reader, Value& out, ObjectKeys keys) {
  const int c = reader.peek();
  switch (c) {
    case 'n':
      reader.bump();
      // The value is stored before the remaining letters are checked, so after an error the
      // content of out must not be used.
      out = Value();
      return reader.literal("ull");
    case 't':
    case 'f':
      reader.bump();
      out = Value(c == 't');
      return reader.literal(c == 't' ? "rue" : "alse");
    case '"': {
      auto text = reader.string();
      if (!text) return fail(std::move(text.error()));
      // Copies the text, as the view lasts only until the reader's next string.
      out = Value(std::string(*text));
      return {};
    }
    case '[': return read_nested(reader, out, keys, read_array, false);
    case '{': return read_nested(reader, out, keys, read_object, true);
    case -1: return fail(reader.peek_error("EOF while parsing a value"));
    default: {
      if (c != '-' && (c < '0' || c > '9')) return fail(reader.peek_error("expected value"));
      auto token = reader.number();
      if (!token) return fail(std::move(token.error()));
      out = Value(to_number(*token));
      return {};
    }
  }
}

// A lone surrogate kept in a text is the only UTF-8 form of a code in D800-DFFF: ED A0..BF.
bool holds_lone_surrogate(std::string_view text) {
  for (std::size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1)) {
    // The second byte tells them apart: U+D7FF is ED 9F BF and valid, U+D800 would be ED A0 80. A
    // proper pair is stored as one four-byte character and never matches.
    if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0) return true;
  }
  return false;
}

}  // namespace

Result<void> read_value(Reader& reader, Value& out, ObjectKeys keys) {
  if (keys == ObjectKeys::Sorted) return read_any(reader, out, keys);
  // Named so that it lives until the return; a temporary would end before read_any starts.
  const Reader::KeepLoneSurrogates keep(reader);
  return read_any(reader, out, keys);
}

Result<std::string_view> checked_text(std::string_view text) {
  if (holds_lone_surrogate(text)) return fail(std::string(LONE_SURROGATE));
  return text;
}

// Walks the whole tree and stops at the first text with a lone surrogate.
Result<void> check_texts(const Value& value) {
  if (const std::string* text = value.as_string()) {
    if (auto ok = checked_text(*text); !ok) return fail(std::move(ok.error()));
  } else if (const Value::Array* items = value.as_array()) {
    for (const Value& item : *items) {
      if (auto ok = check_texts(item); !ok) return ok;
    }
  } else if (const Value::Object* members = value.as_object()) {
    for (const auto& [key, member] : *members) {
      // Keys are texts as well and can hold a lone surrogate just as values can.
      if (auto ok = checked_text(key); !ok) return fail(std::move(ok.error()));
      if (auto ok = check_texts(member); !ok) return ok;
    }
  }
  return {};
}

void write_value(Writer& writer, const Value& value) {
  if (value.is_null()) {
    writer.null();
  } else if (const bool* b = value.as_bool()) {
    writer.boolean(*b);
  } else if (const Number* n = value.as_number()) {
    // Writes the stored digits, so 1.50 or a very long number comes out exactly as it was read.
    writer.raw_number(n->text);
  } else if (const std::string* s = value.as_string()) {
    writer.string(*s);
  } else if (const Value::Array* items = value.as_array()) {
    writer.begin_array();
    for (const Value& item : *items) {
      // Announces each item before it is written, as key does for object members; the value itself
      // must follow directly.
      writer.element();
      write_value(writer, item);
    }
    writer.end_array();
  } else if (const Value::Object* members = value.as_object()) {
    writer.begin_object();
    for (const auto& [key, member] : *members) {
      writer.key(key);
      write_value(writer, member);
    }
    writer.end_object();
  }
}

}  // namespace orvel_nuv::json
