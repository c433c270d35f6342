#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/error.h"

namespace orvel_nuv::json {

// One JSON number token, classified as written: a non-negative integer that fits 64 bits,
// a negative one that fits, or anything else (fraction, exponent, too big, "-0") as a float.
enum class NumberKind : std::uint8_t { Unsigned, Signed, Float };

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
  std::size_t offset() const { return pos_; }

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
  Result<bool> next_key(bool& first, std::string_view& key);
  Result<void> colon();
  Result<bool> next_element(bool& first);
  Result<void> end_object();
  Result<void> end_array();

  // At a peeked `"`: the decoded text.
  Result<std::string_view> string();
  // At a peeked `-` or digit.
  Result<NumberToken> number();
  // After the first letter was taken: the rest of `null`, `true`, `false`.
  Result<void> literal(std::string_view rest);

  // The invalid-type error for the value ahead, spelling what was found. Scalars are
  // consumed, as the error's position is after them; brackets are not.
  Error invalid_type(std::string_view expected);
  // Reads and drops one value.
  Result<void> skip_value();
  // After the body's value: only whitespace may follow.
  Result<void> finish();

 private:
  Error at(std::size_t offset, std::string message) const;
  Result<std::string_view> escaped_string(std::size_t start);
  Result<void> skip_string();

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_left_ = MAX_DEPTH;
  std::string scratch_;
};

}  // namespace orvel_nuv::json
