/*
 * Splits a text into lines at '\n', wraps each line into rows that fit a width, and converts
 * between byte offsets, columns and rows. TextLines::assign comes first, because TextRows::wrap
 * reads its lines; wrap then fills the tables that row_of and range bisect. The text is held as a
 * view, so its string must outlive the TextLines and stay unchanged until the next assign. After a
 * new assign, wrap has to run again, or the rows describe the old lines.
 */
#include "qelt2/widgets/text_edit/text_rows.h"

#include <algorithm>

#include "qelt2/core/utf8.h"

namespace qelt2::widgets::text_edit {
namespace {

constexpr float kFontSize = 14;

}  // namespace

// Builds both tables in one pass; "a\n" gives starts {0, 2} and character counts {1, 0}.
void TextLines::assign(std::string_view text) {
  text_ = text;
  starts_.assign(1, 0);
  chars_.clear();
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '\n') {
      chars_.push_back(count);
      starts_.push_back(i + 1);
      count = 0;
    } else if ((byte & 0xC0) != 0x80) {
      // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts characters: the
      // two bytes of "ё" add one.
      ++count;
    }
  }
  chars_.push_back(count);
}

std::string_view TextLines::line(std::size_t i) const {
  // One less than the next start leaves out the newline; the last line has none and runs to the
  // end of the text.
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text_.size();
  return text_.substr(starts_[i], end - starts_[i]);
}

std::size_t TextLines::byte_of(std::size_t line_index, std::size_t column) const {
  if (line_index >= count()) return text_.size();
  const std::string_view text = line(line_index);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < column && offset < text.size(); ++i) utf8::decode_at(text, offset);
  return starts_[line_index] + offset;
}

std::pair<std::size_t, std::size_t> TextLines::position_of(std::size_t offset) const {
  offset = utf8::floor_char_boundary(text_, std::min(offset, text_.size()));
  // The first start beyond the offset belongs to the following line, hence the minus one.
  // starts_[0] is 0, so the result is at least 1. The offset of a newline maps to the end of the
  // line it closes.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto line_index = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {line_index, utf8::char_count(text_.substr(starts_[line_index], offset - starts_[line_index]))};
}

std::vector<std::size_t> wrap_line(std::string_view line, float width, text::TextMeasurer& measurer) {
  const std::size_t chars = utf8::char_count(line);
  std::vector<std::size_t> breaks;
  if (measurer.measure(line, chars, kFontSize) <= width) return breaks;
  std::vector<std::size_t> bytes;  // the byte offset of each character
  bytes.reserve(chars);
  for (std::size_t offset = 0; offset < line.size();) {
    bytes.push_back(offset);
    utf8::decode_at(line, offset);
  }
  std::size_t start = 0;
  std::size_t last_space = 0;
  bool space_seen = false;
  for (std::size_t i = 1; i <= chars; ++i) {
    if (line[bytes[i - 1]] == ' ') {
      last_space = i - 1;
      space_seen = true;
    }
    // The second condition keeps at least one character in a row, so a character wider than the
    // row cannot stall the loop. With ten units a character, "aaaa bbbb" at 55 overflows at i = 6;
    // the last space is 4, so the next row starts at 5.
    if (measurer.measure(line.substr(bytes[start]), i - start, kFontSize) > width && start < i - 1) {
      // Break after the row's last space, else before the character that overflows.
      start = space_seen && last_space >= start ? last_space + 1 : i - 1;
      breaks.push_back(start);
      // The space just used lies before the new start and must not serve as a break again.
      space_seen = false;
    }
  }
  return breaks;
}

void TextRows::wrap(const TextLines& lines, float width, text::TextMeasurer* measurer) {
  const bool wraps = width > 0 && measurer;
  // The cache is keyed by line text alone, so its breaks hold for a single width.
  if (!wraps || width != cache_width_) cache_.clear();
  cache_width_ = width;
  std::unordered_map<std::string, std::vector<std::size_t>> seen;
  breaks_.resize(lines.count());
  first_rows_.resize(lines.count());
  rows_ = 0;
  for (std::size_t i = 0; i < lines.count(); ++i) {
    breaks_[i].clear();
    if (wraps) {
      const std::string_view line = lines.line(i);
      auto cached = cache_.find(std::string(line));
      breaks_[i] = cached != cache_.end() ? cached->second : wrap_line(line, width, *measurer);
      seen.try_emplace(std::string(line), breaks_[i]);
    }
    // A running total: lines of 1, 2 and 1 rows start at rows 0, 1 and 3, and rows_ ends at 4.
    first_rows_[i] = rows_;
    rows_ += breaks_[i].size() + 1;
  }
  // Only the lines of this text stay cached.
  cache_ = std::move(seen);
  rows_ = std::max<std::size_t>(rows_, 1);
}

std::size_t TextRows::row_of(std::size_t line, std::size_t column) const {
  line = std::min(line, breaks_.size() - 1);
  const std::vector<std::size_t>& b = breaks_[line];
  // Counts the breaks at or before the column: with a break at 5, column 4 adds 0 and column 5
  // adds 1.
  return first_rows_[line] + static_cast<std::size_t>(std::upper_bound(b.begin(), b.end(), column) - b.begin());
}

RowRange TextRows::range(std::size_t row, const TextLines& lines) const {
  const std::size_t last = breaks_.size() - 1;
  if (row >= rows_) return {last, 0, lines.chars(last)};
  const auto after = std::upper_bound(first_rows_.begin(), first_rows_.end(), row);
  const auto line = static_cast<std::size_t>(after - first_rows_.begin()) - 1;
  const std::size_t k = row - first_rows_[line];
  const std::vector<std::size_t>& b = breaks_[line];
  return {line, k == 0 ? 0 : b[k - 1], k < b.size() ? b[k] : lines.chars(line)};
}

}  // namespace qelt2::widgets::text_edit
