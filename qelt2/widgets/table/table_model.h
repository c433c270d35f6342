#pragma once

// What a table shows: its columns, its rows (a list or a row function), and the values it
// shares with later tables of the same page (scroll offset, resized widths).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/core/guarded.h"
#include "qelt2/widgets/child_widgets.h"

namespace qelt2::widgets::table {

enum class ColumnAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class SortDirection : std::uint8_t { None = 0, Ascending = 1, Descending = 2 };

// One row: a text per column; missing trailing cells are empty.
using TableRow = std::vector<std::string>;

// Turns the cell (row index, text) into a child widget.
using CellBuilder = std::shared_ptr<const std::function<WidgetPtr(std::uint64_t, const std::string&)>>;
// Gives the row at an index; called on the UI thread for rows about to be shown.
using RowProvider = std::shared_ptr<const std::function<TableRow(std::uint64_t)>>;

struct TableColumn {
  std::string title;
  // False: `width` is pixels; true: it is a flex weight.
  bool flex = false;
  float width = 0;
  float min_width = 50;
  float max_width = std::numeric_limits<float>::infinity();
  bool resizable = true;
  ColumnAlign align = ColumnAlign::Left;
  CellBuilder cell_builder{};

  static TableColumn fixed(std::string title, float width) { return {.title = std::move(title), .width = width}; }
  static TableColumn flexible(std::string title, float weight) {
    return {.title = std::move(title), .flex = true, .width = weight};
  }
};

struct StaticRows {
  // Shared, so table values stay cheap to copy; compared by the rows, never by the pointer.
  std::shared_ptr<const std::vector<TableRow>> rows;
};
struct ProviderRows {
  std::uint64_t count = 0;
  RowProvider fetch;
};
using TableRows = std::variant<StaticRows, ProviderRows>;

inline TableRows static_rows(std::vector<TableRow> rows) {
  return StaticRows{std::make_shared<const std::vector<TableRow>>(std::move(rows))};
}
inline TableRows provider_rows(std::uint64_t count, std::function<TableRow(std::uint64_t)> fetch) {
  return ProviderRows{count, std::make_shared<const std::function<TableRow(std::uint64_t)>>(std::move(fetch))};
}

std::uint64_t row_count(const TableRows& rows);
// True when both are static lists with the same texts in every cell.
bool same_static_rows(const TableRows& a, const TableRows& b);

using SharedScroll = std::shared_ptr<Guarded<float>>;
using SharedColumnWidths = std::shared_ptr<Guarded<std::vector<std::optional<float>>>>;

}  // namespace qelt2::widgets::table
