#pragma once

// The header's account chip: who is signed in and on which saved server; a click opens the
// account menu.

#include <memory>
#include <optional>
#include <string>

#include "orvel_nuv/api/session.h"
#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::header {

// The name of the active saved server; empty without one.
std::string active_server_name(const config::Settings& settings);

// Reads `language` and `current_user` with tracking.
qelt2::widgets::scroll::GestureDetector account_chip(PopupSignals menu, std::shared_ptr<config::SharedSettings> settings,
                                                     qelt2::signal::Signal<i18n::Language> language,
                                                     qelt2::signal::Signal<std::optional<api::Session>> current_user);

}  // namespace orvel_nuv::components::header
