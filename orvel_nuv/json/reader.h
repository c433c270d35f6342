#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "orvel_nuv/json/error.h"

namespace orvel_nuv::json {

// One JSON number token, classified as written: a non-negative integer that fits 64 bits,
// a negative one that fits, or anything else (fraction, exponent, too big, "-0") as a float.
enum class NumberKind : std::uint8_t { Unsigned, Signed, Float };

// The refusal of a `\u` escape of a surrogate that has no partner.
inline constexpr std::string_view LONE_SURROGATE = "lone leading surrogate in hex escape";

struct NumberToken {
  NumberKind kind = NumberKind::Unsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
  std::string_view text;
};

// The pull tokenizer over one whole body. It keeps the byte offset and the open depth; line
// and column are worked out only when an error is placed.
class Reader {
 public:
  // Opening the 128th array or object inside 127 open ones fails.
  static constexpr int MAX_DEPTH = 128;

  explicit Reader(std::string_view text) : text_(text) {}

  // Skips whitespace and gives the next byte, or -1 at the end.
  int peek() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
      ++pos_;
    }
    return -1;
  }
  void bump() { ++pos_; }
  // The byte offset, and going back to one taken earlier (to read a skipped value again).
  std::size_t offset() const { return pos_; }
  void seek(std::size_t offset) { pos_ = offset; }

  // Errors at the offset, and one byte further (on the byte just peeked at).
  Error error(std::string message) const;
  Error peek_error(std::string message) const;
  // Places an error that has no position yet at the offset.
  Error place(Error error) const;

  // Opening an array or object: fails at the 128th open level.
  Result<void> enter();
  void leave() { ++depth_left_; }

  // Member and element iteration after the opening bracket was taken.
  // `next_key` gives false at `}` (left in place); the key is a view that lives until the next string read.
  Result<bool> next_key(bool& first, std::string_view& key) {
    const int c = peek();
    if (c == ',' && !first) {
      bump();
      if (peek() == '"') return key_string(key);
      return next_key_after_comma();
    } else if (c == '"' && first) {
      first = false;
      return key_string(key);
    }
    return next_key_slow(first, key);
  }
  // Takes the next member's key when it is written exactly as `expected` (a plain key: no quote,
  // backslash or control), else takes nothing. Records mostly arrive in field order, so trying the
  // expected key first spares `next_key`'s scan and the field lookup.
  bool next_key_is(bool& first, std::string_view expected) {
    const std::size_t before = pos_;
    if (!first) {
      if (peek() != ',') return false;
      bump();
    }
    const bool at_string = peek() == '"';
    const std::size_t quote = pos_ + 1 + expected.size();
    if (at_string && quote < text_.size() && text_[quote] == '"' &&
        std::memcmp(text_.data() + pos_ + 1, expected.data(), expected.size()) == 0) {
      pos_ = quote + 1;
      first = false;
      return true;
    }
    pos_ = before;
    return false;
  }
  Result<void> colon() {
    if (peek() == ':') {
      bump();
      return {};
    }
    return colon_slow();
  }
  Result<bool> next_element(bool& first) {
    const int c = peek();
    if (c == ',' && !first) {
      bump();
      const int next = peek();
      if (next >= 0 && next != ']') return true;
      return next_element_after_comma();
    }
    if (c >= 0 && c != ']' && c != ',' && first) {
      first = false;
      return true;
    }
    return next_element_slow(first);
  }
  Result<void> end_object();
  Result<void> end_array();

  // At a peeked `"`: the decoded text.
  Result<std::string_view> string() {
    bump();
    const std::size_t start = pos_;
    pos_ = plain_run(text_, pos_);
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return text_.substr(start, pos_ - 1 - start);
      }
      if (c < 0x20 || c >= 0x80 || c == '\\') break;
      ++pos_;
    }
    return string_slow(start);
  }
  // At a peeked `-` or digit.
  Result<NumberToken> number();
  // The same token's extent and integer value; a float's value is not worked out, so it
  // cannot be out of range.
  Result<NumberToken> scan_number();
  // After the first letter was taken: the rest of `null`, `true`, `false`.
  Result<void> literal(std::string_view rest) {
    if (text_.substr(pos_, rest.size()) == rest) {
      pos_ += rest.size();
      return {};
    }
    return literal_slow(rest);
  }

  // The invalid-type error for the value ahead, spelling what was found. Scalars are
  // consumed, as the error's position is after them; brackets are not.
  Error invalid_type(std::string_view expected);
  // Reads and drops one value: it must be well-formed, but numbers out of range and lone
  // surrogate escapes (in keys too) are syntax, not errors.
  Result<void> skip_value();
  // After the body's value: only whitespace may follow.
  Result<void> finish();

  // While one lives, a lone surrogate escape is decoded as its own code unit instead of refused:
  // for values that are skipped, or buffered for a typed reader that refuses it where it reads
  // the text (`checked_text`).
  class KeepLoneSurrogates {
   public:
    explicit KeepLoneSurrogates(Reader& reader) : reader_(reader), before_(reader.keep_lone_) {
      reader.keep_lone_ = true;
    }
    ~KeepLoneSurrogates() { reader_.keep_lone_ = before_; }
    KeepLoneSurrogates(const KeepLoneSurrogates&) = delete;
    KeepLoneSurrogates& operator=(const KeepLoneSurrogates&) = delete;

   private:
    Reader& reader_;
    bool before_;
  };

 private:
  // Skips 8 bytes at a time while none of them is a quote, a backslash, a control or non-ASCII,
  // and stops on the first such byte of a word. The subtractions only mark bytes after a special
  // one falsely, so the lowest mark (the first byte, read little-endian) is exact.
  static std::size_t plain_run(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    constexpr std::uint64_t HIGH = 0x8080808080808080ull;
    while (pos + 8 <= text.size()) {
      std::uint64_t x;
      std::memcpy(&x, text.data() + pos, 8);
      if constexpr (std::endian::native == std::endian::big) x = std::byteswap(x);
      const std::uint64_t quote = x ^ (ONES * '"');
      const std::uint64_t backslash = x ^ (ONES * '\\');
      const std::uint64_t special =
          (((quote - ONES) & ~quote) | ((backslash - ONES) & ~backslash) | (x - ONES * 0x20) | x) & HIGH;
      if (special) return pos + static_cast<std::size_t>(std::countr_zero(special)) / 8;
      pos += 8;
    }
    return pos;
  }
  Result<bool> key_string(std::string_view& key) {
    auto text = string();
    if (!text) return fail(std::move(text.error()));
    key = *text;
    return true;
  }
  // A number's digits as one integer, with how many are significant and how many follow the
  // point; without an exponent and with few digits the value is one exact division.
  struct Decimal {
    std::uint64_t mantissa = 0;
    int significant = 0;
    int fraction = 0;
    bool exponent = false;

    bool exact(double& out) const;
  };
  Result<NumberToken> scan_number(Decimal& decimal);
  Result<void> literal_slow(std::string_view rest);
  Result<bool> next_key_slow(bool& first, std::string_view& key);
  Result<bool> next_key_after_comma();
  Result<void> colon_slow();
  Result<bool> next_element_slow(bool& first);
  Result<bool> next_element_after_comma();
  Result<std::string_view> string_slow(std::size_t start);
  Error at(std::size_t offset, std::string message) const;
  Result<std::string_view> escaped_string(std::size_t start);
  Result<std::size_t> raw_sequence();
  Result<char> to_quote_or_escape();
  Result<char32_t> hex4();
  Result<char32_t> unicode_escape();
  Result<char32_t> paired_surrogate(char32_t high);
  Result<void> skip_string();

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_left_ = MAX_DEPTH;
  bool keep_lone_ = false;
  std::string scratch_;
};

}  // namespace orvel_nuv::json
