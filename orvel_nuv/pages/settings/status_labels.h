#pragma once

// How the outcome of a save or of the archive rebuild reads beside its button.

#include <optional>
#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/settings/view_parts.h"

namespace orvel_nuv::pages::settings {

// "saved", nothing yet, or the error text of the last request.
ClassedText save_status_label(const std::string& status, i18n::Language lang, std::optional<float> font_size);
// Nothing yet, "..." while running, the count of documents, or the error text of the request.
ClassedText rebuild_status_label(const std::string& status, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
