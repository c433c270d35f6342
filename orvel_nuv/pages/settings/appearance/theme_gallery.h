#pragma once

// The side panel of the appearance page: every built-in and saved theme, the one selected
// applied at once, the current look saved as a new theme, the active saved theme renamed or
// deleted.

#include <cstddef>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::settings {

// Rebuilt whenever the saved themes or the active theme change; the texts stay in `lang`.
qelt2::widgets::Styled<qelt2::widgets::containers::Sidebar> theme_gallery_panel(const context::AppCtx& app,
                                                                                 i18n::Language lang);

// Reads the saved themes, the active id and the shown theme with tracking.
qelt2::widgets::containers::Column theme_gallery(const context::AppCtx& app, i18n::Language lang);

// By position among the built-in then the saved themes; past the end nothing happens.
void apply_gallery_theme(const context::AppCtx& app, std::size_t index);
void save_look_as_theme(const context::AppCtx& app, i18n::Language lang);
// Blank names leave the theme as it was.
void rename_active_theme(const context::AppCtx& app, std::string_view text);
void delete_active_theme(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::settings
