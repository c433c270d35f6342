#pragma once

// The cairo calls the PDF report makes, loaded at the first report: linking cairo would make
// every start of the program load it and the many libraries it needs before the first frame.
// For the PDF renderer's own use.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

struct CairoApi {
  decltype(&cairo_status_to_string) status_to_string;
  decltype(&cairo_ft_font_face_create_for_ft_face) ft_font_face_create_for_ft_face;
  decltype(&cairo_font_face_status) font_face_status;
  decltype(&cairo_font_options_create) font_options_create;
  decltype(&cairo_font_options_set_hint_metrics) font_options_set_hint_metrics;
  decltype(&cairo_font_options_set_hint_style) font_options_set_hint_style;
  decltype(&cairo_font_options_destroy) font_options_destroy;
  decltype(&cairo_matrix_init_scale) matrix_init_scale;
  decltype(&cairo_matrix_init_identity) matrix_init_identity;
  decltype(&cairo_scaled_font_create) scaled_font_create;
  decltype(&cairo_scaled_font_extents) scaled_font_extents;
  decltype(&cairo_scaled_font_glyph_extents) scaled_font_glyph_extents;
  decltype(&cairo_scaled_font_text_to_glyphs) scaled_font_text_to_glyphs;
  decltype(&cairo_scaled_font_destroy) scaled_font_destroy;
  decltype(&cairo_glyph_free) glyph_free;
  decltype(&cairo_text_cluster_free) text_cluster_free;
  decltype(&cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream;
  decltype(&cairo_pdf_surface_set_metadata) pdf_surface_set_metadata;
  decltype(&cairo_surface_finish) surface_finish;
  decltype(&cairo_surface_status) surface_status;
  decltype(&cairo_surface_destroy) surface_destroy;
  decltype(&cairo_create) create;
  decltype(&cairo_status) status;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_set_source_rgb) set_source_rgb;
  decltype(&cairo_set_line_width) set_line_width;
  decltype(&cairo_set_scaled_font) set_scaled_font;
  decltype(&cairo_show_text_glyphs) show_text_glyphs;
  decltype(&cairo_move_to) move_to;
  decltype(&cairo_line_to) line_to;
  decltype(&cairo_stroke) stroke;
  decltype(&cairo_show_page) show_page;
};

// Cairo, loaded once and kept for the process; the reason when it cannot be loaded.
qelt2::expected<const CairoApi*, std::string> load_cairo();

// The loaded library; only for code that runs once `load_cairo` succeeded.
const CairoApi& cairo();

}  // namespace orvel_nuv::reports
