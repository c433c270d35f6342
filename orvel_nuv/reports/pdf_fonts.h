#pragma once

// The report's two faces for cairo, loaded once for the whole program. Includes cairo: for the
// PDF renderer's own use.

#include <cairo.h>

#include <string>

#include "qelt2/core/expected.h"

namespace orvel_nuv::reports {

struct PdfFonts {
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
};

// Safe from any thread; the faces live until the program ends. The error text when a face
// cannot be loaded.
qelt2::expected<PdfFonts, std::string> pdf_fonts();

}  // namespace orvel_nuv::reports
