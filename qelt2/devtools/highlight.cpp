/*
 * Draws translucent outlines over the hovered and the selected element, each with a tag giving its
 * name and size. Ids from the tools' state are looked up in the tree at paint time, so an id whose
 * node is gone draws nothing. The selection comes last and therefore lies on top where the two
 * overlap.
 */
#include "qelt2/devtools/highlight.h"

#include <fmt/format.h>

#include <algorithm>

#include "qelt2/core/number_format.h"
#include "qelt2/core/utf8.h"
#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"

namespace qelt2::devtools {
namespace {

using render::display_list::DisplayList;

constexpr Color HOVER{0.976f, 0.451f, 0.086f, 1};
constexpr Color SELECTION{0.231f, 0.51f, 0.965f, 1};
constexpr Color MARGIN_BAND{0.976f, 0.651f, 0.286f, 0.15f};

// Gives null for an unset id, an id the tree doesn't know or a node without an element, so callers
// need a single check.
const widget::Element* element_of(const widget::tree::WidgetTree& tree, std::optional<NodeId> id) {
  const widget::tree::Node* node = id ? tree.node(*id) : nullptr;
  return node ? node->element.get() : nullptr;
}

void paint_edges(DisplayList& list, const Rect& b, float edge, const Color& color) {
  fill(list, {b.x, b.y, b.width, edge}, color);
  fill(list, {b.x, b.y + b.height - edge, b.width, edge}, color);
  fill(list, {b.x, b.y, edge, b.height}, color);
  fill(list, {b.x + b.width - edge, b.y, edge, b.height}, color);
}

// The top and bottom bands take in the corners while the side bands keep to the box's height, so
// the translucent bands don't overlap and darken there.
void paint_margin_bands(DisplayList& list, const Rect& b, const widget::tree::layout::Margins& m) {
  if (m.top > 0) fill(list, {b.x - m.left, b.y - m.top, b.width + m.left + m.right, m.top}, MARGIN_BAND);
  if (m.bottom > 0) fill(list, {b.x - m.left, b.y + b.height, b.width + m.left + m.right, m.bottom}, MARGIN_BAND);
  if (m.left > 0) fill(list, {b.x - m.left, b.y, m.left, b.height}, MARGIN_BAND);
  if (m.right > 0) fill(list, {b.x + b.width, b.y, m.right, b.height}, MARGIN_BAND);
}

// Nothing for an element without area.
void paint_highlight(DisplayList& list, const widget::Element& element, const Color& base, float edge,
                     bool margins) {
  const Rect b = element.bounds();
  // Written as a negated test so that a NaN size is rejected too.
  if (!(b.width > 0 && b.height > 0)) return;
  if (margins) paint_margin_bands(list, b, element.margin());
  fill(list, b, with_alpha(base, 0.15f));
  paint_edges(list, b, edge, with_alpha(base, 0.6f));
  paint_highlight_label(list, element, b, with_alpha(base, 0.6f));
}

}  // namespace

void paint_highlight_label(DisplayList& list, const widget::Element& element, const Rect& b, const Color& color) {
  const std::string size = fixed_f64(b.width, 0) + "x" + fixed_f64(b.height, 0);
  const std::string label = element.type_name().empty() ? fmt::format("#{} {}", element.id(), size)
                                                         : fmt::format("{} {}", element.type_name(), size);
  // The width is estimated from the character count: "Button 20x10" has 12, giving 6.5 * 12 + 8 =
  // 86.
  const float width = 6.5f * static_cast<float>(utf8::char_count(label)) + 8;
  float y = b.y - 18;
  if (y < 0) y = b.y + b.height + 2;
  // Keeps the tag inside the right edge: at b.x 780 in an 800 wide viewport, an 86 wide tag moves
  // to 714. The outer max puts it at 0 when it is wider than the viewport.
  const float x = std::max(std::min(b.x, list.viewport_width() - width), 0.0f);
  fill(list, {x, y, width, 16}, with_alpha(color, 0.9f), 3);
  text(list, label, {x + 4, y + 2, width - 8, 12}, colors::TEXT_LIGHT, 10);
}

void paint_highlights(DisplayList& list, const DevTools& tools, const widget::tree::WidgetTree& tree) {
  // An element hovered in the viewport takes precedence over a hovered tree row, even when its id
  // no longer resolves.
  const std::optional<NodeId> hover = tools.hovered ? tools.hovered : tools.tree_hover;
  if (hover && hover != tools.selected) {
    if (const widget::Element* element = element_of(tree, hover)) paint_highlight(list, *element, HOVER, 1, false);
  }
  if (const widget::Element* element = element_of(tree, tools.selected)) {
    paint_highlight(list, *element, SELECTION, 2, true);
  }
}

}  // namespace qelt2::devtools
