/*
 * Fills a table of function pointers from the cairo shared library at run time, so callers reach
 * cairo through `CairoApi` instead of linked symbols. `load_cairo` runs `open_cairo` through
 * `load_once` and reports failure as text; `cairo` goes through the same call and returns the
 * table itself. A caller therefore has to check `load_cairo` first.
 */
#include "orvel_nuv/reports/cairo_api.h"

#include "qelt2/core/dynamic_library.h"

namespace orvel_nuv::reports {

namespace {

// Each line pairs a symbol's name with the field that receives its address. A new cairo call needs
// both a field in `CairoApi` and a line here, and the compiler cannot tell whether the quoted name
// matches the field.
qelt2::expected<CairoApi, std::string> open_cairo() {
  return qelt2::open_table<CairoApi>(
      "cairo unavailable", {"libcairo.so.2"}, [](const qelt2::DynamicLibrary& l, CairoApi& api) {
        // The chain stops at the first symbol that is not found and yields false, so success means
        // that every listed pointer was resolved.
        return l.resolve("cairo_status_to_string", api.status_to_string) &&
               l.resolve("cairo_ft_font_face_create_for_ft_face", api.ft_font_face_create_for_ft_face) &&
               l.resolve("cairo_font_face_status", api.font_face_status) &&
               l.resolve("cairo_font_options_create", api.font_options_create) &&
               l.resolve("cairo_font_options_set_hint_metrics", api.font_options_set_hint_metrics) &&
               l.resolve("cairo_font_options_set_hint_style", api.font_options_set_hint_style) &&
               l.resolve("cairo_font_options_destroy", api.font_options_destroy) &&
               l.resolve("cairo_matrix_init_scale", api.matrix_init_scale) &&
               l.resolve("cairo_matrix_init_identity", api.matrix_init_identity) &&
               l.resolve("cairo_scaled_font_create", api.scaled_font_create) &&
               l.resolve("cairo_scaled_font_extents", api.scaled_font_extents) &&
               l.resolve("cairo_scaled_font_glyph_extents", api.scaled_font_glyph_extents) &&
               l.resolve("cairo_scaled_font_text_to_glyphs", api.scaled_font_text_to_glyphs) &&
               l.resolve("cairo_scaled_font_destroy", api.scaled_font_destroy) &&
               l.resolve("cairo_glyph_free", api.glyph_free) &&
               l.resolve("cairo_text_cluster_free", api.text_cluster_free) &&
               l.resolve("cairo_pdf_surface_create_for_stream", api.pdf_surface_create_for_stream) &&
               l.resolve("cairo_pdf_surface_set_metadata", api.pdf_surface_set_metadata) &&
               l.resolve("cairo_surface_finish", api.surface_finish) &&
               l.resolve("cairo_surface_status", api.surface_status) &&
               l.resolve("cairo_surface_destroy", api.surface_destroy) && l.resolve("cairo_create", api.create) &&
               l.resolve("cairo_status", api.status) && l.resolve("cairo_destroy", api.destroy) &&
               l.resolve("cairo_set_source_rgb", api.set_source_rgb) &&
               l.resolve("cairo_set_line_width", api.set_line_width) &&
               l.resolve("cairo_set_scaled_font", api.set_scaled_font) &&
               l.resolve("cairo_show_text_glyphs", api.show_text_glyphs) && l.resolve("cairo_move_to", api.move_to) &&
               l.resolve("cairo_line_to", api.line_to) && l.resolve("cairo_stroke", api.stroke) &&
               l.resolve("cairo_show_page", api.show_page);
      });
}

}  // namespace

qelt2::expected<const CairoApi*, std::string> load_cairo() { return qelt2::load_once<CairoApi, open_cairo>(); }

// The first star unwraps the expected value and the second follows the pointer to the table.
const CairoApi& cairo() { return **load_cairo(); }

}  // namespace orvel_nuv::reports
