#pragma once

// The settings page: a list of its tabs at the left and the chosen tab beside it.

#include <cstddef>
#include <memory>

#include "orvel_nuv/i18n/language.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::settings {

// Opens on the tab the opening asked for (the general tab unless told otherwise).
std::unique_ptr<qelt2::widget::Widget> settings_page();

// The chosen tab's body; an index past the last tab shows the about block.
std::unique_ptr<qelt2::widget::Widget> settings_tab_body(std::size_t tab, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
