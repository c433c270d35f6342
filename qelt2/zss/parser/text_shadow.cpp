#include "qelt2/zss/parser/text_shadow.h"

#include "qelt2/core/number_parse.h"
#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

// The longest run of digits, `.` and `-` at the start of `text`, read as a number; on success
// `text` moves past it and the white space after it.
std::optional<float> take_number(std::string_view& text) {
  std::size_t end = 0;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == '-')) ++end;
  const auto number = parse_finite_f32(text.substr(0, end));
  if (number) text = unicode::trim_start(text.substr(end));
  return number;
}

}  // namespace

std::optional<TextShadow> parse_text_shadow(std::string_view text) {
  text = unicode::trim(text);
  TextShadow shadow;
  const auto x = take_number(text);
  if (!x) return std::nullopt;
  const auto y = take_number(text);
  if (!y) return std::nullopt;
  shadow.offset_x = *x;
  shadow.offset_y = *y;
  shadow.blur = take_number(text).value_or(0.0f);
  const std::string_view color_text = unicode::trim(text);
  if (color_text.empty()) {
    shadow.color = {0, 0, 0, 0.5f};
    return shadow;
  }
  const auto color = parse_color(color_text);
  if (!color) return std::nullopt;
  shadow.color = {color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, color->a / 255.0f};
  return shadow;
}

}  // namespace qelt2::zss
