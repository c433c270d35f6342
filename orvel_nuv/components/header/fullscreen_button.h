#pragma once

// The header's full-screen button. The window's own full-screen state (`app::fullscreen_state`)
// is the one state: F11 and this button both flip the window, and the stored flag follows it.

#include <memory>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::header {

inline constexpr std::string_view ENTER_FULLSCREEN_GLYPH = "\uE5D0";
inline constexpr std::string_view LEAVE_FULLSCREEN_GLYPH = "\uE5D1";

// Switches the window between full screen and windowed, from its present state.
void toggle_fullscreen_setting();

// Reads `fullscreen` with tracking for its glyph.
qelt2::widgets::scroll::GestureDetector fullscreen_button(qelt2::signal::Signal<bool> fullscreen, i18n::Language lang);

// An effect, owned by the node being built, that writes the configuration's `fullscreen`
// whenever it differs from `fullscreen`, whoever changed the window.
void keep_fullscreen_stored(std::shared_ptr<config::SharedSettings> settings, qelt2::signal::Signal<bool> fullscreen);

}  // namespace orvel_nuv::components::header
