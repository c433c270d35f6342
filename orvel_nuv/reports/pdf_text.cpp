/*
 * Sets one text in a cairo font and keeps, for each cluster, where its bytes, glyphs and pen
 * position start. The constructor builds these arrays once; line breaking and word widths are then
 * differences between pen positions, with no further calls to cairo. draw takes the lines that
 * break_lines made and moves copies of the glyphs to their places, so the same set text can be
 * drawn again elsewhere.
 */
#include "orvel_nuv/reports/pdf_text.h"

#include <cmath>

#include "orvel_nuv/reports/cairo_api.h"

namespace orvel_nuv::reports {

// Font and text are kept as pointer and reference, not copied, so both must outlive this object.
// If cairo cannot make glyphs the arrays hold only their end entry, and the text then acts like an
// empty one with no lines.
PdfSetText::PdfSetText(cairo_scaled_font_t* font, const std::string& text) : font_(font), text_(text) {
  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  if (cairo().scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &glyph_count,
                                         &clusters, &cluster_count, &flags_) == CAIRO_STATUS_SUCCESS) {
    glyphs_.assign(glyphs, glyphs + glyph_count);
    clusters_.assign(clusters, clusters + cluster_count);
  }
  cairo().glyph_free(glyphs);
  cairo().text_cluster_free(clusters);
  // Cairo gives clusters in text order for left-to-right text, which is all a report holds.
  byte_.reserve(clusters_.size() + 1);
  glyph_.reserve(clusters_.size() + 1);
  x_.reserve(clusters_.size() + 1);
  std::size_t byte = 0, glyph = 0;
  for (const cairo_text_cluster_t& cluster : clusters_) {
    byte_.push_back(byte);
    glyph_.push_back(glyph);
    x_.push_back(glyph < glyphs_.size() ? glyphs_[glyph].x : 0);
    byte += static_cast<std::size_t>(cluster.num_bytes);
    glyph += static_cast<std::size_t>(cluster.num_glyphs);
  }
  // The end position is the last glyph's start plus its advance: 30 and 7 give 37. It lets x_[n +
  // 1] - x_[n] work for the last cluster too.
  double end = 0;
  if (!glyphs_.empty()) {
    cairo_text_extents_t last;
    cairo().scaled_font_glyph_extents(font, &glyphs_.back(), 1, &last);
    end = glyphs_.back().x + last.x_advance;
  }
  byte_.push_back(byte);
  glyph_.push_back(glyph);
  x_.push_back(end);
}

bool PdfSetText::is_space(std::size_t cluster) const {
  return clusters_[cluster].num_bytes == 1 && text_[byte_[cluster]] == ' ';
}

std::vector<PdfLine> PdfSetText::break_lines(double width) const {
  std::vector<PdfLine> lines;
  const std::size_t count = clusters_.size();
  std::size_t start = 0;
  while (start < count && is_space(start)) ++start;
  while (start < count) {
    std::size_t end = start;
    std::size_t space = count;
    // The first cluster is taken whatever its width, so each round moves forward and the loop ends
    // even when the width is less than one character.
    while (end < count && (end == start || x_[end + 1] - x_[start] <= width)) {
      if (is_space(end)) space = end;
      ++end;
    }
    // With clusters 10 wide and width 35, "aa bb" stops at cluster 3, inside "bb", and goes back
    // to the space at 2. If the stop is itself a space, the word before it fits whole and going
    // back would drop it to the next line.
    if (end < count && space != count && !is_space(end)) end = space;
    std::size_t next = end;
    while (end > start && is_space(end - 1)) --end;
    lines.push_back({start, end, x_[end] - x_[start]});
    while (next < count && is_space(next)) ++next;
    start = next;
  }
  return lines;
}

double PdfSetText::widest_word() const {
  double widest = 0;
  std::size_t start = 0;
  // Runs one past the last cluster so that the end of the text closes the last word. Neighbouring
  // spaces just measure a width of 0.
  for (std::size_t cluster = 0; cluster <= clusters_.size(); ++cluster) {
    if (cluster < clusters_.size() && !is_space(cluster)) continue;
    widest = std::fmax(widest, x_[cluster] - x_[start]);
    start = cluster + 1;
  }
  return widest;
}

// Lines must be consecutive ones from break_lines on this text, with a place for each.
void PdfSetText::draw(cairo_t* cr, std::span<const PdfLine> lines, std::span<const PdfPlace> places) const {
  if (lines.empty()) return;
  const std::size_t first = lines.front().first, end = lines.back().end;
  if (end <= first) return;
  std::vector<cairo_glyph_t> placed(glyphs_.begin() + static_cast<std::ptrdiff_t>(glyph_[first]),
                                    glyphs_.begin() + static_cast<std::ptrdiff_t>(glyph_[end]));
  std::size_t line = 0;
  for (std::size_t cluster = first; cluster < end; ++cluster) {
    while (line + 1 < lines.size() && cluster >= lines[line + 1].first) ++line;
    const PdfLine& at = lines[line];
    // A space skipped at the break sits where its line ends.
    const double offset = (cluster < at.end ? x_[cluster] : x_[at.end]) - x_[at.first];
    for (std::size_t g = glyph_[cluster]; g < glyph_[cluster + 1]; ++g) {
      cairo_glyph_t& glyph = placed[g - glyph_[first]];
      // The last term keeps each glyph's own offset within its cluster, which matters when one
      // cluster has several glyphs.
      glyph.x = places[line].x + offset + (glyphs_[g].x - x_[cluster]);
      glyph.y = places[line].baseline;
    }
  }
  cairo().set_scaled_font(cr, font_);
  cairo().show_text_glyphs(cr, text_.data() + byte_[first], static_cast<int>(byte_[end] - byte_[first]), placed.data(),
                           static_cast<int>(placed.size()), clusters_.data() + first, static_cast<int>(end - first),
                           flags_);
}

}  // namespace orvel_nuv::reports
