/*
 * Reads JSON straight from the input text, with pos_ as the one cursor that all methods move.
 * Containers are walked by asking for the next key or element until the answer is false, then
 * calling end_object or end_array, which takes the closing bracket. Strings without escapes come
 * back as views of the input, while escaped ones are decoded into scratch_ and last only until the
 * next such string. Numbers are scanned once for syntax, and floats are then converted by a quick
 * exact route or by std::from_chars. Line and column are worked out only when an error is made.
 */
#include "orvel_nuv/json/reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>

#include "qelt2/core/utf8.h"

namespace orvel_nuv::json {

namespace {

constexpr std::string_view EOF_VALUE = "EOF while parsing a value";
constexpr std::string_view EOF_STRING = "EOF while parsing a string";

// Bytes that end the plain run of a string: the quote, the backslash, controls and non-ASCII.
constexpr auto STRING_STOP = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = 0x80; c < 0x100; ++c) table[static_cast<std::size_t>(c)] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}();

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_high_surrogate(char32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_low_surrogate(char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// Length of the well-formed UTF-8 sequence at `p`, or 0.
std::size_t utf8_sequence(std::string_view text, std::size_t p) {
  // The cast matters: a plain char may be signed, and bytes from 0x80 up would then compare as
  // negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(p);
  std::size_t length = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 could only begin overlong forms and leads above 0xF4 only code points past
  // U+10FFFF, so they are refused at once.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000;
  else return 0;
  if (p + length > text.size()) return 0;
  // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(p + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(p + i) & 0x3F);
  }
  // The minimum catches overlong forms the lead alone does not: E0 80 80 decodes to 0, below
  // 0x800. ED A0 80 decodes to U+D800, a surrogate, which UTF-8 may not carry.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

Error Reader::at(std::size_t offset, std::string message) const {
  // peek_error passes pos_ + 1, which is one past the end when the input has run out.
  offset = std::min(offset, text_.size());
  const std::string_view before = text_.substr(0, offset);
  const std::size_t newline = before.rfind('\n');
  const std::size_t line_start = newline == std::string_view::npos ? 0 : newline + 1;
  const auto lines = static_cast<std::size_t>(std::count(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(line_start), '\n'));
  return Error{std::move(message), lines + 1, offset - line_start};
}

Error Reader::error(std::string message) const { return at(pos_, std::move(message)); }
// The byte being looked at has not been taken yet, so one is added to make the column name that
// byte.
Error Reader::peek_error(std::string message) const { return at(pos_ + 1, std::move(message)); }

Error Reader::place(Error error) const {
  // An error placed deeper down keeps its own position, since the reader may have moved since.
  if (error.placed()) return error;
  return at(pos_, std::move(error.message));
}

Result<void> Reader::enter() {
  // The container that would bring the count to zero is refused, and the count is put back so that
  // a refusal changes nothing.
  if (--depth_left_ == 0) {
    ++depth_left_;
    return fail(peek_error("recursion limit exceeded"));
  }
  return {};
}

// After a comma that was taken, where no key string follows.
Result<bool> Reader::next_key_after_comma() {
  // Each path here fails; the bool in the result type only matches what the callers return.
  const int c = peek();
  if (c == '}') return fail(peek_error("trailing comma"));
  if (c < 0) return fail(peek_error(std::string(EOF_VALUE)));
  return fail(peek_error("key must be a string"));
}

// Returns true with the key read, or false at the closing brace, which is left for end_object. The
// flag first is true until a member has begun and decides whether a comma is required or out of
// place.
Result<bool> Reader::next_key_slow(bool& first, std::string_view& key) {
  int c = peek();
  if (c == '}') return false;
  // In {,"a":1} the comma comes while first is still true, so it falls through and is reported as
  // a key that is not a string.
  if (c == ',' && !first) {
    bump();
    c = peek();
  } else if (c >= 0) {
    if (!first) return fail(peek_error("expected `,` or `}`"));
    first = false;
  } else {
    return fail(peek_error("EOF while parsing an object"));
  }
  if (c == '"') {
    auto text = string();
    if (!text) return fail(std::move(text.error()));
    // The key may be a view into scratch_, so it has to be used or copied before another escaped
    // string is read.
    key = *text;
    return true;
  }
  // Reached only after a comma, as an empty object has already returned above.
  if (c == '}') return fail(peek_error("trailing comma"));
  if (c < 0) return fail(peek_error(std::string(EOF_VALUE)));
  return fail(peek_error("key must be a string"));
}

Result<void> Reader::colon_slow() {
  // There is no success path: this only tells the end of input from a wrong byte.
  const int c = peek();
  return fail(peek_error(c < 0 ? "EOF while parsing an object" : "expected `:`"));
}

// After a comma that was taken: what follows is the end, a trailing comma or nothing.
Result<bool> Reader::next_element_after_comma() {
  const int c = peek();
  if (c == ']') return fail(peek_error("trailing comma"));
  return fail(peek_error(std::string(EOF_VALUE)));
}

// Works like next_key_slow, but stops in front of the element without reading it. [1 2] fails here
// for the missing comma.
Result<bool> Reader::next_element_slow(bool& first) {
  int c = peek();
  if (c == ']') return false;
  if (c == ',' && !first) {
    bump();
    c = peek();
  } else if (c >= 0) {
    if (!first) return fail(peek_error("expected `,` or `]`"));
    first = false;
  } else {
    return fail(peek_error("EOF while parsing a list"));
  }
  if (c == ']') return fail(peek_error("trailing comma"));
  if (c < 0) return fail(peek_error(std::string(EOF_VALUE)));
  // True promises only that some byte other than a closing bracket follows. For [,1] the comma is
  // left for the value reader to refuse.
  return true;
}

// Also meets callers that stop before the last member, so a further comma or other content has to
// be an error here.
Result<void> Reader::end_object() {
  const int c = peek();
  if (c == '}') {
    bump();
    return {};
  }
  if (c == ',') return fail(peek_error("trailing comma"));
  return fail(peek_error(c < 0 ? "EOF while parsing an object" : "trailing characters"));
}

Result<void> Reader::end_array() {
  const int c = peek();
  if (c == ']') {
    bump();
    return {};
  }
  if (c == ',') {
    // The comma is taken first, so the error names what follows it, whereas end_object names the
    // comma itself.
    bump();
    return fail(peek_error(peek() == ']' ? "trailing comma" : "trailing characters"));
  }
  return fail(peek_error(c < 0 ? "EOF while parsing a list" : "trailing characters"));
}


// Past the plain run: non-ASCII is checked, an escape switches to the decoding road.
Result<std::string_view> Reader::string_slow(std::size_t start) {
  // start is the first byte after the opening quote, while pos_ may already be past a checked
  // plain run.
  auto stop = to_quote_or_escape();
  if (!stop) return fail(std::move(stop.error()));
  // start is handed on so that the bytes before the first backslash are not lost.
  if (*stop == '\\') return escaped_string(start);
  ++pos_;
  // pos_ is now behind the closing quote, hence the one less.
  return text_.substr(start, pos_ - 1 - start);
}

// Moves over plain bytes and well-formed UTF-8 to the next `"` or `\\`, which is left in place.
Result<char> Reader::to_quote_or_escape() {
  while (pos_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (!STRING_STOP[c]) {
      ++pos_;
      continue;
    }
    if (c == '"' || c == '\\') return static_cast<char>(c);
    // Only controls and bytes from 0x80 up get this far. A successful length is never 0, so the
    // loop moves forward each time.
    auto length = raw_sequence();
    if (!length) return fail(std::move(length.error()));
    pos_ += *length;
  }
  return fail(error(std::string(EOF_STRING)));
}

// At a control byte or the lead of a non-ASCII character: the length of a well-formed UTF-8
// sequence; controls must be escaped.
Result<std::size_t> Reader::raw_sequence() {
  if (static_cast<unsigned char>(text_[pos_]) < 0x20) {
    // The control byte is counted as read, so the error column names it. A malformed sequence
    // below is reported without moving.
    ++pos_;
    return fail(error("control character (\\u0000-\\u001F) found while parsing a string"));
  }
  const std::size_t length = utf8_sequence(text_, pos_);
  if (length == 0) return fail(error("invalid unicode code point"));
  return length;
}

Result<char32_t> Reader::hex4() {
  // With fewer than four bytes left the input is treated as cut short, even if one of them is a
  // quote, and the error stands at the end of the text.
  if (pos_ + 4 > text_.size()) {
    pos_ = text_.size();
    return fail(error(std::string(EOF_STRING)));
  }
  char32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // The digit is taken before it is checked, so the error stands after the wrong one.
    const int digit = hex_value(text_[pos_++]);
    if (digit < 0) return fail(error("invalid escape"));
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value;
}

// After `\u`: the code point, a surrogate pair taken whole. A lone surrogate is refused, or
// given as it is while lone ones are kept.
Result<char32_t> Reader::unicode_escape() {
  auto code = hex4();
  if (!code) return code;
  // A low half that comes first has no partner, since a proper pair is consumed whole from its
  // high half.
  if (is_low_surrogate(*code)) {
    if (keep_lone_) return code;
    return fail(error(std::string(LONE_SURROGATE)));
  }
  if (!is_high_surrogate(*code)) return code;
  return paired_surrogate(*code);
}

Result<char32_t> Reader::paired_surrogate(char32_t high) {
  const bool escape_follows = pos_ + 2 <= text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u';
  if (keep_lone_) {
    // What follows is read as an escape of its own unless it is the partner.
    const std::size_t after_high = pos_;
    if (escape_follows) {
      pos_ += 2;
      // D83D with DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A failing hex4 is ignored
      // here, because the rewind below makes the caller meet the same escape again and report it.
      if (auto low = hex4(); low && is_low_surrogate(*low)) return 0x10000 + ((high - 0xD800) << 10) + (*low - 0xDC00);
    }
    // Without this rewind an escape that is no partner would be swallowed: D83D followed by the
    // escape for "A" must yield both.
    pos_ = after_high;
    return high;
  }
  if (!escape_follows) {
    // Counts the unexpected byte as read, unless the input has already ended.
    pos_ = std::min(pos_ + 1, text_.size());
    return fail(error("unexpected end of hex escape"));
  }
  pos_ += 2;
  auto low = hex4();
  if (!low) return low;
  if (!is_low_surrogate(*low)) return fail(error(std::string(LONE_SURROGATE)));
  return 0x10000 + ((high - 0xD800) << 10) + (*low - 0xDC00);
}

// The slow road: from the first backslash on, the text is decoded into the scratch buffer.
Result<std::string_view> Reader::escaped_string(std::size_t start) {
  // This overwrites the previous decoded string, so older views into scratch_ no longer hold their
  // text.
  scratch_.assign(text_.substr(start, pos_ - start));
  while (pos_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (!STRING_STOP[c]) {
      scratch_ += static_cast<char>(c);
      ++pos_;
      continue;
    }
    if (c == '"') {
      ++pos_;
      return std::string_view(scratch_);
    }
    // Raw non-ASCII is copied whole once checked, so its continuation bytes are never looked at as
    // stops of their own.
    if (c < 0x20 || c >= 0x80) {
      auto length = raw_sequence();
      if (!length) return fail(std::move(length.error()));
      scratch_.append(text_.substr(pos_, *length));
      pos_ += *length;
      continue;
    }
    ++pos_;
    if (pos_ >= text_.size()) return fail(error(std::string(EOF_STRING)));
    const char escape = text_[pos_++];
    switch (escape) {
      case '"': scratch_ += '"'; break;
      case '\\': scratch_ += '\\'; break;
      case '/': scratch_ += '/'; break;
      case 'b': scratch_ += '\b'; break;
      case 'f': scratch_ += '\f'; break;
      case 'n': scratch_ += '\n'; break;
      case 'r': scratch_ += '\r'; break;
      case 't': scratch_ += '\t'; break;
      case 'u': {
        auto code = unicode_escape();
        if (!code) return fail(std::move(code.error()));
        // While keep_lone_ is set, the code passed here can be a single surrogate half.
        qelt2::utf8::append(scratch_, *code);
        break;
      }
      default: return fail(error("invalid escape"));
    }
  }
  return fail(error(std::string(EOF_STRING)));
}

// Syntax only: a dropped text may hold any escape the grammar allows, lone surrogates included.
Result<void> Reader::skip_string() {
  bump();
  while (true) {
    auto stop = to_quote_or_escape();
    if (!stop) return fail(std::move(stop.error()));
    // Steps over the quote or the backslash that stopped the run, so an escaped quote is then
    // taken as an escape and does not end the string.
    ++pos_;
    if (*stop == '"') return {};
    if (pos_ >= text_.size()) return fail(error(std::string(EOF_STRING)));
    const char escape = text_[pos_++];
    if (escape == 'u') {
      // Each group of four hex digits is checked alone; the halves of a pair are neither joined
      // nor matched.
      if (auto code = hex4(); !code) return fail(std::move(code.error()));
    } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
      return fail(error("invalid escape"));
    }
  }
}

// The exact road: at most 15 significant digits and no exponent make the digits and the power
// of ten both exact doubles, so one division rounds correctly.
bool Reader::Decimal::exact(double& out) const {
  static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // 1e22 is the last power of ten that a double holds exactly, and 15 digits stay below 2^53. For
  // 2.50 the mantissa 250 is divided by 100.
  if (exponent || significant > 15 || fraction > 22) return false;
  out = static_cast<double>(mantissa) / POWERS[fraction];
  return true;
}

Result<NumberToken> Reader::scan_number() {
  Decimal unused;
  // Serves callers that need only the syntax or the integer value: a Float token comes back
  // without its value worked out.
  return scan_number(unused);
}

// One pass over the token: the integer part's value (and whether it overflows) and, for the exact
// road, all digits as one integer. Past 19 digits the mantissa wraps, but it is used only up to 15.
// The digit loops work on locals: a member written between byte reads would be stored each time.
Result<NumberToken> Reader::scan_number(Decimal& decimal) {
  const std::string_view text = text_;
  // The -1 past the end is no digit, point or exponent letter, so the loops stop there without a
  // bounds test of their own.
  const auto byte_at = [text](std::size_t i) -> int {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
  };
  const std::size_t start = pos_;
  const bool negative = text[pos_] == '-';
  if (negative) ++pos_;
  if (pos_ >= text.size()) return fail(error(std::string(EOF_VALUE)));
  if (!is_digit(byte_at(pos_))) {
    // The wrong byte is counted as read, so the column names it.
    ++pos_;
    return fail(error("invalid number"));
  }
  std::size_t p = pos_;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  int significant = 0;
  if (text[p] == '0') {
    // A leading zero must stand alone, so 01 is refused. For 0.5 both magnitude and significant
    // stay 0 here.
    ++p;
    if (is_digit(byte_at(p))) {
      pos_ = p;
      return fail(peek_error("invalid number"));
    }
  } else {
    // 19 digits always fit 64 bits; only longer runs are checked for overflow.
    int c = byte_at(p);
    for (; is_digit(c) && significant < 19; c = byte_at(++p)) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
      ++significant;
    }
    // With 20 digits 18446744073709551615 still fits and 18446744073709551616 sets the flag, which
    // later sends the token to Float.
    for (; is_digit(c); c = byte_at(++p)) {
      overflow |= __builtin_mul_overflow(magnitude, 10, &magnitude);
      overflow |= __builtin_add_overflow(magnitude, static_cast<std::uint64_t>(c - '0'), &magnitude);
      ++significant;
    }
  }
  // The fraction digits go on from the integer part in a separate variable, so magnitude stays the
  // plain integer value.
  std::uint64_t mantissa = magnitude;
  int fraction = 0;
  int c = byte_at(p);
  const bool point = c == '.';
  if (point) {
    c = byte_at(++p);
    if (!is_digit(c)) {
      pos_ = p;
      return fail(peek_error(c < 0 ? std::string(EOF_VALUE) : "invalid number"));
    }
    for (; is_digit(c); c = byte_at(++p)) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      // Zeros before the first nonzero digit do not count: 0.0015 ends with mantissa 15,
      // significant 2 and fraction 4, that is 15 / 10^4.
      significant += mantissa != 0;
      ++fraction;
    }
  }
  decimal = {mantissa, significant, fraction, c == 'e' || c == 'E'};
  pos_ = p;
  if (decimal.exponent) {
    // The exponent is checked only for its form; its value is left to the conversion in number().
    ++pos_;
    if (byte_at(pos_) == '+' || byte_at(pos_) == '-') ++pos_;
    if (byte_at(pos_) < 0) return fail(error(std::string(EOF_VALUE)));
    if (!is_digit(byte_at(pos_))) {
      ++pos_;
      return fail(error("invalid number"));
    }
    while (is_digit(byte_at(pos_))) ++pos_;
  }
  NumberToken token;
  token.text = text.substr(start, pos_ - start);
  // Integers too large for 64 bits are not an error; they become floats.
  if (!point && !decimal.exponent && !overflow) {
    if (!negative) {
      token.kind = NumberKind::Unsigned;
      token.u = magnitude;
      return token;
    }
    // -0 falls through to Float, since an integer would lose the sign. The bound is 2^63, as the
    // lowest signed value has a magnitude one above the highest.
    if (magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)) {
      token.kind = NumberKind::Signed;
      // The subtraction wraps in unsigned arithmetic, so the lowest value converts without
      // overflowing a signed type.
      token.i = static_cast<std::int64_t>(0 - magnitude);
      return token;
    }
  }
  token.kind = NumberKind::Float;
  return token;
}

