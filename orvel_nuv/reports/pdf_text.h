#pragma once

// One text set in one cairo font: its glyphs, broken into lines of a width, drawn line by line
// with its characters attached so that the PDF's text can be copied and searched. For the PDF
// renderer's own use.

#include <cairo.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace orvel_nuv::reports {

struct PdfLine {
  // Clusters [first, end) of the text.
  std::size_t first = 0;
  std::size_t end = 0;
  // Without the spaces it ends in.
  double width = 0;
};

// Where a line starts and where its baseline is.
struct PdfPlace {
  double x = 0;
  double baseline = 0;
};

class PdfSetText {
 public:
  PdfSetText(cairo_scaled_font_t* font, const std::string& text);

  // Greedy: breaks after spaces, and inside a word only when the word alone is too wide; every
  // line holds at least one character. An empty text has no lines.
  std::vector<PdfLine> break_lines(double width) const;
  // The width of the widest run of characters between spaces.
  double widest_word() const;
  // Draws consecutive lines in one go, each from its place; the spaces between them go along,
  // unseen at the end of their line, so that the text stays whole.
  void draw(cairo_t* cr, std::span<const PdfLine> lines, std::span<const PdfPlace> places) const;

 private:
  bool is_space(std::size_t cluster) const;

  cairo_scaled_font_t* font_;
  const std::string& text_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  cairo_text_cluster_flags_t flags_{};
  // Per cluster and one past the last: its first byte, its first glyph, its pen position.
  std::vector<std::size_t> byte_;
  std::vector<std::size_t> glyph_;
  std::vector<double> x_;
};

}  // namespace orvel_nuv::reports
