#pragma once

// The header's language button: shows the current code and cycles the interface language.

#include <memory>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::header {

// Russian, Kazakh, English, then Russian again.
i18n::Language next_language(i18n::Language current);

// Shows the next language everywhere and stores its code.
void cycle_language(config::SharedSettings& settings, const qelt2::signal::Signal<i18n::Language>& language);

// Reads `language` with tracking.
qelt2::widgets::scroll::GestureDetector language_button(std::shared_ptr<config::SharedSettings> settings,
                                                        qelt2::signal::Signal<i18n::Language> language);

}  // namespace orvel_nuv::components::header
