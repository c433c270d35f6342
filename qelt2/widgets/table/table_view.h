#pragma once

// The data table: a header of column titles over a scrolled body of text rows, with fixed and
// flexible column widths, resizing by dragging header edges, click-to-sort headers, hover and
// selection, a keyboard-moved focused cell, in-place editing, rows from a row function, and
// per-column cell builders that turn the visible cells into child widgets. The page owns the
// data: the table reports sorts, clicks, resizes and edits through its callbacks.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/render/display_list/geometry.h"
#include "qelt2/widget/key.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/scroll/scrollbar.h"
#include "qelt2/widgets/typed_element.h"
#include "qelt2/widgets/table/column_widths.h"
#include "qelt2/widgets/table/row_window.h"
#include "qelt2/widgets/table/table_model.h"
#include "qelt2/widgets/table/table_style.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::table {

class TableView : public widget::Widget, public BuilderFields<TableView>, public widget::WithClasses<TableView> {
 public:
  TableView(std::vector<TableColumn> columns, TableRows rows) : columns(std::move(columns)), rows(std::move(rows)) {}

  TableView&& with_row_height(float v) && { return set(row_height, v); }
  TableView&& with_header_height(float v) && { return set(header_height, v); }
  TableView&& with_overscan(std::uint64_t v) && { return set(overscan, v); }
  TableView&& with_striped(bool v) && { return set(striped, v); }
  TableView&& with_sortable(bool v) && { return set(sortable, v); }
  TableView&& with_keyboard_navigation(bool v) && { return set(keyboard_navigation, v); }
  TableView&& with_editable(bool v) && { return set(editable, v); }
  TableView&& with_selected_rows(std::vector<std::uint64_t> v) && { return set(selected_rows, std::move(v)); }
  TableView&& with_width(zss::StyleSize v) && { return set(width, std::optional(v)); }
  TableView&& with_height(zss::StyleSize v) && { return set(height, std::optional(v)); }
  TableView&& with_cell_padding(float v) && { return set(options.cell_padding, std::optional(v)); }
  TableView&& with_header_bg(Color v) && { return set(options.header_bg, std::optional(v)); }
  TableView&& with_scroll_position(SharedScroll v) && { return set(scroll_position, std::move(v)); }
  TableView&& with_column_widths(SharedColumnWidths v) && { return set(column_widths, std::move(v)); }
  TableView&& with_on_sort(Callback<std::size_t, SortDirection> v) && { return set(on_sort, std::move(v)); }
  TableView&& with_on_row_click(Callback<std::uint64_t> v) && { return set(on_row_click, std::move(v)); }
  TableView&& with_on_column_resize(Callback<std::size_t, float> v) && { return set(on_column_resize, std::move(v)); }
  TableView&& with_on_cell_focus(Callback<std::uint64_t, std::size_t> v) && { return set(on_cell_focus, std::move(v)); }
  TableView&& with_on_cell_edit(Callback<std::uint64_t, std::size_t, std::string, std::string> v) && {
    return set(on_cell_edit, std::move(v));
  }

  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<TableColumn> columns;
  TableRows rows;
  float row_height = 40;
  float header_height = 44;
  std::uint64_t overscan = 10;
  bool striped = true;
  bool sortable = false;
  bool keyboard_navigation = false;
  bool editable = false;
  std::vector<std::uint64_t> selected_rows;
  std::optional<zss::StyleSize> width;
  std::optional<zss::StyleSize> height;
  // Sizes and colours the style may override; absent ones keep what the element has.
  TableLookOptions options;
  SharedScroll scroll_position;
  SharedColumnWidths column_widths;
  Callback<std::size_t, SortDirection> on_sort;
  Callback<std::uint64_t> on_row_click;
  Callback<std::size_t, float> on_column_resize;
  Callback<std::uint64_t, std::size_t> on_cell_focus;
  Callback<std::uint64_t, std::size_t, std::string, std::string> on_cell_edit;
};

struct CellRef {
  std::uint64_t row = 0;
  std::size_t column = 0;
  bool operator==(const CellRef&) const = default;
};

