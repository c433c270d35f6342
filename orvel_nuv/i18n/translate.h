#pragma once

#include <string>
#include <string_view>

#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::i18n {

// The text of a dotted key in `lang`. A key without a text in that language comes back as
// the very view that was passed in, so the caller keeps an owned key alive while it uses the
// result. No set-up, no lock, no allocation.
std::string_view translate(std::string_view key, Language lang);

// The same text, owned: for widgets that keep their label.
inline std::string translated(std::string_view key, Language lang) { return std::string(translate(key, lang)); }

}  // namespace orvel_nuv::i18n
