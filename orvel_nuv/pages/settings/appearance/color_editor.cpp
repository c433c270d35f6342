/*
 * Builds the cards of theme inputs and carries each edit into the working theme. The inputs are
 * filled from an untracked snapshot of app.custom_theme, and their callbacks call
 * on_theme_color_change, which updates that signal and then generates app.theme_zss from the theme
 * and the overrides. An edit stays in these signals; settings are written only by
 * save_custom_theme and reset_theme_colors, both through save_settings.
 */
#include "orvel_nuv/pages/settings/appearance/color_editor.h"

#include <array>
#include <cstdio>
#include <optional>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/pages/settings/appearance/settings_save.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "orvel_nuv/theme_data/color_roles.h"
#include "orvel_nuv/theme_data/safe_sheet_text.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/core/log.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/property_grid/property_value.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using i18n::translated;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Row;

// The tests capture the log under this exact text, so it has to change in both places together.
constexpr std::string_view LOG_TARGET = "orvel_nuv::pages::settings::appearance::basic_mode";

struct ColorCategory {
  // Also the category of its roles in COLOR_ROLES; the title key is "theme.cat." and the id.
  std::string_view id;
  std::string_view icon;
};

// The cards appear in this order. A role is shown only if its category equals one of these ids, so
// a new category in COLOR_ROLES needs an entry here as well.
constexpr std::array<ColorCategory, 12> COLOR_CATEGORIES{{
    {"layout", "\uE871"},
    {"sidebar", "\uE1B1"},
    {"header", "\uE88A"},
    {"semantic", "\uE40A"},
    {"status", "\uE88E"},
    {"text", "\uEA67"},
    {"misc", "\uE8B8"},
    {"res_heating", "\uEF55"},
    {"res_cold_water", "\uE798"},
    {"res_hot_water", "\uEB46"},
    {"res_electricity", "\uEA0B"},
    {"res_automation", "\uE064"},
}};

// The one role that holds a length (the corner radius), not a colour.
constexpr std::string_view NUMBER_ROLE = "radius";
// Shown when a stored text does not parse as hex. The text itself stays in the theme until the
// user picks a colour.
constexpr w::pickers::PickerColor UNREADABLE_COLOR{0, 0, 0, 255};

// A role the theme lacks reads as black instead of failing. For the radius that text goes on to
// number_of, which finds no number in "#000000" and gives 0.
std::string role_value(const config::CustomTheme& theme, std::string_view role) {
  const auto found = theme.colors.find(std::string(role));
  return found == theme.colors.end() ? "#000000" : found->second;
}

// Reads a leading number and ignores what follows it: "12px" gives 12, "oops" gives 0.
double number_of(const std::string& text) {
  double value = 0;
  return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0;
}

w::WidgetPtr role_input(const context::AppCtx& app, const config::CustomTheme& working, std::string_view role) {
  const std::string value = role_value(working, role);
  const std::string name(role);
  if (role == NUMBER_ROLE) {
    // The callbacks own copies of app and the name, because they run long after the references and
    // views passed to this function may have gone.
    return w::share_widget(w::input::SpinBox(number_of(value), 0, 64, 1).with_on_change(w::Callback<double>([app, name](double v) {
      on_theme_color_change(app, name, w::property_grid::value_text(w::property_grid::NumberValue{v}));
    })));
  }
  const auto color = w::pickers::ColorPicker::parse_hex(value).value_or(UNREADABLE_COLOR);
  return w::share_widget(w::pickers::ColorPicker(color).with_on_change(
      w::Callback<w::pickers::PickerColor>([app, name](w::pickers::PickerColor c) { on_theme_color_change(app, name, color_text(c)); })));
}

Row color_row(const context::AppCtx& app, const config::CustomTheme& working, const theme_data::ColorRole& role,
              i18n::Language lang) {
  return Row(boxed(text_with_class(translated(role.label_key, lang), "t-secondary"), "grow"))
      .child(role_input(app, working, role.variable))
      .with_gap(12)
      .with_cross_align(w::containers::CrossAlign::Center)
      .class_("color-row");
}