Result<NumberToken> Reader::number() {
  Decimal decimal;
  auto scanned = scan_number(decimal);
  // Integer tokens already carry their value; only floats need converting.
  if (!scanned || scanned->kind != NumberKind::Float) return scanned;
  NumberToken& token = *scanned;
  const bool negative = token.text[0] == '-';
  if (decimal.exact(token.f)) {
    // The decimal holds no sign, so it is applied here, which also turns -0 into -0.0.
    if (negative) token.f = -token.f;
    return token;
  }
  const auto [end, ec] = std::from_chars(token.text.data(), token.text.data() + token.text.size(), token.f);
  (void)end;
  // from_chars uses this one code for both too large and too small and leaves token.f untouched,
  // so the text itself has to tell which it was.
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is an error.
    const std::size_t e = token.text.find_first_of("eE");
    const std::string_view mantissa = token.text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = token.text.substr(e + 1);
      const bool minus = !digits.empty() && digits[0] == '-';
      if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
      // The cap keeps an endless run of exponent digits from overflowing, while staying far beyond
      // what a double can reach.
      for (char d : digits) exponent = std::min(exponent * 10 + (d - '0'), 1L << 40);
      if (minus) exponent = -exponent;
    }
    // The power of ten of the first significant digit decides: below one it is underflow,
    // however the digits are written ("0.000…1" or "1e-401").
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // 123.4 has its first digit two places above the units, so the order is 2; 0.001 gives -3.
    const long order = first == std::string_view::npos ? -1
                       : first < point              ? static_cast<long>(point - first) - 1
                                                    : -static_cast<long>(first - point);
    // 1e400 sums to 400 and fails, while 0.001e-400 sums to -403 and becomes zero with its sign
    // kept.
    if (order + exponent > 0) return fail(error("number out of range"));
    token.f = negative ? -0.0 : 0.0;
  }
  return token;
}

