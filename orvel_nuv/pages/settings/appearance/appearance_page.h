#pragma once

// The appearance tab of the settings page: the theme gallery beside the editor of the working
// theme.

#include <memory>

#include "orvel_nuv/i18n/language.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::settings {

// Makes a working theme from the plain palette in use when there is none (not saved).
std::unique_ptr<qelt2::widget::Widget> appearance_page(i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
