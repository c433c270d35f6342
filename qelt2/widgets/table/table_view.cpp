/*
 * Keeps the table element in step with its widget, its style and its layout. One column with a
 * cell builder puts the whole table in cell mode, where rows are child widgets and changes raise
 * needs_rebuild_; otherwise texts come straight from the static list or from a cache of provider
 * rows. update_from and apply_style bring in new values, measure turns them into a size and column
 * widths, and set_content_size and set_layout_data report back what the layout made of the built
 * rows. The scroll offset ties these together: it selects the rows to fetch or build and is
 * clamped when the content shrinks.
 */
#include "qelt2/widgets/table/table_view.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::table {
namespace {

namespace layout = widget::tree::layout;

// Used when neither a preferred height nor the constraints bound the table.
constexpr float kUnboundedHeight = 300;

// The preferred length within the available one; without one (or a NaN one) all of it.
float preferred(const std::optional<zss::StyleSize>& size, float available) {
  if (!size || std::isnan(size->value)) return available;
  if (size->unit == zss::LengthUnit::Px) return std::fmin(available, size->value);
  // A percentage of an unbounded length has no meaning and counts as 0; 50 percent of 480 gives
  // 240.
  const float share = std::isfinite(available) ? size->value * available / 100.0f : 0.0f;
  return std::fmin(available, share);
}

// The fields that decide a column's width; its title, alignment and cells do not.
bool same_geometry(const std::vector<TableColumn>& a, const std::vector<TableColumn>& b) {
  // Lists of different lengths compare unequal, so an added or removed column also counts as a
  // change.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TableColumn& x, const TableColumn& y) {
    return x.flex == y.flex && x.width == y.width && x.min_width == y.min_width && x.max_width == y.max_width;
  });
}

// The look's sizes; its colours only repaint.
bool same_sizes(const TableLookOptions& a, const TableLookOptions& b) {
  return a.header_font_size == b.header_font_size && a.cell_font_size == b.cell_font_size &&
         a.cell_padding == b.cell_padding && a.cell_min_width == b.cell_min_width &&
         a.cell_max_width == b.cell_max_width && a.row_padding == b.row_padding;
}

}  // namespace

std::unique_ptr<widget::Element> TableView::build() const { return std::make_unique<TableViewElement>(*this); }

TableViewElement::TableViewElement(const TableView& widget) : columns_(widget.columns), rows_(widget.rows) {
  // A new element has no cells yet, so in cell mode it starts out asking for them.
  cell_mode_ = needs_rebuild_ = has_cell_builder();
  take(widget);
  // One empty override per column, for a table without a shared list; take_shared replaces them if
  // there is one.
  width_overrides_.resize(columns_.size());
  take_shared(widget);
  set_classes(widget.classes());
}

bool TableViewElement::has_cell_builder() const {
  return std::any_of(columns_.begin(), columns_.end(), [](const TableColumn& c) { return c.cell_builder != nullptr; });
}

void TableViewElement::take(const TableView& widget) {
  row_height_ = widget.row_height;
  header_height_ = widget.header_height;
  overscan_ = widget.overscan;
  striped_ = widget.striped;
  sortable_ = widget.sortable;
  keyboard_navigation_ = widget.keyboard_navigation;
  editable_ = widget.editable;
  selection_ = widget.selected_rows;
  width_ = widget.width;
  height_ = widget.height;
  look_options_ = widget.options;
  look_.take(widget.options);
  // Handlers follow the page's latest closures; a first-build handler may capture stale state.
  on_sort_ = widget.on_sort;
  on_row_click_ = widget.on_row_click;
  on_column_resize_ = widget.on_column_resize;
  on_cell_focus_ = widget.on_cell_focus;
  on_cell_edit_ = widget.on_cell_edit;
}

void TableViewElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void TableViewElement::update_from(const TableView& table) {
  // New cell builders may draw the same texts differently (a mark, a weight).
  const bool builders_changed = !std::equal(columns_.begin(), columns_.end(), table.columns.begin(), table.columns.end(),
                                            [](const TableColumn& a, const TableColumn& b) { return a.cell_builder == b.cell_builder; });
  // Compared before anything is taken over, because changes_layout needs the old columns, options
  // and row count.
  const bool resized = changes_layout(table);
  // Remembered so that a rebuild already pending does not count as a new reason for layout.
  const bool was_rebuilding = needs_rebuild_;
  columns_ = table.columns;
  // Must precede take_rows, which consults the mode to decide on a rebuild.
  cell_mode_ = has_cell_builder();
  if (builders_changed && cell_mode_) needs_rebuild_ = true;
  take_rows(table.rows);
  take(table);
  // Turning editing off discards the open edit without committing its text.
  if (!editable_) edit_.reset();
  take_shared(table);
  recompute_widths();
  // Comes after the new offset and row height are in place, since both decide which rows to fetch.
  refresh_row_cache();
  // Rebuilt cells are new children, which need a layout of their own.
  const bool rebuilds = needs_rebuild_ && !was_rebuilding;
  mark_updated(resized || rebuilds);
}

