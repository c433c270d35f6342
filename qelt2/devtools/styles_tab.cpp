/*
 * Draws the facts of the selected element, then each stylesheet rule that matches it, into a
 * display list clipped to the panel. A painter carries a vertical cursor through the whole panel:
 * every row moves it down, whether or not the row is drawn, so scrolling only changes where the
 * cursor starts. Rule headers are wrapped by character count before drawing, while declarations
 * take one row each.
 */
#include "qelt2/devtools/styles_tab.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "qelt2/core/number_format.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"
#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"
#include "qelt2/devtools/element_rows.h"
#include "qelt2/devtools/elements_tab.h"
#include "qelt2/devtools/panel.h"
#include "qelt2/devtools/style_value_text.h"
#include "qelt2/zss/matching.h"

namespace qelt2::devtools {
namespace {

using render::display_list::DisplayList;

struct DirtyBit {
  std::uint32_t bit;
  std::string_view name;
};

// The order here is the order of the names in the dirty text.
constexpr std::array<DirtyBit, 2> DIRTY_NAMES{{{widget::DIRTY_LAYOUT, "LAYOUT"}, {widget::DIRTY_PAINT, "PAINT"}}};

// Looks at the three selector forms that can carry a state; for a complex selector it is the state
// of its nested selector. The result is a view, so the selector has to outlive it.
std::optional<std::string_view> pseudo_of(const zss::Selector& selector) {
  if (const auto* s = std::get_if<zss::Selector::ClassPseudo>(&selector.kind)) return s->pseudo;
  if (const auto* s = std::get_if<zss::Selector::TypePseudo>(&selector.kind)) return s->pseudo;
  if (const auto* s = std::get_if<zss::Selector::Complex>(&selector.kind); s && s->selector.pseudo) {
    return *s->selector.pseudo;
  }
  return std::nullopt;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Lines drawn top to bottom; only those overlapping the content are drawn.
struct StylesPainter {
  DisplayList& list;
  // Held by reference, like the list, so a painter must not outlive the rectangle it was built
  // with.
  const Rect& c;
  // Top edge of the next row, in the same coordinates as the content rectangle; it lies above the
  // content while rows are scrolled off.
  float cursor;

  // Both comparisons are strict, so a row that merely touches the top or bottom edge is not drawn.
  bool shows() const { return cursor + ROW_HEIGHT > c.y && cursor < c.y + c.height; }

  void header(std::string_view title) {
    paint_section_header(list, c, cursor, title);
    cursor += ROW_HEIGHT;
  }

  void fact(std::string_view label, const std::string& value) {
    if (shows()) {
      text(list, label, {c.x + 4, cursor + 2, 80, 14}, colors::LABEL_GREY, 12);
      text(list, value, {c.x + 84, cursor + 2, c.width - 88, 14}, colors::TEXT_LIGHT, 12);
    }
    // Advances outside the test: a skipped row must still take its height, or the rows below would
    // move up as it scrolls out.
    cursor += ROW_HEIGHT;
  }

  void line(std::string_view content, float x, float width, const Color& color) {
    if (shows()) text(list, content, {x, cursor + 2, width, 14}, color, 12);
    cursor += ROW_HEIGHT;
  }

  void facts(const widget::tree::Node& node) {
    const widget::Element& e = *node.element;
    const Rect b = e.bounds();
    header("Element Info");
    fact("Type", shown_type_name(e));
    fact("ID", fmt::format("#{}", node.id));
    fact("Classes", e.classes().empty() ? std::string("(none)") : join(e.classes(), " "));
    fact("Bounds", fmt::format("({}, {}) {}x{}", fixed_f64(b.x, 0), fixed_f64(b.y, 0), fixed_f64(b.width, 0),
                               fixed_f64(b.height, 0)));
    fact("Visible", e.is_visible() ? "true" : "false");
    fact("Layout", widget::tree::layout::hint_text(node.layout_hint));
    fact("Dirty", dirty_text(e));
    fact("Children", fmt::format("{}", node.children.size()));
  }

  void rule(const zss::StyleRule& rule, std::size_t per_line) {
    std::string head = rule.selector_text;
    // The sheet's selector text may already name the state.
    if (const auto pseudo = pseudo_of(rule.selector); pseudo && !head.ends_with(fmt::format(":{}", *pseudo))) {
      // A selector text of "button" with the state "hover" becomes "button:hover"; a text already
      // ending in ":hover" stays as it is.
      head += fmt::format(":{}", *pseudo);
    }
    head += " {";
    for (const std::string& piece : wrap_header(head, per_line)) line(piece, c.x + 4, c.width - 12, colors::SELECTOR_BLUE);
    for (const auto& [name, value] : rule.declarations) {
      if (shows()) {
        text(list, fmt::format("{}:", name), {c.x + 16, cursor + 2, 120, 14}, colors::TEXT_LIGHT, 12);
        text(list, format_style_value(value), {c.x + 136, cursor + 2, c.width - 140, 14}, style_value_color(value), 12);
      }
      // Name and value share one row, so the cursor moves once per declaration, drawn or not.
      cursor += ROW_HEIGHT;
    }
    line("}", c.x + 4, c.width - 8, colors::SELECTOR_BLUE);
    cursor += 4;
  }
};

}  // namespace

// Each pass cuts one line off the front until the remainder fits. per_line must be at least 1,
// since a cut of 0 would never shorten the remainder; the panel passes 10 or more.
std::vector<std::string> wrap_header(std::string_view header, std::size_t per_line) {
  std::vector<std::string> lines;
  std::string_view rest = header;
  while (utf8::char_count(rest) > per_line) {
    // Byte offsets of the first `per_line` characters, and the cut after the last separator.
    std::size_t offset = 0;
    std::optional<std::size_t> after_separator;
    for (std::size_t i = 0; i < per_line; ++i) {
      const char32_t c = utf8::decode_at(rest, offset);
      if (c == ',' || c == ' ') after_separator = offset;
    }
    // With per_line 8, ".card, .panel" is cut after the space, giving ".card, " and ".panel".
    // Without a separator among those characters the cut falls inside the word, still on a
    // character boundary.
    const std::size_t cut = after_separator.value_or(offset);
    lines.emplace_back(rest.substr(0, cut));
    rest = unicode::trim_start(rest.substr(cut));
  }
  // Runs for short input too, so an empty header gives one empty line rather than no lines.
  lines.emplace_back(rest);
  return lines;
}

std::string dirty_text(const widget::Element& element) {
  std::string out;
  for (const DirtyBit& d : DIRTY_NAMES) {
    if (!element.is_dirty(d.bit)) continue;
    if (!out.empty()) out += " | ";
    out += d.name;
  }
  return out.empty() ? "clean" : out;
}

void paint_styles_panel(DisplayList& list, const Rect& c, const widget::tree::WidgetTree& tree,
                        const zss::StyleSheet& sheet, std::optional<NodeId> selected, float scroll) {
  list.push_clip(c);
  // No selection, an id without a node and a node without an element all end in the same hint;
  // that early return has to pop the clip as well.
  const widget::tree::Node* node = selected ? tree.node(*selected) : nullptr;
  if (!node || !node->element) {
    text(list, "Select an element to view styles", {c.x + 4, c.y + 20, c.width - 8, 14}, colors::LABEL_GREY, 12);
    list.pop_clip();
    return;
  }
  StylesPainter painter{list, c, c.y - scroll};
  painter.facts(*node);
  painter.cursor += 8;
  painter.header("Matching Rules");
  // Allows 7.2 units per character: a width of 400 gives 388 / 7.2, so 53 characters. The minimum
  // of 10 also keeps a narrow or negative width from reaching the unsigned cast as a negative
  // number.
  const auto per_line = static_cast<std::size_t>(std::max(std::floor((c.width - 12) / 7.2f), 10.0f));
  bool any = false;
  for (const zss::StyleRule& rule : sheet.rules) {
    if (!zss::matches(rule.selector, node->id, tree)) continue;
    any = true;
    painter.rule(rule, per_line);
  }
  // Drawn at the cursor without the visibility test, leaving the clip to hide it when scrolled
  // away.
  if (!any) text(list, "No matching rules", {c.x + 4, painter.cursor + 2, c.width - 8, 14}, colors::LABEL_GREY, 12);
  list.pop_clip();
}

}  // namespace qelt2::devtools
