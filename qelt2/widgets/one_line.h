#pragma once

// A label kept to one line: where it would run past its box, the part that fits is drawn
// with an ellipsis after it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/label_width.h"

namespace qelt2::widgets {

inline constexpr std::string_view ELLIPSIS = "…";

// The bytes of the text that stay, and whether an ellipsis follows them.
struct LineCut {
  std::size_t kept = 0;
  bool ellipsis = false;
};

struct LineFont {
  float size = 14;
  std::uint16_t weight = 400;
  std::optional<std::string_view> family{};
};

// Cuts at the first line feed or where the characters' widths (`width_of`, the width of a
// piece as drawn) pass `width` less the ellipsis; the kept part loses its trailing blanks.
LineCut cut_to_line(std::string_view text, float width, const std::function<float(std::string_view)>& width_of);

// The text with every word (a run between spaces and line feeds) wider than `width` cut as
// `cut_to_line` cuts it, so that wrapping never has to break a word.
std::string cut_long_words(std::string_view text, float width, const std::function<float(std::string_view)>& width_of);

// Draws the text on one line, vertically centred in the box. Without a measurer (no window
// yet) the text is drawn whole.
void push_one_line(render::display_list::DisplayList& list, std::string_view text, const Rect& box, const Color& color,
                   const LineFont& font, const std::shared_ptr<text::TextMeasurer>& measurer);

}  // namespace qelt2::widgets
