/*
 * Appends JSON tokens straight to one string, with no tree in between. A stack of flags, one per
 * open container, decides where commas, line feeds and indents go: opening pushes a flag, closing
 * pops it, and the start of a member reads and sets the top one. Values add no separators of their
 * own, so inside a container each must follow `key` or `element`.
 */
#include "orvel_nuv/json/writer.h"

#include <charconv>
#include <cmath>

#include "orvel_nuv/json/float_text.h"

namespace orvel_nuv::json {

void Writer::open(char bracket) {
  out_ += bracket;
  has_members_.push_back(false);
}

void Writer::close(char bracket) {
  // Read before the pop, while the indent uses the depth after it, so the bracket lines up with
  // the line that opened it. Needs an open container.
  const bool had_members = has_members_.back();
  has_members_.pop_back();
  if (style_ == Style::Pretty && had_members) {
    out_ += '\n';
    out_.append(has_members_.size() * 2, ' ');
  }
  out_ += bracket;
}

void Writer::member_start() {
  if (has_members_.empty()) return;
  if (has_members_.back()) out_ += ',';
  has_members_.back() = true;
  if (style_ == Style::Pretty) {
    out_ += '\n';
    out_.append(has_members_.size() * 2, ' ');
  }
}

void Writer::key(std::string_view key) {
  member_start();
  string(key);
  out_ += style_ == Style::Pretty ? ": " : ":";
}

void Writer::unsigned_integer(std::uint64_t value) {
  // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room and its
  // error code is not looked at.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void Writer::signed_integer(std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void Writer::floating(double value) {
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) {
    null();
    return;
  }
  out_ += float_text(value);
}

void Writer::string(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out_ += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass as they are, so UTF-8 text is not escaped; as a signed char they
    // would compare below 0x20.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\t': out_ += "\\t"; break;
      case '\n': out_ += "\\n"; break;
      case '\f': out_ += "\\f"; break;
      case '\r': out_ += "\\r"; break;
      default:
        out_ += "\\u00";
        out_ += HEX[c >> 4];
        out_ += HEX[c & 0xF];
    }
  }
  out_.append(text.substr(run));
  out_ += '"';
}

}  // namespace orvel_nuv::json