settings::Card category_card(const context::AppCtx& app, const config::CustomTheme& working, const ColorCategory& category,
                             i18n::Language lang) {
  Column rows = Column(Row(w::styled(w::visual::Icon(std::string(category.icon)))
                               .class_("t-primary")
                               .style("icon-size", StyleValue::Number{16}),
                           text_with_class(translated("theme.cat." + std::string(category.id), lang), "section-title"))
                           .with_gap(8)
                           .with_cross_align(w::containers::CrossAlign::Center))
                    .with_gap(10);
  // Rows keep the order of COLOR_ROLES within the card.
  for (const theme_data::ColorRole& role : theme_data::COLOR_ROLES)
    if (role.category == category.id) rows.child(color_row(app, working, role, lang));
  return boxed(Padding(16, std::move(rows)), "theme-editor-card");
}

}  // namespace

std::string color_text(const w::pickers::PickerColor& color) {
  std::string text = w::pickers::format_hex(color);
  if (color.a == 255) return text;
  // Room for two hex digits and the terminating zero. An alpha of 0x80 turns "#12AB00" into
  // "#12AB0080", and an alpha of 0 is still written, as "00".
  char alpha[3];
  std::snprintf(alpha, sizeof alpha, "%02X", color.a);
  return text + alpha;
}

Column theme_category_editor(const context::AppCtx& app, i18n::Language lang) {
  // The read is untracked, so it does not subscribe the surrounding view to a signal that every
  // edit updates. The fallback palette only fills the inputs; it is not put into app.custom_theme.
  const config::CustomTheme working = app.custom_theme.get_untracked().value_or(theme_data::plain_theme(true));
  Column editor = Column().with_gap(16);
  for (const ColorCategory& category : COLOR_CATEGORIES) editor.child(category_card(app, working, category, lang));
  auto reset = w::input::Button(translated("theme.reset", lang)).with_on_click(w::Callback<>([app] { reset_theme_colors(app); }));
  auto save = w::styled(w::input::Button(translated("theme.save", lang)).with_on_click(w::Callback<>([app] { save_custom_theme(app); })))
                  .class_("primary");
  auto buttons = Row(std::move(reset), std::move(save)).with_gap(12).class_("action-bar");
  editor.child(Padding(0, std::move(buttons)).with_top(16));
  return editor;
}

void on_theme_color_change(const context::AppCtx& app, std::string_view role, std::string value) {
  // Carries the result out of the update, so the notice is shown after the signal has been
  // updated. It stays false when there is no working theme; in that case no theme is altered and
  // no sheet is made.
  bool refused = false;
  app.custom_theme.update([&](std::optional<config::CustomTheme>& theme) {
    if (theme) refused = !theme_data::set_theme_color(*theme, role, std::move(value));
  });
  // Returning here leaves the sheet as it was before the edit.
  if (refused) {
    context::show_notice(app.notice, context::NoticeKind::Error, "theme.value_refused", std::string(role));
    return;
  }
  // The sheet is generated whole, so the overrides have to be passed in again or a colour edit
  // would drop them from it.
  if (const auto theme = app.custom_theme.get_untracked())
    app.theme_zss.set_anywhere(theme_data::theme_to_zss(*theme, app.zss_overrides.get_untracked()));
}

void reset_theme_colors(const context::AppCtx& app) {
  // Read once, so the palette shown and the name recorded in the settings agree.
  const bool dark = app.is_dark.get_untracked();
  config::CustomTheme theme = theme_data::plain_theme(dark);
  // Has to come before the next line, which moves the theme away.
  app.theme_zss.set_anywhere(theme_data::theme_to_zss(theme, app.zss_overrides.get_untracked()));
  app.custom_theme.set_anywhere(std::move(theme));
  // Only the name of the plain theme is passed on. The overrides signal is left alone, and the
  // sheet above was made with it.
  save_settings(app, [dark](config::Settings& s) { s.reset_theme(dark ? "dark" : "light"); });
}

void save_custom_theme(const context::AppCtx& app) {
  const std::optional<config::CustomTheme> theme = app.custom_theme.get_untracked();
  const config::ZssOverrides overrides = app.zss_overrides.get_untracked();
  // The edit borrows both locals by reference, so it has to run before this function returns. The
  // outcome callback holds its own copy of the notice signal and has no such limit.
  save_settings(app, [&](config::Settings& s) { s.save_custom_theme(theme, overrides); },
                [notice = app.notice](const config::SaveOutcome& saved) {
                  // Only a successful save is logged and announced here.
                  if (!saved) return;
                  qelt2::log::logger(LOG_TARGET).info("Тема сохранена");
                  context::show_notice(notice, context::NoticeKind::Success, "theme.saved");
                });
  // Follows the save because saving can also change the active saved theme, and the list in
  // app.saved_themes has to match it.
  refresh_saved_themes(app);
}

}  // namespace orvel_nuv::pages::settings
