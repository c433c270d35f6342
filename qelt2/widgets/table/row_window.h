#pragma once

// Which rows a scrolled table needs: the band built as child widgets, and the rows fetched
// from a row function and kept in a small cache around the visible ones.

#include <cstdint>
#include <unordered_map>

#include "qelt2/widgets/table/table_model.h"

namespace qelt2::widgets::table {

// Rows [from, to).
struct RowRange {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  bool operator==(const RowRange&) const = default;
};

struct ScrollWindow {
  float scroll = 0;
  // The body height: the table height below the header.
  float body_height = 0;
  float row_height = 0;
  std::uint64_t overscan = 0;
  std::uint64_t row_count = 0;
};

// The rows to build as children. Before the first layout (no body height) an existing
// range stays, else the first rows are built.
RowRange visible_row_range(const ScrollWindow& window, RowRange built);

// The rows a provider is asked for, and the wider window of rows kept cached.
struct FetchWindow {
  RowRange fetch;
  RowRange keep;
};
FetchWindow fetch_window(const ScrollWindow& window);

class RowCache {
 public:
  // Fetches the rows of the window that are missing, after dropping those outside its keep
  // window; nothing when the window lies within the last one.
  void refresh(const FetchWindow& window, const RowProvider& fetch);
  void clear() { *this = RowCache{}; }

  const TableRow* find(std::uint64_t row) const;
  std::size_t size() const { return rows_.size(); }
  RowRange window() const { return window_; }

 private:
  std::unordered_map<std::uint64_t, TableRow> rows_;
  RowRange window_;
};

}  // namespace qelt2::widgets::table