// Selection, stripes, colours and handlers are left out: they move nothing.
bool TableViewElement::changes_layout(const TableView& next) const {
  return !same_geometry(columns_, next.columns) || !same_sizes(look_options_, next.options) ||
         next.row_height != row_height_ || next.header_height != header_height_ || next.width != width_ ||
         next.height != height_ || table::row_count(next.rows) != row_count() || next.column_widths != column_widths_;
}

// A new shared offset or width list starts from what it holds.
void TableViewElement::take_shared(const TableView& table) {
  // The same shared offset handed over again is not read, so the element's own position stands.
  if (table.scroll_position && table.scroll_position != scroll_position_) {
    // A negative or NaN offset starts at 0.
    scroll_ = std::fmax(*table.scroll_position->lock(), 0.0f);
  }
  scroll_position_ = table.scroll_position;
  if (table.column_widths && table.column_widths != column_widths_) {
    width_overrides_ = *table.column_widths->lock();
    // The list may have been made for another number of columns; extra entries go and missing ones
    // mean no override.
    width_overrides_.resize(table.columns.size());
  }
  column_widths_ = table.column_widths;
}

// Provider rows count as changed at every update, since their fetch function is not compared. A
// different static list counts as reindexed even at the same length, because row 3 may now be
// another record.
void TableViewElement::take_rows(const TableRows& rows) {
  const bool was_provider = std::holds_alternative<ProviderRows>(rows_);
  const bool is_provider = std::holds_alternative<ProviderRows>(rows);
  const bool count_changed = row_count() != table::row_count(rows);
  bool changed = is_provider;
  bool reindexed = count_changed || was_provider != is_provider;
  if (is_provider) {
    if (count_changed) row_cache_.clear();
  } else if (was_provider || !same_static_rows(rows_, rows)) {
    changed = reindexed = true;
    row_cache_.clear();
  }
  // The old rows had to stay until here for the comparisons; follow_row_change then needs the new
  // count.
  rows_ = rows;
  if (reindexed) follow_row_change();
  if (changed && cell_mode_) needs_rebuild_ = true;
}

// Indices into the old rows may now name other rows: an open edit would commit its text into
// whatever row took its place, so it is dropped; the focus and hover stay within the rows.
void TableViewElement::follow_row_change() {
  const std::uint64_t n = row_count();
  edit_.reset();
  if (focused_cell_ && focused_cell_->row >= n) {
    if (n == 0) {
      focused_cell_.reset();
    } else {
      // Focus on row 59 moves to row 19 when 20 rows are left.
      focused_cell_->row = n - 1;
    }
  }
  if (hovered_row_ && *hovered_row_ >= n) hovered_row_.reset();
  // The measured height was of the old rows; until the next layout the rows' nominal one serves.
  content_height_ = 0;
  clamp_scroll();
}

void TableViewElement::clamp_scroll() {
  // Content of 2400 in a body of 280 allows offsets up to 2120; content shorter than the body
  // allows only 0.
  const float max_scroll = std::fmax(content_height() - body_height(), 0.0f);
  if (scroll_ > max_scroll) set_scroll(max_scroll);
}

// Also null for a static row past the end. The pointer leads into the rows held here, so it must
// not be kept across an update or a cache refresh.
const TableRow* TableViewElement::row_texts(std::uint64_t row) const {
  if (const auto* list = std::get_if<StaticRows>(&rows_)) {
    return list->rows && row < list->rows->size() ? &(*list->rows)[row] : nullptr;
  }
  return row_cache_.find(row);
}

// A missing row, or a row with fewer texts than columns, reads as an empty cell. The view borrows
// the row's text.
std::string_view TableViewElement::cell_text(std::uint64_t row, std::size_t column) const {
  const TableRow* texts = row_texts(row);
  return texts && column < texts->size() ? std::string_view((*texts)[column]) : std::string_view();
}

void TableViewElement::recompute_widths() {
  widths_ = compute_column_widths(columns_, width_overrides_, style_widths_, look_.bounds(), bounds().width);
}

// The row height is a parameter because the cache works with the nominal height and cell mode with
// the measured average.
ScrollWindow TableViewElement::scroll_window(float row_height) const {
  return {.scroll = scroll_,
          .body_height = body_height(),
          .row_height = row_height,
          .overscan = overscan_,
          .row_count = row_count()};
}

