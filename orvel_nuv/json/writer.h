#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel_nuv::json {

// Writes JSON into memory, compact (no whitespace) or pretty (two spaces per level, members on
// their own lines, empty containers as `{}` and `[]`, no line feed at the end).
// Inside an object call `key` before each value; inside an array call `element`.
class Writer {
 public:
  enum class Style : std::uint8_t { Compact, Pretty };

  explicit Writer(Style style = Style::Compact) : style_(style) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view key);
  void element() { member_start(); }

  void null() { out_ += "null"; }
  void boolean(bool value) { out_ += value ? "true" : "false"; }
  void unsigned_integer(std::uint64_t value);
  void signed_integer(std::int64_t value);
  // The shortest round-trip text with a point or exponent; `null` when not finite.
  void floating(double value);
  void raw_number(std::string_view text) { out_ += text; }
  void string(std::string_view text);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void open(char bracket);
  void close(char bracket);
  void member_start();

  Style style_;
  std::string out_;
  // One entry per open container: whether it has a member yet.
  std::vector<bool> has_members_;
};

}  // namespace orvel_nuv::json
