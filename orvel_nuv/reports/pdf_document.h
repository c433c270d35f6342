#pragma once

// A report as a flow of paragraphs and one kind of table, laid out on A4 pages and rendered to
// PDF bytes. Knows nothing of readings.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

enum class PdfAlign : std::uint8_t { Left, Center, Right };

// A paragraph (or a table cell): wrapped at spaces, and inside a word too long for its width; a
// table cell is set smaller instead, down to a size still read.
struct PdfText {
  std::string text;
  bool bold = false;
  double size = 12;
  PdfAlign align = PdfAlign::Left;
};

// Empty space, in lines of the body text.
struct PdfGap {
  double lines = 1;
};

// Framed on every side and between all cells; a row moves to the next page when it does not fit,
// and only a row taller than a page is split (with no line at the split). The first row is not
// repeated on later pages.
struct PdfTable {
  // Proportional widths across the text width, one per column.
  std::vector<double> weights;
  std::size_t row_count = 0;
  // Row i, one cell per column, built as it is laid out so that a long table is never held whole.
  std::function<std::vector<PdfText>(std::size_t)> row;
};

using PdfElement = std::variant<PdfText, PdfGap, PdfTable>;

struct PdfDocument {
  // Stored as the document's title.
  std::string title;
  std::vector<PdfElement> elements;
};

// The bytes of the document on A4 portrait pages with margins of 15 mm at the top and bottom and
// 12 mm at the sides; the error text ("load font: …", "render pdf: …") when it cannot be made.
qelt2::expected<std::string, std::string> render_pdf(const PdfDocument& document);

}  // namespace orvel_nuv::reports