void TableViewElement::refresh_row_cache() {
  const auto* provider = std::get_if<ProviderRows>(&rows_);
  if (!provider) return;
  row_cache_.refresh(fetch_window(scroll_window(row_height_)), provider->fetch);
}

RowRange TableViewElement::current_visible_range(std::uint64_t overscan) const {
  const std::uint64_t n = row_count();
  const bool measured = content_height_ > 0 && !layout_rows_.empty() && n > 0;
  // Built rows may be taller than the nominal height, so the average is used once known: 60 rows
  // measuring 3000 give 50 each. The check on n also prevents a division by zero.
  const float pitch = measured ? content_height_ / static_cast<float>(n) : row_height_;
  ScrollWindow window = scroll_window(pitch);
  window.overscan = overscan;
  return visible_row_range(window, visible_);
}

RowRange TableViewElement::current_visible_range() const { return current_visible_range(overscan_); }

void TableViewElement::recompute_visible_range() {
  // The built band serves while the rows on screen stay within it: a short scroll builds nothing.
  const RowRange shown = current_visible_range(0);
  // With rows 0 to 20 built, showing 5 to 15 needs nothing, while showing 12 to 22 asks for a
  // rebuild.
  if (shown.from < visible_.from || shown.to > visible_.to) needs_rebuild_ = true;
}

void TableViewElement::follow_scroll() {
  if (cell_mode_) {
    recompute_visible_range();
  } else {
    refresh_row_cache();
  }
}

// Writes the page's shared offset along with the element's, so the two stay equal. The value is
// not clamped here.
void TableViewElement::set_scroll(float value) {
  scroll_ = value;
  if (scroll_position_) *scroll_position_->lock() = value;
}

widget::Element::Size TableViewElement::measure(const Constraints& c) {
  const float width = preferred(width_, c.max_width);
  float height = preferred(height_, c.max_height);
  if (std::isinf(height)) height = kUnboundedHeight;
  // The size is stored first because recompute_widths reads the width from the element's bounds.
  const Size size = store_size({width, height});
  const std::vector<float> before = widths_;
  recompute_widths();
  if (cell_mode_) {
    // Cells already built belong to the old widths.
    if (widths_ != before) needs_rebuild_ = true;
  } else {
    refresh_row_cache();
  }
  return size;
}

layout::LayoutHint TableViewElement::layout_hint() const {
  if (!cell_mode_) return layout::hint::Center{};
  // Rows start below the header and may take their full height, which comes back through
  // set_content_size.
  return layout::hint::Scroll{.top = header_height_, .unbounded_height = true};
}

std::optional<widget::A11yInfo> TableViewElement::accessibility() const {
  return widget::A11yInfo{.name = fmt::format("Table with {} rows", row_count()), .role = widget::A11yRole::List};
}

void TableViewElement::apply_style(const zss::ComputedStyle& style) {
  zss::apply_zss_fields(mutable_fields(), style);
  if (const auto w = style.width()) width_ = w;
  if (const auto h = style.height()) height_ = h;
  border_rgba_ = style.border_color();
  look_.read(style);
  // Column widths from the style take effect at the next recompute_widths, which the layout mark
  // at the end leads to through measure.
  ColumnStyles columns = read_column_styles(style, columns_.size());
  style_widths_ = std::move(columns.widths);
  style_aligns_ = std::move(columns.aligns);
  // The fields were reset before this restyle, so the colours the cells carry are kept here.
  const zss::StyleFields& f = fields();
  const CellColours colours{f.background, f.color, f.border_color};
  // A first style, or one that changes one of the three colours, rebuilds the cells; the same
  // colours again leave them.
  if (cell_mode_ && (!cell_colours_ || *cell_colours_ != colours)) needs_rebuild_ = true;
  cell_colours_ = colours;
  mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
}

void TableViewElement::set_content_size(float, float height) {
  if (!cell_mode_) return;
  // Only shorter content can leave the offset past the end. A height of 0 means nothing was
  // measured since the rows changed, so that case is checked too.
  const bool shrank = content_height_ <= 0 || height < content_height_;
  content_height_ = height;
  if (!shrank) return;
  const float before = scroll_;
  clamp_scroll();
  // With a body of 280, a drop from 2400 to 2000 moves an offset of 2100 to 1720, which may show
  // rows outside the built band.
  if (scroll_ != before) recompute_visible_range();
}

// While this list is empty, current_visible_range falls back on the nominal row height.
void TableViewElement::set_layout_data(std::vector<widget::tree::layout::RowSpan> rows) {
  layout_rows_ = std::move(rows);
}

}  // namespace qelt2::widgets::table
