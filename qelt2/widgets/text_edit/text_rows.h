#pragma once

// The logical lines of a multi-line text and its visual rows: each line soft-wrapped at a
// width into rows, and the mapping between (line, column) positions and rows. Columns count
// characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qelt2/text/measurement.h"

namespace qelt2::widgets::text_edit {

// The text between newlines; the empty text is one empty line.
class TextLines {
 public:
  void assign(std::string_view text);
  std::size_t count() const { return starts_.size(); }
  std::string_view line(std::size_t i) const;
  std::size_t chars(std::size_t i) const { return chars_[i]; }
  // Byte offset of the line's start in the text.
  std::size_t start(std::size_t i) const { return starts_[i]; }
  // Byte offset of a column of a line (clamped to its end).
  std::size_t byte_of(std::size_t line, std::size_t column) const;
  // The line and column of a byte offset, clamped to the text and moved back to a boundary.
  std::pair<std::size_t, std::size_t> position_of(std::size_t offset) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> chars_;
};

struct RowRange {
  std::size_t line = 0;
  std::size_t start = 0;  // columns, end excluded
  std::size_t end = 0;
  bool operator==(const RowRange&) const = default;
};

// Where each line's continuation rows begin, ascending; empty for a line of one row. A line
// that fits costs one measure; one that overflows is measured prefix by prefix of its row.
std::vector<std::size_t> wrap_line(std::string_view line, float width, text::TextMeasurer& measurer);

class TextRows {
 public:
  // One row per line when the width is 0 or less or there is no measurer. Lines that were
  // wrapped at the same width before keep their breaks, so appending to a log is cheap.
  void wrap(const TextLines& lines, float width, text::TextMeasurer* measurer);
  std::size_t count() const { return rows_; }
  const std::vector<std::vector<std::size_t>>& breaks() const { return breaks_; }
  // A column at a break belongs to the later row.
  std::size_t row_of(std::size_t line, std::size_t column) const;
  // A row past the end is the whole last line.
  RowRange range(std::size_t row, const TextLines& lines) const;

 private:
  std::vector<std::vector<std::size_t>> breaks_{{}};
  std::vector<std::size_t> first_rows_{0};
  std::size_t rows_ = 1;
  std::unordered_map<std::string, std::vector<std::size_t>> cache_;
  float cache_width_ = 0;
};

}  // namespace qelt2::widgets::text_edit
