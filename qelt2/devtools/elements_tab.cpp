/*
 * Paints the widget tree as indented rows into a display list, clipped to the content rectangle.
 * The entry point starts a running y offset above the content by the scroll distance, moves it
 * past the banner while picking, then hands it to a recursive painter. Rows come in pre-order,
 * with children under expanded nodes. The row hit test walks the same order, so a change to row
 * order or height must be made in both.
 */
#include "qelt2/devtools/elements_tab.h"

#include <fmt/format.h>

#include "qelt2/core/utf8.h"
#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"
#include "qelt2/devtools/element_rows.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/one_line.h"

namespace qelt2::devtools {
namespace {

using render::display_list::DisplayList;
using widget::tree::Node;

// Room for each character of a node's id, wide enough for the widest digit at size 10.
constexpr float kIdCharWidth = 7;

std::string row_label(const Node& node) {
  std::string label = shown_type_name(*node.element);
  if (node.label) label = fmt::format("{}(\"{}\")", label, *node.label);
  return node.element->is_visible() ? label : "[hidden] " + label;
}

// Writes at most three classes, so the five classes a to e give ".a.b.c...".
std::string class_text(const std::vector<std::string>& classes) {
  std::string out;
  for (std::size_t i = 0; i < classes.size() && i < 3; ++i) out += "." + classes[i];
  if (classes.size() > 3) out += "...";
  return out;
}

struct TreePainter {
  DisplayList& list;
  const DevTools& tools;
  const widget::tree::WidgetTree& tree;
  const Rect& c;
  float cursor;

  void paint_row(const Node& node, int depth) {
    const float y = cursor;
    // Selection is tested first, so a selected row under the pointer keeps its blue fill.
    if (node.id == tools.selected) {
      fill(list, {c.x, y, c.width, ROW_HEIGHT}, {0.098f, 0.463f, 0.824f, 0.15f});
    } else if (node.id == tools.tree_hover) {
      fill(list, {c.x, y, c.width, ROW_HEIGHT}, {1, 1, 1, 0.05f});
    }
    const float ix = c.x + INDENT * static_cast<float>(depth);
    if (!node.children.empty()) {
      text(list, tools.expanded.contains(node.id) ? "▼" : "▶", {ix, y + 2, 12, 14}, colors::LABEL_GREY, 10);
    }
    const std::string label = row_label(node);
    const float label_x = ix + 14;
    const std::string id = fmt::format("#{}", node.id);
    // The id is laid out from the right edge: "#12" takes 21 pixels and starts 25 before that
    // edge. Its start then limits the name and the classes.
    const float id_width = kIdCharWidth * static_cast<float>(id.size());
    const float id_x = c.x + c.width - id_width - 4;
    // On a narrow panel the name and classes end in an ellipsis before the id, on one line.
    line(label, {label_x, y + 2, id_x - label_x, 14}, node.element->is_visible() ? colors::SELECTOR_BLUE : colors::LABEL_GREY,
         12);
    if (const auto& classes = node.element->classes(); !classes.empty()) {
      // The classes start after an estimated label width, counted in characters and not bytes:
      // Button("save") has 14, so m is 102.
      const float m = 7 * static_cast<float>(utf8::char_count(label)) + 4;
      line(class_text(classes), {label_x + m, y + 2, id_x - label_x - m, 14}, colors::WARM, 12);
    }
    line(id, {id_x, y + 2, id_width, 14}, colors::LABEL_GREY, 10);
  }

  void line(std::string_view content, const Rect& box, const Color& color, float size) const {
    // A deep indent or a long label can use up the room before the id; that text is then left out.
    if (box.width <= 0) return;
    widgets::push_one_line(list, content, box, color, {.size = size}, tree.services().text_measurer);
  }

  void paint(NodeId id, int depth) {
    const Node* node = tree.node(id);
    if (!node || !node->element) return;
    if (cursor + ROW_HEIGHT > c.y && cursor < c.y + c.height) paint_row(*node, depth);
    // The offset also moves on for rows outside the view, or later rows would slide up into their
    // place. A missing node takes no row.
    cursor += ROW_HEIGHT;
    if (!tools.expanded.contains(id)) return;
    for (const NodeId child : node->children) paint(child, depth + 1);
  }
};

}  // namespace

std::string shown_type_name(const widget::Element& element) {
  return element.type_name().empty() ? std::string("Element") : std::string(element.type_name());
}

void paint_elements_tab(DisplayList& list, const Rect& c, const DevTools& tools,
                        const widget::tree::WidgetTree& tree) {
  list.push_clip(c);
  float cursor = c.y - tools.tree_scroll;
  if (tools.picking) {
    fill(list, {c.x, cursor, c.width, ROW_HEIGHT}, colors::ACCENT_BLUE, 3);
    text(list, ">> Pick element (click on viewport) <<", {c.x + 4, cursor + 2, c.width - 8, 14}, colors::TEXT_LIGHT,
         12);
    cursor += PICKER_BANNER;
  }
  if (const auto root = tree.root()) {
    TreePainter painter{list, tools, tree, c, cursor};
    painter.paint(*root, 0);
  }
  list.pop_clip();
}

}  // namespace qelt2::devtools
