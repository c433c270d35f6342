/*
 * Renders a layout hint as one line of text. The visitor picks the overload for the hint's
 * alternative, which either returns a bare name or chains calls on a FieldText, one for each name
 * and value. Each call appends at once and returns the builder, so the order of the calls is the
 * order in the text, and done() closes the brace and ends the chain.
 */
#include <array>
#include <string_view>

#include "qelt2/core/number_format.h"
#include "qelt2/widget/tree/layout/layout_hint.h"

namespace qelt2::widget::tree::layout {
namespace {

// Indexed by the enumerator's numeric value, so the order here must match the declaration of
// MainAlign; a new enumerator needs its name at the same place.
constexpr std::array<std::string_view, 6> MAIN_ALIGN_NAMES{"Start",        "End",         "Center",
                                                          "SpaceBetween", "SpaceAround", "SpaceEvenly"};
// The same rule ties this list to CrossAlign.
constexpr std::array<std::string_view, 5> CROSS_ALIGN_NAMES{"Start", "End", "Center", "Stretch", "Baseline"};

// Writes "Name { a: 1.0, b: true }" one field at a time.
class FieldText {
 public:
  // Leaves the brace open for the fields; done() adds the closing one.
  explicit FieldText(std::string_view name) : text_(name) { text_ += " { "; }
  FieldText& operator()(std::string_view name, float value) { return put(name, debug_f32(value)); }
  // An exact overload for bool prints a word; without it the call would have to choose among
  // number conversions.
  FieldText& operator()(std::string_view name, bool value) { return put(name, value ? "true" : "false"); }
  FieldText& operator()(std::string_view name, std::uint64_t value) { return put(name, std::to_string(value)); }
  // With no exact match, a std::uint8_t would convert equally well to float, bool or
  // std::uint64_t, and the call would be ambiguous. std::to_string promotes the value to int, so 2
  // prints as the digit 2 and not as a character.
  FieldText& operator()(std::string_view name, std::uint8_t value) { return put(name, std::to_string(value)); }
  FieldText& operator()(std::string_view name, MainAlign value) {
    // The lookup is unchecked: the value must be one of the named enumerators.
    return put(name, MAIN_ALIGN_NAMES[static_cast<std::size_t>(value)]);
  }
  FieldText& operator()(std::string_view name, CrossAlign value) {
    return put(name, CROSS_ALIGN_NAMES[static_cast<std::size_t>(value)]);
  }
  // Moves the text out to reuse its buffer, so this must be the last call on the builder.
  std::string done() { return std::move(text_) + " }"; }

 private:
  // The value may view a temporary string made by the caller; that is fine because it is copied
  // into text_ before the call returns.
  FieldText& put(std::string_view name, std::string_view value) {
    // The separator goes before each field but the first, so no comma trails the last one.
    if (!first_) text_ += ", ";
    first_ = false;
    text_ += name;
    text_ += ": ";
    text_ += value;
    return *this;
  }
  std::string text_;
  bool first_ = true;
};

// There is no catch-all overload: std::visit needs a call for each alternative of LayoutHint, so
// adding one without extending this visitor stops the build.
struct HintText {
  std::string operator()(const hint::Center&) const { return "Center"; }
  std::string operator()(const hint::Stack&) const { return "Stack"; }
  std::string operator()(const hint::HorizontalPages&) const { return "HorizontalPages"; }
  std::string operator()(const hint::AnimatedSize&) const { return "AnimatedSize"; }
  std::string operator()(const hint::Loose&) const { return "Loose"; }
  // Field names are spelled out by hand, so a field added to the hint stays out of the text until
  // it is added to the chain.
  std::string operator()(const hint::Column& h) const {
    return FieldText("Column")("gap", h.gap)("cross_align", h.cross_align)("main_align", h.main_align)(
               "padding_left", h.padding_left)("padding_top", h.padding_top)("padding_right", h.padding_right)(
               "padding_bottom", h.padding_bottom)("expand", h.expand)
        .done();
  }
  std::string operator()(const hint::Row& h) const {
    return FieldText("Row")("gap", h.gap)("offset_x", h.offset_x)("cross_align", h.cross_align)(
               "main_align", h.main_align)("padding_left", h.padding_left)("padding_top", h.padding_top)(
               "padding_right", h.padding_right)("padding_bottom", h.padding_bottom)
        .done();
  }
  std::string operator()(const hint::Padding& h) const {
    return FieldText("Padding")("left", h.left)("top", h.top)("right", h.right)("bottom", h.bottom).done();
  }
  std::string operator()(const hint::Grid& h) const {
    return FieldText("Grid")("columns", h.columns)("row_gap", h.row_gap)("col_gap", h.col_gap)("masonry", h.masonry)
        .done();
  }
  std::string operator()(const hint::Scroll& h) const {
    return FieldText("Scroll")("left", h.left)("top", h.top)("right", h.right)("bottom", h.bottom)(
               "unbounded_width", h.unbounded_width)("unbounded_height", h.unbounded_height)
        .done();
  }
  // A horizontal split with ratio 0.5 and divider 4 gives "Split { horizontal: true, ratio: 0.5,
  // divider: 4.0 }".
  std::string operator()(const hint::Split& h) const {
    return FieldText("Split")("horizontal", h.horizontal)("ratio", h.ratio)("divider", h.divider).done();
  }
  std::string operator()(const hint::Container& h) const {
    return FieldText("Container")("left", h.left)("top", h.top)("right", h.right)("bottom", h.bottom).done();
  }
  std::string operator()(const hint::Portal& h) const {
    return FieldText("Portal")("anchor", h.anchor)("margin_a", h.margin_a)("margin_b", h.margin_b).done();
  }
  std::string operator()(const hint::FloatingWindow& h) const {
    return FieldText("FloatingWindow")("x", h.x)("y", h.y).done();
  }
  std::string operator()(const hint::Flex& h) const {
    return FieldText("Flex")("col_gap", h.col_gap)("row_gap", h.row_gap)("justify", h.justify)(
               "align_items", h.align_items)
        .done();
  }
  std::string operator()(const hint::Tooltip& h) const {
    return FieldText("Tooltip")("position", h.position)("gap", h.gap)("padding_l", h.padding_l)(
               "padding_t", h.padding_t)("padding_r", h.padding_r)("padding_b", h.padding_b)
        .done();
  }
  std::string operator()(const hint::TabBar& h) const {
    return FieldText("TabBar")("equal_width", h.equal_width)("gap", h.gap).done();
  }
};

}  // namespace

std::string hint_text(const LayoutHint& hint) { return std::visit(HintText{}, hint); }

}  // namespace qelt2::widget::tree::layout
