#include "orvel_nuv/models/shown_line.h"

#include "qelt2/core/line_excerpt.h"

namespace orvel_nuv::models {

std::string shown_line(std::string_view text) { return qelt2::cut_text(text, SHOWN_LINE_BYTES); }

}  // namespace orvel_nuv::models
