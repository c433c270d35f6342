#pragma once

// The servers tab: the saved servers at the left, the chosen one's accounts and, for the
// server in use, its version, polling settings and drivers.

#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::settings {

// Preselects the active server and starts loading what the connected server says of itself.
qelt2::widgets::containers::Row servers_tab_frame(i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
