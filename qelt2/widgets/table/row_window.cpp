/*
 * Turns a scroll offset in pixels into half-open row ranges and keeps fetched rows in a map. The
 * band to build and the window to fetch are computed separately from the same ScrollWindow, with
 * their upper ends clipped to the row count. The fetch result feeds the cache, where a lookup
 * yields null for a row not held.
 */
#include "qelt2/widgets/table/row_window.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::widgets::table {
namespace {

constexpr std::uint64_t kFirstBuildRows = 10;

std::uint64_t rows_in(float length, float row_height) {
  return saturating_cast<std::uint64_t>(std::floor(length / row_height));
}

}  // namespace

RowRange visible_row_range(const ScrollWindow& w, RowRange built) {
  const std::uint64_t n = w.row_count;
  if (n == 0) return {};
  if (w.body_height <= 0) {
    if (built.to > built.from) return {built.from, std::min(built.to, n)};
    return {0, std::min(n, saturating_add(2 * w.overscan, kFirstBuildRows))};
  }
  const std::uint64_t first = rows_in(w.scroll, w.row_height);
  const std::uint64_t shown = rows_in(w.body_height, w.row_height);
  // Two extra rows cover a partial row at each end: with 40 px rows, scroll 30 and body 60 give
  // first 0 and shown 1, yet rows 0 to 2 are on screen.
  const std::uint64_t last = std::min(n, saturating_add(saturating_add(first, shown), std::uint64_t{2}));
  return {saturating_sub(first, w.overscan), std::min(n, saturating_add(w.overscan, last))};
}

FetchWindow fetch_window(const ScrollWindow& w) {
  const std::uint64_t n = w.row_count;
  const std::uint64_t o = w.overscan;
  const std::uint64_t first = rows_in(w.scroll, w.row_height);
  // Scroll is added before rounding down, so one extra row is enough here: (60 + 30) / 40 gives 2,
  // then 3.
  const std::uint64_t last =
      std::min(n, saturating_add(rows_in(std::fmax(w.body_height, 0.0f) + w.scroll, w.row_height), std::uint64_t{1}));
  return {.fetch = {saturating_sub(first, o), std::min(n, saturating_add(last, o))},
          .keep = {saturating_sub(first, 2 * o), std::min(n, saturating_add(last, 2 * o))}};
}

void RowCache::refresh(const FetchWindow& window, const RowProvider& fetch) {
  if (window.fetch.from >= window_.from && window.fetch.to <= window_.to) return;
  // Rows are dropped by the wider keep window, so those still inside it are not asked for again
  // below.
  std::erase_if(rows_, [&](const auto& entry) { return entry.first < window.keep.from || entry.first >= window.keep.to; });
  for (std::uint64_t row = window.fetch.from; row < window.fetch.to; ++row) {
    if (fetch && !rows_.contains(row)) rows_.emplace(row, (*fetch)(row));
  }
  window_ = window.keep;
}

const TableRow* RowCache::find(std::uint64_t row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace qelt2::widgets::table
