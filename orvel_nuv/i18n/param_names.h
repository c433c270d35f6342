#pragma once

#include <string_view>

#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::i18n {

// The display name of a reading parameter code (`mass_1_ta1`) in `lang`; a Kazakh code without
// its own text takes the Russian one. A code without a text comes back as the view passed in.
// Never allocates.
std::string_view param_display_name(std::string_view code, Language lang);

}  // namespace orvel_nuv::i18n
