/*
 * Splits the list into a ListView, which only describes it, and a ListViewElement, which holds the
 * state that outlives one description. build makes the element from the first ListView and later
 * ones reach it through update_from, so scroll, hover and, where still valid, cached items and
 * built rows carry over. The element is a rebuild root only while it has a row builder; otherwise
 * it makes no child widgets and paints the items itself.
 */
#pragma once

// A vertical list of items of one height: each item drawn as a title with an optional
// subtitle, icon and trailing text, or, with a row builder, made into a child widget. Shows
// hover and selection, scrolls by the wheel and a draggable scrollbar, reports clicks, and can
// call back when scrolled close to its top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/list/item_cache.h"
#include "qelt2/widgets/list/list_item.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::list {

using containers::LengthSpec;

class ListView : public widget::Widget, public BuilderFields<ListView>, public widget::WithClasses<ListView> {
 public:
  explicit ListView(ListItems items = StaticItems{}) : items(std::move(items)) {}

  // The setters are rvalue-qualified, so they chain on a temporary; a named list needs std::move.
  ListView&& with_selection_signal(signal::Signal<std::uint64_t> s) && { return set(selection_signal, {s}); }
  ListView&& with_index_offset(std::uint64_t v) && { return set(index_offset, v); }
  ListView&& with_selected(std::vector<std::uint64_t> v) && { return set(selected, std::move(v)); }
  ListView&& with_width(LengthSpec v) && { return set(width, v); }
  ListView&& with_height(LengthSpec v) && { return set(height, v); }
  ListView&& with_overscan(std::uint64_t v) && { return set(overscan, v); }
  ListView&& with_on_click(Callback<std::uint64_t> c) && { return set(on_click, std::move(c)); }
  ListView&& with_row_builder(RowBuilder b) && { return set(row_builder, std::move(b)); }
  ListView&& with_on_near_top(Callback<> c) && { return set(on_near_top, std::move(c)); }
  ListView&& with_item_height(float v) && { return set(item_height, v); }
  ListView&& with_near_top_threshold(float v) && { return set(near_top_threshold, v); }
  ListView&& with_selection_mode(SelectionMode v) && { return set(selection_mode, v); }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  ListItems items;
  // When set, it decides which item shows as selected, in place of the selected list.
  std::optional<signal::Signal<std::uint64_t>> selection_signal;
  // Applies to the value in the signal only; selected and on_click use plain indices.
  std::uint64_t index_offset = 0;
  std::vector<std::uint64_t> selected;
  LengthSpec width;
  LengthSpec height;
  // How many rows are drawn beyond each edge of the view, and also the margin given to the item
  // cache.
  std::uint64_t overscan = 5;
  Callback<std::uint64_t> on_click;
  RowBuilder row_builder;
  Callback<> on_near_top;
  // An item-height set by the style takes precedence over this.
  float item_height = 48;
  // on_near_top is called when the scroll comes down to this value or below it.
  float near_top_threshold = 0;
  SelectionMode selection_mode = SelectionMode::Single;
};

// The mode follows row_builder_ and can change with an update, which then counts as a layout
// change.
class ListViewElement : public TypedElement<ListView> {
 public:
  static constexpr std::string_view TYPE_NAME = "ListView";

  explicit ListViewElement(const ListView& widget);

  void update_from(const ListView& next) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_rebuild_root() const override { return builder_mode(); }
  // Hover and clicks set needs_rebuild_ in a drawn list too, which has no rows to rebuild, hence
  // the second test.
  bool needs_rebuild() const override { return needs_rebuild_ && builder_mode(); }
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override { needs_rebuild_ = false; }
  // A drawn list reports no offset because paint_item already subtracts scroll_.
  Point scroll_offset() const override { return builder_mode() ? Point{0, scroll_} : Point{}; }
  void set_content_size(float width, float height) override;

  float scroll() const { return scroll_; }
  std::optional<std::uint64_t> hovered() const { return hovered_; }
  const std::vector<std::uint64_t>& selected() const { return selected_; }
  const ItemCache& item_cache() const { return cache_; }
  bool scrollbar_dragging() const { return bars_.dragging(); }
  // How many rows the builder made since the element was built.
  std::uint64_t rows_built() const { return rows_built_; }

 private:
  // Keeps what a row was built from beside its widget, so that rebuild_children can tell whether
  // the builder has to run again.
  struct BuiltRow {
    ListItem item;
    bool selected = false;
    bool hovered = false;
    WidgetPtr widget;
  };

  // Overwrites the stored fields, so comparisons with the old ones have to come first.
  void take(const ListView& widget);
  void read_style(const zss::ComputedStyle& style) override;
  bool builder_mode() const { return row_builder_ != nullptr; }
  // True when the next widget changes a field that sizes the list.
  bool changes_layout(const ListView& next) const;
  float item_height() const;
  std::uint64_t count() const;
  float content_height() const;
  // The item to draw; none for a provider item that is not fetched.
  const ListItem* item_at(std::uint64_t index) const;
  bool is_disabled(std::uint64_t index) const;
  // Gives indices with the offset taken off; empty when the signal's value falls outside the
  // items.
  std::vector<std::uint64_t> effective_selection() const;
  void fetch_visible_items();
  void check_near_top();
  // Stores the value as given, so the caller has to clamp it.
  void scroll_to(float scroll);
  void paint_item(render::display_list::DisplayList& list, std::uint64_t index, const ListItem& item,
                  bool selected, bool first_drawn) const;
  void paint_scrollbar_and_outline(render::display_list::DisplayList& list) const;
  scroll::BarFrame bar_frame() const;
  // The bar's share of a pointer event; a thumb it drags or a track press scrolls the items.
  bool bar_event(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_move(const widget::InputEvent& event, widget::EventCtx& ctx);
  ItemBand shown_band() const;
  PartPressResult press_rows(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_wheel(const widget::InputEvent::MouseWheel& wheel, widget::EventCtx& ctx);
  void select(std::uint64_t index);

  ListItems items_;
  std::optional<signal::Signal<std::uint64_t>> selection_signal_;
  std::uint64_t index_offset_ = 0;
  LengthSpec width_;
  LengthSpec height_;
  std::uint64_t overscan_ = 0;
  Callback<std::uint64_t> on_click_;
  RowBuilder row_builder_;
  float item_height_ = 0;
  SelectionMode selection_mode_{};
  // Empty when the style sets no item-height; item_height() then falls back to the widget's value.
  std::optional<float> styled_item_height_;
  // Clicks edit this list, and an update replaces it with the widget's own.
  std::vector<std::uint64_t> selected_;
  std::optional<std::uint64_t> hovered_;
  // Rows select as the button goes down.
  PartPress rows_press_{ActivateOn::Press};
  // Serves ProvidedItems only; static items are read straight from items_.
  ItemCache cache_;
  float scroll_ = 0;
  scroll::Scrollbars bars_;
  bool needs_rebuild_ = false;
  // The height of the built rows as last laid out; while it is 0, content_height() estimates from
  // the count.
  float content_height_ = 0;
  // True at the start and whenever the last checked scroll was above the threshold.
  bool near_top_armed_ = true;
  Callback<> on_near_top_;
  float near_top_threshold_ = 0;
  // Indexed by item, with one slot for each after a rebuild; emptied when the row builder changes.
  std::vector<BuiltRow> built_rows_;
  std::uint64_t rows_built_ = 0;
};

}  // namespace qelt2::widgets::list
