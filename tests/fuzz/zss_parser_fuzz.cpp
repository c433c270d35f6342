// Feeds arbitrary bytes to the style-sheet parser and to the value readers the style engine
// calls on substituted texts; none of them may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qelt2/animation/easing.h"
#include "qelt2/core/color.h"
#include "qelt2/zss/parser/duration.h"
#include "qelt2/zss/parser/stylesheet.h"
#include "qelt2/zss/parser/text_shadow.h"
#include "qelt2/zss/parser/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qelt2::zss::ParseCursor cursor{text};
  const auto sheet = qelt2::zss::parse_stylesheet(cursor);
  for (const auto& rule : sheet.rules) {
    for (const auto& [name, value] : rule.declarations) {
      if (const auto* gradient = value.get_if<qelt2::zss::StyleValue::Gradient>()) {
        gradient->gradient.color_at(0.5f);
      }
    }
  }
  qelt2::zss::classify_value(text);
  qelt2::zss::parse_text_shadow(text);
  qelt2::zss::parse_duration(text);
  qelt2::animation::Easing::parse(text);
  qelt2::Color::from_hex(text);
  return 0;
}
