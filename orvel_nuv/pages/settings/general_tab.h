#pragma once

// The general tab (connection, logo, refresh interval, window behaviour) and the about block.

#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/scroll/page.h"

namespace orvel_nuv::pages::settings {

// Shows the settings as they are when it is built; each change is saved at once.
qelt2::widgets::scroll::Page general_settings_tab(i18n::Language lang);
qelt2::widgets::scroll::Page about_section(i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
