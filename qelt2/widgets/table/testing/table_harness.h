#pragma once

// Test support: a table mounted as the root of a real tree, with the rows and callbacks tests
// look at, and the table element at hand.

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::table::testing {

// `count` rows of `columns` cells "r{row}c{column}".
inline std::vector<TableRow> numbered_rows(std::size_t count, std::size_t columns) {
  std::vector<TableRow> rows(count);
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t c = 0; c < columns; ++c) rows[r].push_back(fmt::format("r{}c{}", r, c));
  }
  return rows;
}

inline std::vector<TableColumn> fixed_columns(std::size_t count, float width) {
  std::vector<TableColumn> columns;
  for (std::size_t i = 0; i < count; ++i) columns.push_back(TableColumn::fixed(fmt::format("Col {}", i), width));
  return columns;
}

// Columns of 120 px over numbered rows.
inline TableView numbered_table(std::size_t rows, std::size_t columns = 3) {
  return TableView(fixed_columns(columns, 120), static_rows(numbered_rows(rows, columns)));
}

// Every callback the table may fire, written as one line each.
struct CallbackLog {
  std::vector<std::string> lines;
  Callback<std::size_t, SortDirection> on_sort{
      [this](std::size_t c, SortDirection d) { lines.push_back(fmt::format("sort {} {}", c, static_cast<int>(d))); }};
  Callback<std::uint64_t> on_row_click{[this](std::uint64_t r) { lines.push_back(fmt::format("click {}", r)); }};
  Callback<std::size_t, float> on_column_resize{
      [this](std::size_t c, float w) { lines.push_back(fmt::format("resize {} {}", c, w)); }};
  Callback<std::uint64_t, std::size_t> on_cell_focus{
      [this](std::uint64_t r, std::size_t c) { lines.push_back(fmt::format("focus {} {}", r, c)); }};
  Callback<std::uint64_t, std::size_t, std::string, std::string> on_cell_edit{
      [this](std::uint64_t r, std::size_t c, std::string old_text, std::string new_text) {
        lines.push_back(fmt::format("edit {} {} {}->{}", r, c, old_text, new_text));
      }};

  TableView wire(TableView table) const {
    return std::move(table)
        .with_on_sort(on_sort)
        .with_on_row_click(on_row_click)
        .with_on_column_resize(on_column_resize)
        .with_on_cell_focus(on_cell_focus)
        .with_on_cell_edit(on_cell_edit);
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class TableHarness : public widgets::testing::WidgetHarness {
 public:
  explicit TableHarness(widgets::testing::HarnessOptions options = {}) : WidgetHarness(options) {}

  TableViewElement& table() { return element<TableViewElement>(TableViewElement::TYPE_NAME); }
  NodeId table_id() const { return find(TableViewElement::TYPE_NAME).value(); }

  // Gives the table the keyboard focus, as a click on it does in the application.
  void focus() { tree.input().focused = table_id(); }
  bool key(widget::KeyCode code) { return send({widget::InputEvent::KeyDown{code}}); }
  bool type(std::string_view text) {
    bool handled = true;
    for (const char ch : text) handled &= send({widget::InputEvent::CharInput{static_cast<char32_t>(ch)}});
    return handled;
  }
  bool wheel(float delta, float x, float y) { return send({widget::InputEvent::MouseWheel{delta, 0, {x, y}}}); }
  bool double_click(float x, float y) {
    return send({widget::InputEvent::DoubleClick{widget::MouseButtonKind::Left, {x, y}}});
  }
  void update(const TableView& value) { tree.reconcile(table_id(), value); }
};

}  // namespace qelt2::widgets::table::testing