// Where the literal is misspelt or cut short, the error stands after the first wrong byte.
Result<void> Reader::literal_slow(std::string_view rest) {
  for (char expected : rest) {
    if (pos_ >= text_.size()) return fail(error(std::string(EOF_VALUE)));
    // For nulx the x is taken and then refused, so the error stands at column 4; nul alone reports
    // the end of input.
    if (text_[pos_++] != expected) return fail(error("expected ident"));
  }
  return {};
}

// Describes the value at hand as the wrong type. Scalars are read fully, so the error stands
// behind them, and a malformed one reports its own syntax error instead. Arrays and objects are
// named by their opening bracket without being read.
Error Reader::invalid_type(std::string_view expected) {
  const int c = peek();
  std::string found;
  switch (c) {
    case 'n':
      bump();
      if (auto ok = literal("ull"); !ok) return ok.error();
      found = FOUND_NULL;
      break;
    case 't':
    case 'f': {
      bump();
      if (auto ok = literal(c == 't' ? "rue" : "alse"); !ok) return ok.error();
      found = found_bool(c == 't');
      break;
    }
    case '"': {
      auto text = string();
      if (!text) return text.error();
      found = found_string(*text);
      break;
    }
    case '[': found = FOUND_SEQUENCE; break;
    case '{': found = FOUND_MAP; break;
    case -1: return peek_error(std::string(EOF_VALUE));
    default: {
      if (c != '-' && !is_digit(c)) return peek_error("expected value");
      auto token = number();
      if (!token) return token.error();
      switch (token->kind) {
        case NumberKind::Unsigned: found = found_unsigned(token->u); break;
        case NumberKind::Signed: found = found_signed(token->i); break;
        case NumberKind::Float: found = found_float(token->f); break;
      }
    }
  }
  // The json:: prefix is needed because the member function hides the free one of the same name.
  return error(json::invalid_type(found, expected));
}