struct CellEdit {
  std::string old_text;
  // Typed at its end.
  LineEdit line{.rules = {.keys = LineKeys::Backspace}};
  CellRef cell;
};

struct SortState {
  std::size_t column = 0;
  SortDirection direction = SortDirection::None;
  bool operator==(const SortState&) const = default;
};

// A built row as the layout placed it; the top is in unscrolled window space.
struct RowBand {
  std::uint64_t row = 0;
  float top = 0;
  float height = 0;
};

struct ColumnResize {
  std::size_t column = 0;
  float start_x = 0;
  float start_width = 0;
};

class TableViewElement : public TypedElement<TableView> {
 public:
  static constexpr std::string_view TYPE_NAME = "TableView";

  explicit TableViewElement(const TableView& widget);

  void update_from(const TableView& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_style(const zss::ComputedStyle& style) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  std::optional<widget::A11yInfo> accessibility() const override;
  // Keys act on the table once a press gives it the focus.
  bool takes_focus_on_press() const override { return keyboard_navigation_ || editable_; }
  bool is_rebuild_root() const override { return cell_mode_; }
  bool needs_rebuild() const override { return cell_mode_ && needs_rebuild_; }
  std::vector<std::unique_ptr<widget::Widget>> rebuild_children() override;
  void refresh() override;
  Point scroll_offset() const override { return cell_mode_ ? Point{0, scroll_} : Point{}; }
  void set_content_size(float width, float height) override;
  void set_layout_data(std::vector<widget::tree::layout::RowSpan> rows) override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const std::vector<float>& widths() const { return widths_; }
  float scroll() const { return scroll_; }
  const std::vector<std::uint64_t>& selection() const { return selection_; }
  std::optional<CellRef> focused_cell() const { return focused_cell_; }
  const std::optional<CellEdit>& edit() const { return edit_; }
  std::optional<SortState> sort() const { return sort_; }
  bool has_focus() const { return has_focus_; }
  const RowCache& row_cache() const { return row_cache_; }
  RowRange visible_range() const { return visible_; }
  const TableLook& look() const { return look_; }

 private:
  // Model (table_view.cpp).
  std::uint64_t row_count() const { return table::row_count(rows_); }
  // The row's texts, or null for a provider row that is not cached.
  const TableRow* row_texts(std::uint64_t row) const;
  std::string_view cell_text(std::uint64_t row, std::size_t column) const;
  bool has_cell_builder() const;
  // Every field of the widget the element reads, except its columns, rows and shared state.
  void take(const TableView& widget);
  // The shared offset and column widths, read again when the page hands over other ones.
  void take_shared(const TableView& table);
  // Whether the next widget differs from this one in a field that changes sizes or positions.
  bool changes_layout(const TableView& next) const;
  void take_rows(const TableRows& rows);
  void follow_row_change();
  // Keeps the offset within the rows there are.
  void clamp_scroll();
  void recompute_widths();
  ScrollWindow scroll_window(float row_height) const;
  void refresh_row_cache();
  RowRange current_visible_range() const;
  RowRange current_visible_range(std::uint64_t overscan) const;
  // In cell mode: asks for a rebuild when rows on screen left the built band.
  void recompute_visible_range();
  // After scrolling or a focus move: the cache outside cell mode, the built range in it.
  void follow_scroll();
  void set_scroll(float value);

  // Geometry shared by painting and input (table_geometry.cpp).
  float body_height() const;
  float column_width(std::size_t i) const;
  float column_left(std::size_t i) const;
  std::optional<std::size_t> column_at(float px) const;
  // The header's column titles and the rows' band below them: what a press hit-tests.
  std::vector<Rect> header_cells() const;
  Rect body_rect() const;
  std::optional<std::size_t> resize_edge_at(float px) const;
  float content_height() const;
  // The body's bar: pressed anywhere on its track, it drags.
  scroll::BarFrame bar_frame() const;
  ColumnAlign align_of(std::size_t column) const;
  std::optional<std::uint64_t> row_at(float py) const;
  // The i-th entry the layout reported, as a row band; none for a spacer.
  std::optional<RowBand> band(std::size_t i) const;

  // Painting (table_paint.cpp).
  void paint_header(render::display_list::DisplayList& list) const;
  void paint_rows(render::display_list::DisplayList& list) const;
  // Cuts a cell's text to one line of the width, with an ellipsis where it is cut.
  void cut_to_cell(std::string& text, float width) const;
  void paint_cell_mode_body(render::display_list::DisplayList& list) const;
  void paint_cell_mode_edit(render::display_list::DisplayList& list) const;
  void paint_row_lines(render::display_list::DisplayList& list, float top, float height) const;
  void paint_scrollbar(render::display_list::DisplayList& list) const;
  void paint_outline(render::display_list::DisplayList& list) const;
  render::display_list::CornerRadii corner_radii() const;
  std::optional<Color> row_fill(std::uint64_t row) const;

  // Cell mode (table_cells.cpp).
  WidgetPtr row_widget(std::uint64_t row) const;
  WidgetPtr cell_widget(std::uint64_t row, std::size_t column) const;

  // Input (table_events.cpp).
  bool on_mouse_move(const widget::InputEvent& event, widget::EventCtx& ctx);
  // The bar's share of a pointer event; a thumb it drags scrolls the rows.
  bool bar_event(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool on_mouse_down(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool on_mouse_up(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool on_wheel(float delta, float px, float py, widget::EventCtx& ctx);
  bool on_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool on_edit_key(widget::KeyCode key, widget::EventCtx& ctx);
  // Typed characters, for the cell being edited.
  bool on_text(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool on_double_click(float px, float py, widget::EventCtx& ctx);
  void resize_to(float px, widget::EventCtx& ctx);
  void sort_by(std::size_t column);
  void focus_cell(std::uint64_t row, std::size_t column);
  void begin_cell_edit(CellRef cell);
  void commit_cell_edit();
  bool inside(float px, float py) const;

  std::vector<TableColumn> columns_;
  TableRows rows_;
  float row_height_ = 0;
  float header_height_ = 0;
  std::uint64_t overscan_ = 0;
  bool striped_ = false;
  bool sortable_ = false;
  bool keyboard_navigation_ = false;
  bool editable_ = false;
  SharedScroll scroll_position_;
  SharedColumnWidths column_widths_;
  Callback<std::size_t, SortDirection> on_sort_;
  Callback<std::uint64_t> on_row_click_;
  Callback<std::size_t, float> on_column_resize_;
  Callback<std::uint64_t, std::size_t> on_cell_focus_;
  Callback<std::uint64_t, std::size_t, std::string, std::string> on_cell_edit_;
  bool cell_mode_ = false;
  // The page's sizes and colours, to tell which of them a new widget changes.
  TableLookOptions look_options_;
  TableLook look_;
  // The page's preferred size, until a restyle that names one replaces it.
  std::optional<zss::StyleSize> width_;
  std::optional<zss::StyleSize> height_;
  ColumnStyleWidths style_widths_;
  std::vector<std::optional<ColumnAlign>> style_aligns_;
  // Background, text and border colours of the last style; none before the first.
  using CellColours = std::array<std::optional<Color>, 3>;
  std::optional<CellColours> cell_colours_;
  // As the style wrote it: the built rows carry it in their own inline style.
  std::optional<Rgba8> border_rgba_;

  std::vector<float> widths_;
  std::vector<std::optional<float>> width_overrides_;
  float scroll_ = 0;
  std::optional<std::uint64_t> hovered_row_;
  std::vector<std::uint64_t> selection_;
  std::optional<CellRef> focused_cell_;
  bool has_focus_ = false;
  std::optional<SortState> sort_;
  std::optional<ColumnResize> resize_;
  // A title sorts and a row is chosen as the button goes down.
  PartPress header_press_{ActivateOn::Press};
  PressBehavior body_press_{ActivateOn::Press};
  scroll::Scrollbars bars_;
  std::optional<CellEdit> edit_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  RowCache row_cache_;

  RowRange visible_;
  bool needs_rebuild_ = false;
  std::vector<widget::tree::layout::RowSpan> layout_rows_;
  float content_height_ = 0;
};

}  // namespace qelt2::widgets::table
