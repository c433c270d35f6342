#pragma once

// The header's theme button and its panel: every built-in and saved theme in three groups, one
// click applying a theme to the window and the configuration.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/popup/popup_panel.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::components::header {

// The built-in themes in their table order, then the saved ones.
std::vector<config::NamedTheme> theme_candidates(const std::vector<config::NamedTheme>& saved);

// The id of the candidate the window shows (`theme_data::theme_in_force`); reads
// `active_theme_id` and `theme_zss` with tracking, so a view that calls it follows every change
// of the look.
std::optional<std::string> shown_theme_id(const context::AppCtx& ctx, const std::vector<config::NamedTheme>& candidates);

// Makes the theme the window's current look and active theme; writes nothing.
void show_theme(const context::AppCtx& ctx, const config::NamedTheme& theme);
// Closes the panel, shows the theme and records it as the active custom theme.
void apply_theme(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open,
                 const config::NamedTheme& theme);
// The same by position in `theme_candidates` of the saved themes; past the end nothing happens.
void apply_theme_at(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open, std::size_t index);

qelt2::widgets::scroll::GestureDetector theme_menu_button(PopupSignals menu, i18n::Language lang);

qelt2::widgets::WidgetPtr theme_group_header(std::string_view glyph, std::string_view title);
qelt2::widgets::WidgetPtr theme_menu_item(const config::NamedTheme& theme, const std::optional<std::string>& active_id,
                                          const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open);

// Reads the open flag, `is_dark`, `saved_themes` and the shown theme with tracking.
qelt2::widgets::popup::PopupPanel theme_menu_panel(PopupSignals menu, const context::AppCtx& ctx);

}  // namespace orvel_nuv::components::header