// Walks over one value of any kind, still checking its syntax, so an ignored field cannot hide
// broken JSON.
Result<void> Reader::skip_value() {
  const int c = peek();
  switch (c) {
    case 'n': bump(); return literal("ull");
    case 't': bump(); return literal("rue");
    case 'f': bump(); return literal("alse");
    case '"': return skip_string();
    case '[': {
      // enter comes before the bracket is taken, so a depth error names the bracket itself.
      if (auto ok = enter(); !ok) return ok;
      bump();
      bool first = true;
      while (true) {
        auto more = next_element(first);
        if (!more) return fail(std::move(more.error()));
        if (!*more) break;
        if (auto ok = skip_value(); !ok) return ok;
      }
      leave();
      return end_array();
    }
    case '{': {
      if (auto ok = enter(); !ok) return ok;
      bump();
      // Keys are read by the ordinary string reader, not by skip_string, so lone surrogates have
      // to be let through here as they are for skipped values.
      const KeepLoneSurrogates keys(*this);
      bool first = true;
      std::string_view key;
      while (true) {
        auto more = next_key(first, key);
        if (!more) return fail(std::move(more.error()));
        if (!*more) break;
        if (auto ok = colon(); !ok) return ok;
        if (auto ok = skip_value(); !ok) return ok;
      }
      leave();
      return end_object();
    }
    case -1: return fail(peek_error(std::string(EOF_VALUE)));
    default: {
      if (c != '-' && !is_digit(c)) return fail(peek_error("expected value"));
      // Only the form is checked, so a skipped 1e400 passes although number() would refuse it.
      auto token = scan_number();
      if (!token) return fail(std::move(token.error()));
      return {};
    }
  }
}

Result<void> Reader::finish() {
  // To be called once the outermost value has been read; anything but the end of input then counts
  // as trailing.
  if (peek() >= 0) return fail(peek_error("trailing characters"));
  return {};
}

}  // namespace orvel_nuv::json
