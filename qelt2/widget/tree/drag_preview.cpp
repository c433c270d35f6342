/*
 * Paints the box that follows the pointer during a drag, on a layer of its own, from the drag
 * state in input_. Text is measured first, since the box grows to fit it.
 */
#include <cmath>
#include <limits>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

namespace dl = render::display_list;

constexpr float kFontSize = 14;
constexpr float kPadding = 12;
constexpr float kMinHeight = 32;
constexpr float kRadius = 8;

// Without a measurer: an average glyph of 0.6 em per character. Characters, not bytes, so a
// Cyrillic label is as wide as a Latin one of the same length.
float fallback_text_width(std::string_view text) {
  // Seven characters give 7 * 14 * 0.6 = 58.8.
  return static_cast<float>(utf8::char_count(text)) * kFontSize * 0.6f;
}

}  // namespace

void WidgetTree::paint_drag_preview(dl::DisplayList& list) const {
  if (!input_.drag) return;
  list.push_layer_local();
  const std::string& text = input_.drag->data.label ? *input_.drag->data.label : input_.drag->data.payload;
  const float text_width = services_.text_measurer
                               ? services_.text_measurer->measure(text, std::numeric_limits<std::size_t>::max(), kFontSize)
                               : fallback_text_width(text);
  // Subtracting the grab offset keeps the grabbed point under the pointer: current (25, 15) with
  // offset (15, 5) puts the corner at (10, 10).
  const float x = input_.drag->current.x - input_.drag->grab_offset.x;
  const float y = input_.drag->current.y - input_.drag->grab_offset.y;
  // Never smaller than the source: a 50 × 30 source with a text width of 58.8 gives 82.8 × 32.
  const float width = std::fmax(input_.drag->source_bounds.width, text_width + 2 * kPadding);
  const float height = std::fmax(input_.drag->source_bounds.height, kMinHeight);
  const auto radii = dl::CornerRadii::all(kRadius);

  list.push_opacity(0.85f);
  // The shadow goes in before the box so that it lies beneath it.
  list.push_rounded_rect({x + 2, y + 2, width, height}, Color{0, 0, 0, 0.4f}, radii);
  list.push_rounded_rect_bordered({x, y, width, height}, Color::from_hex("#2B2D31"), radii,
                                  dl::Border{Color::from_hex("#00B4D8"), 2});
  list.push_text(text, {x + kPadding, y, width - 2 * kPadding, height}, Color::from_hex("#F2F3F5"), kFontSize);
  // Closed in reverse order of opening, opacity before layer.
  list.pop_opacity();
  list.pop_layer();
}

}  // namespace qelt2::widget::tree
