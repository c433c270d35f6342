#pragma once

// One text set in one cairo font: its glyphs, broken into lines of a width, drawn line by line
// with its characters attached so that the PDF's text can be copied and searched. For the PDF
// renderer's own use.

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orvel_nuv::pages::readings {

struct PdfLine {
  // Clusters [first, end) of the text.
  std::size_t first = 0;
  std::size_t end = 0;
  // Without the spaces it ends in.
  double width = 0;
};

class PdfSetText {
 public:
  PdfSetText(cairo_scaled_font_t* font, const std::string& text);

  // Greedy: breaks after spaces, and inside a word only when the word alone is too wide; every
  // line holds at least one character. An empty text has no lines.
  std::vector<PdfLine> break_lines(double width) const;
  // `x` is where the line starts, `baseline` its baseline.
  void draw(cairo_t* cr, const PdfLine& line, double x, double baseline) const;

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

}  // namespace orvel_nuv::pages::readings
