/*
 * Loads the regular and bold faces from fonts held in memory, through FreeType into cairo, on the
 * first call of pdf_fonts. The first failure ends the loading, and its text is passed up.
 */
#include "orvel_nuv/reports/pdf_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <span>

#include <fmt/format.h>

#include "orvel_nuv/assets/report_fonts.h"
#include "orvel_nuv/reports/cairo_api.h"

namespace orvel_nuv::reports {

namespace {

// FT_Error_String gives null when FreeType is built without its error texts, so the number is
// shown instead.
std::string freetype_error(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? text : fmt::format("FreeType error {}", error);
}

qelt2::expected<cairo_font_face_t*, std::string> load_face(FT_Library library, std::span<const std::uint8_t> bytes) {
  FT_Face face = nullptr;
  // The bytes are compiled in, so the face may read them for as long as it lives.
  const FT_Error error = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
  if (error) return qelt2::unexpected(freetype_error(error));
  // The cairo face goes on using the FreeType face, so neither that nor its library is released
  // after success.
  cairo_font_face_t* font = cairo().ft_font_face_create_for_ft_face(face, 0);
  if (cairo().font_face_status(font) != CAIRO_STATUS_SUCCESS)
    return qelt2::unexpected(std::string(cairo().status_to_string(cairo().font_face_status(font))));
  return font;
}

qelt2::expected<PdfFonts, std::string> load_fonts() {
  // Must come first: load_face calls through cairo().
  if (auto api = load_cairo(); !api) return qelt2::unexpected(api.error());
  FT_Library library = nullptr;
  if (const FT_Error error = FT_Init_FreeType(&library)) return qelt2::unexpected(freetype_error(error));
  auto regular = load_face(library, assets::REPORT_FONT_REGULAR);
  if (!regular) return qelt2::unexpected(regular.error());
  auto bold = load_face(library, assets::REPORT_FONT_BOLD);
  if (!bold) return qelt2::unexpected(bold.error());
  return PdfFonts{*regular, *bold};
}

}  // namespace

// The static is initialised once even when threads race, and a failure is kept too: later calls
// return the same error without another try.
qelt2::expected<PdfFonts, std::string> pdf_fonts() {
  // Leaked on purpose: reports may still be rendered on blocking threads while the program ends.
  static const auto* fonts = new qelt2::expected<PdfFonts, std::string>(load_fonts());
  if (!*fonts) return qelt2::unexpected(fmt::format("load font: {}", fonts->error()));
  return **fonts;
}

}  // namespace orvel_nuv::reports
