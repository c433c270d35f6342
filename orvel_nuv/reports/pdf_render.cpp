/*
 * Renders a document to PDF bytes by passing its elements in order through one Flow, which keeps
 * the height reached on the page and turns the page when the next line or row does not fit. Texts
 * are first broken into lines with fonts from a cache shared by the whole document, then drawn
 * from those measurements. Table lines are gathered as a cairo path and stroked before a page is
 * shown. Cairo hands the finished bytes to a callback that appends them to the result.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <span>

#include <fmt/format.h>

#include "orvel_nuv/reports/cairo_api.h"
#include "orvel_nuv/reports/pdf_document.h"
#include "orvel_nuv/reports/pdf_fonts.h"
#include "orvel_nuv/reports/pdf_text.h"

namespace orvel_nuv::reports {

namespace {

// PDF lengths are in points, 72 to the inch, so the 210 mm page width is about 595.3 points.
constexpr double MM = 72.0 / 25.4;
constexpr double PAGE_WIDTH = 210 * MM;
constexpr double PAGE_HEIGHT = 297 * MM;
constexpr double MARGIN_Y = 15 * MM;
constexpr double MARGIN_X = 12 * MM;
constexpr double TEXT_WIDTH = PAGE_WIDTH - 2 * MARGIN_X;
// The y axis grows downward, so this is the largest y that content may reach: 282 mm, or about
// 799.4 points.
constexpr double BOTTOM = PAGE_HEIGHT - MARGIN_Y;
constexpr double CELL_MARGIN = 1.5 * MM;
constexpr double BODY_SIZE = 12;
constexpr double FRAME_WIDTH = 0.5;
// The smallest size a cell's text is set in to fit its column; a word wider still is broken.
constexpr double MIN_CELL_SIZE = 6;

struct ScaledFontFree {
  void operator()(cairo_scaled_font_t* font) const { cairo().scaled_font_destroy(font); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontFree>;

// The scaled fonts of one document, one per face and size.
class FontCache {
 public:
  explicit FontCache(const PdfFonts& faces) : faces_(faces) {}
  // The cache owns the font it returns. The pointer stays good when entries_ grows, because only
  // the owning entries move. Sizes are compared exactly, so the rounding in set_cell also limits
  // how many fonts are made.
  cairo_scaled_font_t* get(bool bold, double size) {
    for (const Entry& entry : entries_)
      if (entry.bold == bold && entry.size == size) return entry.font.get();
    cairo_matrix_t matrix, identity;
    cairo().matrix_init_scale(&matrix, size, size);
    cairo().matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo().font_options_create();
    // Metrics as designed, not snapped to a screen's pixels.
    cairo().font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo().font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    ScaledFont font(cairo().scaled_font_create(bold ? faces_.bold : faces_.regular, &matrix, &identity, options));
    cairo().font_options_destroy(options);
    return entries_.emplace_back(Entry{bold, size, std::move(font)}).font.get();
  }
  double line_height(bool bold, double size) {
    cairo_font_extents_t extents;
    cairo().scaled_font_extents(get(bold, size), &extents);
    return extents.height;
  }
  double ascent(bool bold, double size) {
    cairo_font_extents_t extents;
    cairo().scaled_font_extents(get(bold, size), &extents);
    return extents.ascent;
  }

 private:
  struct Entry {
    bool bold;
    double size;
    ScaledFont font;
  };
  PdfFonts faces_;
  std::vector<Entry> entries_;
};

// A text broken into lines for a box of a width.
struct SetBlock {
  PdfSetText set;
  std::vector<PdfLine> lines;
  PdfAlign align;
  double line_height;
  double ascent;
};

// The block keeps a view of the text's characters: `text` outlives it.
SetBlock set_block(FontCache& fonts, const PdfText& text, double width, double size) {
  PdfSetText set(fonts.get(text.bold, size), text.text);
  std::vector<PdfLine> lines = set.break_lines(width);
  return {std::move(set), std::move(lines), text.align, fonts.line_height(text.bold, size), fonts.ascent(text.bold, size)};
}

// A cell's text in a size at which its widest word fits the cell, so that a number is never
// broken inside; it still wraps at spaces.
SetBlock set_cell(FontCache& fonts, const PdfText& text, double width) {
  const double widest = PdfSetText(fonts.get(text.bold, text.size), text.text).widest_word();
  double size = text.size;
  // The size shrinks in proportion and is rounded down to a tenth, so the word still fits: a word
  // 45 wide at size 12 in a cell 40 wide gives 10.67, hence 10.6. At 100 wide it would be 4.8, so
  // the minimum of 6 is used and the word is broken. A width of zero or less keeps the original
  // size.
  if (widest > width && width > 0) size = std::fmax(MIN_CELL_SIZE, std::floor(text.size * width / widest * 10) / 10);
  return set_block(fonts, text, width, size);
}

// Draws lines [first, end) of the block in a box at `left` of `width`, from `top` down.
void draw_lines(cairo_t* cr, const SetBlock& block, std::size_t first, std::size_t end, double left, double width,
                double top) {
  // place_row passes the line range of the whole row, so a cell with fewer lines is cut off here
  // or draws nothing.
  end = std::min(end, block.lines.size());
  if (first >= end) return;
  std::vector<PdfPlace> places;
  places.reserve(end - first);
  for (std::size_t i = first; i < end; ++i) {
    const PdfLine& line = block.lines[i];
    double x = left;
    if (block.align == PdfAlign::Center) x += (width - line.width) / 2;
    if (block.align == PdfAlign::Right) x += width - line.width;
    // Cairo places glyphs by their baseline, so the ascent is added to the top of the line. Lines
    // count from `first`, which puts the first line of a continued part at `top`.
    places.push_back({x, top + static_cast<double>(i - first) * block.line_height + block.ascent});
  }
  block.set.draw(cr, std::span(block.lines).subspan(first, end - first), places);
}

// The lines of the table on the present page, stroked at once when the page or the table ends.
struct TableFrame {
  std::vector<double> edges;
  double top = MARGIN_Y;
};

// Where the next element goes, on which page.
class Flow {
 public:
  Flow(cairo_t* cr, FontCache& fonts) : cr_(cr), fonts_(fonts) {}

  // Room is made line by line, so a long paragraph runs on over the page end.
  void operator()(const PdfText& text) {
    const SetBlock block = set_block(fonts_, text, TEXT_WIDTH, text.size);
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
      make_room(block.line_height);
      draw_lines(cr_, block, i, i + 1, MARGIN_X, TEXT_WIDTH, y_);
      y_ += block.line_height;
    }
  }
  // Stops at the bottom margin, so a gap does not turn the page itself and what is left of it is
  // not carried over.
  void operator()(const PdfGap& gap) { y_ = std::fmin(BOTTOM, y_ + gap.lines * fonts_.line_height(false, BODY_SIZE)); }
  void operator()(const PdfTable& table) {
    // frame_ is set only while a table is laid out; that is how new_page knows there are lines to
    // stroke and a top to reset.
    frame_ = TableFrame{column_edges(table.weights), y_};
    for (std::size_t r = 0; r < table.row_count; ++r) place_row(table.row(r));
    stroke_frame();
    frame_.reset();
  }

 private:
  void new_page() {
    // A page with nothing placed on it is not ended, which avoids a blank page before content too
    // tall for any page.
    if (y_ <= MARGIN_Y) return;
    // The lines belong to the page being left, so they are stroked before it is shown and before
    // y_ moves back to the top.
    stroke_frame();
    cairo().show_page(cr_);
    y_ = MARGIN_Y;
    if (frame_) frame_->top = y_;
  }
  void make_room(double height) {
    if (y_ + height > BOTTOM) new_page();
  }

  static std::vector<double> column_edges(const std::vector<double>& weights) {
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> edges{MARGIN_X};
    double sum = 0;
    for (double weight : weights) {
      sum += weight;
      // Weights 1 and 3 put the edges at the left margin, a quarter across and the full text
      // width. If the weights add up to zero, all edges fall on the left margin instead of
      // dividing by zero.
      edges.push_back(MARGIN_X + (total > 0 ? TEXT_WIDTH * sum / total : 0));
    }
    return edges;
  }

  void place_row(const std::vector<PdfText>& row) {
    const std::vector<double>& edges = frame_->edges;
    std::vector<SetBlock> cells;
    cells.reserve(row.size());
    std::size_t line_count = 1;
    double line_height = 0;
    // Cells beyond the last column are left out.
    for (std::size_t c = 0; c < row.size() && c + 1 < edges.size(); ++c) {
      cells.push_back(set_cell(fonts_, row[c], edges[c + 1] - edges[c] - 2 * CELL_MARGIN));
      line_count = std::max(line_count, cells.back().lines.size());
      // The tallest line sets the row's height, but draw_lines spaces each cell by its own line
      // height, so a shrunken cell sits closer together at the top.
      line_height = std::fmax(line_height, cells.back().line_height);
    }
    const double height = static_cast<double>(line_count) * line_height + 2 * CELL_MARGIN;
    // A row that fits an empty page moves there whole. A taller one starts where it is and is
    // split below.
    if (height <= BOTTOM - MARGIN_Y) make_room(height);
    // Part by part: a part is as many lines as the page still holds.
    for (std::size_t first = 0; first < line_count;) {
      // The top margin goes only to the first part and the bottom margin only to the last.
      const double top_margin = first == 0 ? CELL_MARGIN : 0;
      const auto part_height = [&](std::size_t end) {
        return top_margin + static_cast<double>(end - first) * line_height + (end == line_count ? CELL_MARGIN : 0);
      };
      if (first > 0) new_page();
      else make_room(part_height(first + 1));
      // Each part takes at least one line, even one that does not fit, so the loop always ends.
      std::size_t end = first + 1;
      while (end < line_count && y_ + part_height(end + 1) <= BOTTOM) ++end;
      for (std::size_t c = 0; c < cells.size(); ++c)
        draw_lines(cr_, cells[c], first, end, edges[c] + CELL_MARGIN, edges[c + 1] - edges[c] - 2 * CELL_MARGIN,
                   y_ + top_margin);
      // Rows share their lines; a split row has none at the split.
      if (first == 0 && y_ == frame_->top) rule(y_);
      y_ += part_height(end);
      // Serves as the next row's upper line too, which is why only the first row on a page draws
      // one above itself.
      if (end == line_count) rule(y_);
      first = end;
    }
  }

  // Only adds to the path; stroke_frame draws it.
  void rule(double y) {
    cairo().move_to(cr_, frame_->edges.front(), y);
    cairo().line_to(cr_, frame_->edges.back(), y);
  }

  void stroke_frame() {
    if (!frame_) return;
    // When the first row has moved to the next page, the table has no height on this one and gets
    // no vertical lines.
    if (y_ > frame_->top)
      for (double x : frame_->edges) {
        cairo().move_to(cr_, x, frame_->top);
        cairo().line_to(cr_, x, y_);
      }
    cairo().stroke(cr_);
  }

  cairo_t* cr_;
  FontCache& fonts_;
  double y_ = MARGIN_Y;
  std::optional<TableFrame> frame_;
};

// Cairo calls this for each piece of output, with `out` being the string given when the surface
// was created.
cairo_status_t append_bytes(void* out, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

qelt2::expected<std::string, std::string> render_pdf(const PdfDocument& document) {
  // Must succeed before any call through cairo() below.
  if (auto api = load_cairo(); !api) return qelt2::unexpected(fmt::format("render pdf: {}", api.error()));
  auto faces = pdf_fonts();
  if (!faces) return qelt2::unexpected(faces.error());
  std::string bytes;
  cairo_surface_t* surface = cairo().pdf_surface_create_for_stream(append_bytes, &bytes, PAGE_WIDTH, PAGE_HEIGHT);
  cairo().pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  cairo_t* cr = cairo().create(surface);
  cairo().set_source_rgb(cr, 0, 0, 0);
  cairo().set_line_width(cr, FRAME_WIDTH);
  {
    FontCache fonts(*faces);
    Flow flow(cr, fonts);
    // The same flow visits every element, so the position carries over from one to the next.
    for (const PdfElement& element : document.elements) std::visit(flow, element);
    // new_page shows a page only on leaving it, so the last one is shown here.
    cairo().show_page(cr);
  }
  // Read before the context is destroyed, since drawing errors are kept in it.
  const cairo_status_t drawn = cairo().status(cr);
  cairo().destroy(cr);
  // Finishing writes out what is still pending through append_bytes, so the bytes are complete,
  // and the surface's status final, only after this.
  cairo().surface_finish(surface);
  const cairo_status_t finished = cairo().surface_status(surface);
  cairo().surface_destroy(surface);
  if (drawn != CAIRO_STATUS_SUCCESS)
    return qelt2::unexpected(fmt::format("render pdf: {}", cairo().status_to_string(drawn)));
  if (finished != CAIRO_STATUS_SUCCESS)
    return qelt2::unexpected(fmt::format("render pdf: {}", cairo().status_to_string(finished)));
  return bytes;
}

}  // namespace orvel_nuv::reports
