#pragma once

// The basic mode of the appearance page: one input per colour role of the working theme, in
// twelve category cards, applied to the window at once; a reset to the plain palette and a save.

#include <string>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/pickers/picker_color.h"

namespace orvel_nuv::pages::settings {

// Starts from the working theme as it is now (the dark palette when there is none).
qelt2::widgets::containers::Column theme_category_editor(const context::AppCtx& app, i18n::Language lang);

// "#RRGGBB", or "#RRGGBBAA" when the colour is not opaque, so no edit loses the alpha.
std::string color_text(const qelt2::widgets::pickers::PickerColor& color);

// Writes the value under the role of the working theme and shows the result; a value that
// could leave its declaration is refused with a notice.
void on_theme_color_change(const context::AppCtx& app, std::string_view role, std::string value);
void reset_theme_colors(const context::AppCtx& app);
void save_custom_theme(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::settings
